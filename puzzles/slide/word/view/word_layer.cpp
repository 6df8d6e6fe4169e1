/*
 * Runs a word-connect level: letters on a wheel are swiped into words, and matching answers open
 * in boxes on a panel. board_ decides what a swipe means, while this layer turns its replies into
 * nodes, sounds and saved text. A touch updates the board's choice and trailPoints_, a scheduled
 * tick draws the trail from those points, and the release has the choice judged, which can lead to
 * the win sequence. The teaching finger drives the same touch methods with a demo flag. A level
 * change keeps the panel and wheel nodes and rebuilds their children with level_ and board_.
 */
#include "puzzles/slide/word/view/word_layer.h"

#include <algorithm>
#include <cmath>

#include "core/app_keys.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "frame/control_fade.h"
#include "frame/frame_screens.h"
#include "frame/level_slide.h"
#include "puzzles/slide/word/view/word_bonus.h"
#include "puzzles/slide/word/word_trail.h"

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_pdc.plist";
constexpr char kFramePanel[] = "gmqz_pdc03.png";
constexpr char kFrameBox[] = "gmqz_pdc04.png";
constexpr char kFrameWheel[] = "gmqz_pdc05.png";
constexpr char kFrameBonusButton[] = "gmqz_pdc06.png";
constexpr char kFramePreview[] = "gmqz_pdc08.png";
constexpr char kFrameDisc[] = "gmqz_pdc11.png";
constexpr char kImageLine[] = "Game_Default/qz_word_line.png";
constexpr char kImageTail[] = "Game_Default/qz_word_tail.png";
constexpr char kParticles[] = "xingxing.plist";
constexpr char kKeyProgress[] = "XJ_word_connect_data";
constexpr char kKeyBonusCount[] = "XJ_WORD_CONNECT_BOUNS_WORD";
constexpr char kKeyBonusCounted[] = "XJ_word_connect_bonus_counted";
constexpr char kKeyShowBonusHelp[] = "XJ_puzzle_word_show_bouns";
constexpr char kFingerCheckKey[] = "word.finger.check";
constexpr char kFingerFollowKey[] = "word.finger.follow";
constexpr char kTrailKey[] = "word.trail";
constexpr int kTextFoundBefore = 60;
constexpr int kTextBonusBefore = 61;
constexpr int kTextNoSuchLength = 62;
constexpr int kTextBonusButton = 94;
constexpr int kHelpPage = 3;
constexpr int kPreviewLabelTag = 1;
constexpr int kWaitScreenTag = 156;
// Draw order among the layer's own children: trail pieces (5) pass over flying bonus letters (4),
// the teaching finger (6) over the trail, and the message strip (20) over them. kParticleZ is
// different: the sparks are children of panel_, so it is compared with the answer boxes there.
constexpr int kTrailZ = 2;
constexpr int kBonusButtonZ = 3;
constexpr int kFlyingLetterZ = 4;
constexpr int kSegmentZ = 5;
constexpr int kFingerZ = 6;
constexpr int kParticleZ = 11;
constexpr int kStripZ = 20;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

// The narrowing casts drop the higher bytes, so no masks are needed: 0xFF4394 shifted by 8 is
// 0xFF43, and the cast keeps 0x43. The result is (255, 67, 148).
eng::Color3B hex(unsigned v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// Measured in the node's own coordinates, so it suits the position of a child, not of a sibling.
// The content size ignores the node's scale.
eng::Vec2 centreOf(const eng::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

float distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The angle of a segment from a to b in the engine's clockwise degrees.
float angleOf(eng::Vec2 a, eng::Vec2 b) {
    // atan2 counts counter-clockwise, hence the minus: from (0, 0) straight up to (0, 10) it gives
    // 90 degrees, and the rotation becomes -90.
    return -std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f;
}

}  // namespace

// A layer that fails to initialise still yields a scene, just without the layer in it.
eng::Scene* xjqz_word_layer::localfunc_scene(int gameId, int difficulty, int level) {
    eng::Scene* s = eng::Scene::create();
    if (xjqz_word_layer* layer = create(gameId, difficulty, level)) s->addChild(layer);
    return s;
}

// Two-step construction: a failed init deletes the half-built layer and returns null. On success
// the layer is autoreleased, so the caller keeps it alive by adding it to a parent.
xjqz_word_layer* xjqz_word_layer::create(int gameId, int difficulty, int level) {
    auto* layer = new xjqz_word_layer();
    if (!layer->init(gameId, difficulty, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

xjqz_word_layer::~xjqz_word_layer() = default;

// The order of calls matters. The base init comes first because later lines read gameId,
// difficulty, level and levelId as members. The sheet must be loaded before frames are taken from
// it, initColors must precede the code that reads colours_, and trail_ must exist before initData,
// whose level build calls clearTrail.
bool xjqz_word_layer::init(int gameIdArg, int difficultyArg, int levelArg) {
    if (!localfunc_LayerRoot_initWithId(gameIdArg, difficultyArg, levelArg)) return false;
    localfunc_addPlistFile(kSheet);
    initColors();
    newest_ = false;
    removeTeachingFinger();
    lastFound_.clear();
    if (bottomBar)
        bottomBar->setContentSize(
            {bottomBar->getContentSize().width, gdc()->getDeviceClass() == 2 ? 195.0f : 170.0f});
    // True for the level right after the stored one, or for a challenge: with 7 stored, level 8 is
    // newest and a replay of level 5 is not. It must be set before reloadBtnPosition, which uses
    // it for the bonus button's visibility; saveData and the board depend on it too.
    newest_ = level == gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId, difficulty) + 1 ||
              isChallenge;

    trail_ = eng::DrawNode::create();
    addChild(trail_, kTrailZ);
    reloadBtnPosition();
    initData();
    shuffling_ = false;
    if (levelId < 4 && shareButton) shareButton->setVisible(false);

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     {}});
    localfunc_WordLayer_startFingerHint();
    return true;
}

// light_ and dark_ are paired by index, so a letter or an answer takes both shades from the same
// slot, modulo 7. colours_ is filled from slot 1: 1 tints the panel and the preview, 2 the wheel's
// back, 3 the answer boxes and 4 the bonus caption.
void xjqz_word_layer::initColors() {
    static constexpr unsigned kLight[7] = {0xFF4394, 0x63E257, 0x00C1FD, 0xFFA438,
                                           0xB142E1, 0xFFD335, 0x00ECD3};
    static constexpr unsigned kDark[7] = {0xDF2F7E, 0x3BC930, 0x00A8E3, 0xEF8D23,
                                          0xB05BDD, 0xE4B406, 0x00D4BB};
    for (std::size_t i = 0; i < 7; ++i) {
        light_[i] = hex(kLight[i]);
        dark_[i] = hex(kDark[i]);
    }
    const auto* record = ExcelData::getInstance()->find<LOCALSTC_ModeWordColorInfo>(2);
    // Each colour takes three bytes out of a group of four: slot 1 reads bytes 4, 5 and 6, slot 4
    // reads 16, 17 and 18. Without the record the four slots become white, so the nodes keep their
    // image colours.
    for (std::size_t k = 1; k <= 4; ++k) {
        colours_[k] =
            record ? eng::Color3B{record->byteAt(4 * k), record->byteAt(4 * k + 1), record->byteAt(4 * k + 2)}
                   : eng::Color3B::WHITE;
    }
}

// Puts the share button at the right edge and the bonus button at the left edge on one height,
// chosen by device class. It creates the bonus button, so it must run before initData, whose level
// build fades that button in.
void xjqz_word_layer::reloadBtnPosition() {
    const eng::Size win = winSize();
    const int device = gdc()->getDeviceClass();
    const float shareY = device == 3 ? 1010.0f : device == 2 ? 1080.0f : 941.0f;
    if (shareButton) shareButton->setPosition(win.width, shareY);
    bonusButton_ = eng::ui::Button::create(kFrameBonusButton, "", "", eng::ui::TextureResType::PLIST);
    bonusButton_->setTouchEnabled(true);
    bonusButton_->setCascadeColorEnabled(false);
    // The anchor on the left edge lets x = 0 place the button flush with the screen side.
    // createBounsChar relies on this when it aims its letters at an offset from the button's
    // position.
    bonusButton_->setAnchorPoint({0, 0.5f});
    bonusButton_->setPosition({0, shareY});
    addChild(bonusButton_, kBonusButtonZ);
    bonusButton_->addClickEventListener([this](eng::Ref*) { openBonusPopup(); });
    auto* caption =
        gdc()->localfunc_gdcGetLocaleLabel(gdc()->localfunc_gdcGetText(kTextBonusButton), boldFontName, 32);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition({46, bonusButton_->getContentSize().height / 2});
    caption->setColor(colours_[4]);
    // This language centres its caption across the button and sets its own line height for wrapped
    // text. Only x is moved; the y set above already is the middle.
    if (gdc()->getLanguageType() == 1) {
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setAlignment(eng::TextHAlign::Center);
        caption->setLineHeight(35);
        caption->setPositionX(bonusButton_->getContentSize().width / 2);
    }
    bonusButton_->addChild(caption, 2);
    bonusButton_->setVisible(localfunc_WordLayer_canShowBeibaoBtn());
}

// Builds the nodes that outlive a single level, then the first level inside them. Later levels go
// straight to localfunc_LayerRoot_nextLevelPrepare, which expects panel_, wheel_ and bonusButton_
// to be there. The preview is placed from the panel and the strip from the preview, so keep their
// order.
void xjqz_word_layer::initData() {
    text60_ = gdc()->localfunc_gdcGetText(kTextFoundBefore);
    text61_ = gdc()->localfunc_gdcGetText(kTextBonusBefore);
    text62_ = gdc()->localfunc_gdcGetText(kTextNoSuchLength);
    const eng::Size win = winSize();
    const int device = gdc()->getDeviceClass();

    panel_ = eng::ui::ImageView::create(kFramePanel, eng::ui::TextureResType::PLIST);
    panel_->setColor(colours_[1]);
    panel_->setCascadeColorEnabled(false);
    // The answer panel and each of its boxes carry the game: the boxes stand out from the panel, the
    // panel from the page.
    panel_->setDrawRole(eng::DrawRole::State);
    // With the anchor at the top centre the panel hangs down from its position. That is why the
    // panel's y minus its height, used for the preview below, is its lower edge: a top at 1000 and
    // a height of 400 give 600.
    panel_->setAnchorPoint({0.5f, 1});
    panel_->setPosition({win.width / 2, win.height - (device == 3 ? 200.0f : device == 2 ? 360.0f : 140.0f)});
    addChild(panel_, 0);

    preview_ = eng::ui::ImageView::create(kFramePreview, eng::ui::TextureResType::PLIST);
    // Needed because reloadChooseCharacter changes the width to fit the word; nine-slice scaling
    // keeps the ends from being stretched.
    preview_->setScale9Enabled(true);
    preview_->setColor(colours_[1]);
    preview_->setCascadeColorEnabled(false);
    preview_->setPosition({win.width / 2, panel_->getPositionY() - panel_->getContentSize().height});
    preview_->setVisible(false);
    addChild(preview_, 2);

    const float wheelY = device == 3 ? 692.0f : device == 2 ? 796.0f : 658.0f;
    auto* wheelBack = eng::ui::ImageView::create(kFrameWheel, eng::ui::TextureResType::PLIST);
    wheelBack->setColor(colours_[2]);
    // The tablet's larger wheel is the same disc scaled evenly: a nine-slice would square it.
    if (device == 3 && wheelBack->getContentSize().width > 0)
        wheelBack->setScale(720.8f / wheelBack->getContentSize().width);
    wheelBack->setPosition({win.width / 2, wheelY});
    wheelBack->setDrawRole(eng::DrawRole::State);
    addChild(wheelBack, 0);
    // A bare node for the letters, apart from the disc behind them. Its origin is the wheel's
    // centre, so tiles are laid out around (0, 0), and emptying, spinning or scaling one of the
    // two leaves the other alone.
    wheel_ = eng::Node::create();
    wheel_->setDrawRole(eng::DrawRole::State);  // each letter disc on the wheel
    wheel_->setPosition({win.width / 2, wheelY});
    addChild(wheel_, 0);

    strip_ = eng::ui::Layout::create();
    strip_->setContentSize({win.width, 170});
    strip_->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    strip_->setBackGroundColor(eng::Color3B::BLACK);
    strip_->setAnchorPoint({0.5f, 0.5f});
    strip_->setPosition(device == 2 ? eng::Vec2{win.width / 2, win.height - 1202} : preview_->getPosition());
    strip_->setVisible(false);
    strip_->setOpacity(127);
    // Without the cascade the strip's half opacity stays its own, and the text on it keeps the 204
    // that showHint gives it.
    strip_->setCascadeOpacityEnabled(false);
    addChild(strip_, kStripZ);

    localfunc_LayerRoot_nextLevelPrepare();
}

// ---- Level build ---------------------------------------------------------------------------------

void xjqz_word_layer::localfunc_LayerRoot_nextLevelPrepare() {
    // Raises newest_ but does not clear it: moving on from a replay of level 7 to level 8, with 7
    // stored, turns it on here. It has to come before the button call and createCharacters, which
    // both read it.
    if (level == gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId, difficulty) + 1)
        newest_ = true;
    localfunc_LayerRoot_showButtonCustom(true);
    wheel_->removeAllChildren();
    // The old boxes must go before new ones are made, since box() finds them by tag and levels
    // reuse the same tags. The raw pointers left in wheelTiles_ are dropped at the start of
    // createCharacters.
    panel_->removeAllChildren();
    createCharacters();
    saveData();
    // The flag defaults to true and is cleared below, so the help page comes up once, on the first
    // ordinary level past 20, and not again in later runs.
    if (levelId > 20 && !isChallenge &&
        xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(kKeyShowBonusHelp, true)) {
        const auto& builder = FrameScreens::current().help;
        if (eng::Node* help = builder ? builder(kGameId, kHelpPage) : nullptr) addChild(help, kHelpZ);
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(kKeyShowBonusHelp, false);
    }
}

// Loads the level, restores its board from saved text, then makes the wheel and the boxes from
// that board. A level without a record, or without a layout for its answer count, becomes an empty
// Level: the board is still built, and the screen shows no letters or boxes.
void xjqz_word_layer::createCharacters() {
    wheelTiles_.clear();
    clearTrail();
    trailPoints_.clear();

    std::array<std::string, 30> strings;
    if (const auto* r = ExcelData::getInstance()->find<LOCALSTC_CharacterData>(levelId)) {
        for (std::size_t i = 0; i < strings.size(); ++i) strings[i] = std::string(r->strAt(i));
        level_ = word::parseLevel(strings, levelId);
    } else {
        eng::logWarn("word connect: level ", levelId, " has no record; the board stays empty");
        level_ = word::Level{};
    }
    layoutFound_ = false;
    if (!level_.empty()) {
        // Layouts are keyed by the number of answers, not by level: a level with 5 answers uses
        // record 5, shared with other levels of that size.
        const auto* custom =
            ExcelData::getInstance()->find<LOCALSTC_CharacterCustom>(static_cast<int>(level_.answers.size()));
        if (custom) {
            layoutColumns_ = std::string(custom->strAt(0));
            layoutA_ = custom->intAt(1);
            layoutB_ = custom->intAt(2);
            layoutFound_ = true;
        } else {
            eng::logWarn("word connect: level ", levelId, " has ", level_.answers.size(),
                         " answers and no layout for that count; the level is refused");
            level_ = word::Level{};
        }
    }
    // The board is replaced as a whole on the next statement, so the combo is read first and put
    // back afterwards. Without this a run of right words would end at each level change.
    const int combo = board_.combo();
    // Two saved texts feed the new board: the progress, and the bonus words already counted for
    // this levelId, which checkAnswer writes.
    board_ =
        word::Board(level_, random_, newest_,
                    xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(kKeyProgress, ""), levelId,
                    word::countedBonusOf(
                        xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(kKeyBonusCounted, ""), levelId));
    board_.carryCombo(combo);

    const std::size_t n = board_.wheel().size();
    const float radius = gdc()->getDeviceClass() == 3 ? 240.0f : 220.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // board_.wheel() holds indices into level_.letters, not letters. With letters C, A, T and
        // a wheel of 2, 0, 1, the places show T, C, A.
        const std::string letter(1, level_.letters[static_cast<std::size_t>(board_.wheel()[i])]);
        auto* tile = xjqz_character::localfunc_createCharacter(letter, kFrameDisc, false, true, dark_[i % 7],
                                                               light_[i % 7]);
        if (!tile) continue;
        wheel_->addChild(tile);
        const float a = static_cast<float>(i) * 2.0f * 3.14159265f / static_cast<float>(n);
        // Place 0 is at the top and the rest follow counter-clockwise. With four letters and a
        // radius of 220, tile 0 stands at (0, 220) and tile 1 at (-220, 0).
        tile->setPosition({-radius * std::sin(a), radius * std::cos(a)});
        tile->setRotation(static_cast<float>(eng::random().intIn(-10, 10)));
        // The tile starts invisible and pops up to tileScale_, the resting size that the touch and
        // check code returns it to.
        tile->setScale(0);
        tile->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.0f),
                                              eng::ScaleTo::create(0.1f, 0.6f),
                                              eng::ScaleTo::create(0.1f, tileScale_)));
        // A tile's index here is the number given to board_.touchTile and found in
        // board_.chosen(), so the vector must keep the wheel's order.
        wheelTiles_.push_back(tile);
    }
    createCharacterOnBoard();
}

// Makes a box for each letter of the placed answers and shows what the board already knows: found
// words in full, hinted letters as hints. It therefore has to run after board_ has been rebuilt.
void xjqz_word_layer::createCharacterOnBoard() {
    if (!layoutFound_) return;
    const word::Layout layout = word::layoutBoxes(level_.answers, layoutColumns_, layoutA_, layoutB_);
    for (const word::BoxRow& row : layout.rows) {
        // A row at (0, 0) marks an answer without a place in the layout; it gets no boxes, and
        // box() returns null for its letters.
        if (row.x == 0 && row.y == 0) continue;
        const std::string& w = level_.answers[static_cast<std::size_t>(row.answer - 1)];
        const bool found = board_.found(row.answer);
        const bool animate = found && w == lastFound_;
        for (std::size_t m = 0; m < w.size(); ++m) {
            // The tag packs the 1-based answer and the 0-based letter: the third letter of answer
            // 3 is 32. This holds for words of up to ten letters; an eleventh letter of answer 3
            // would be 40, the first tag of answer 4.
            const int tag = 10 * row.answer + static_cast<int>(m);
            auto* tile = xjqz_character::localfunc_createCharacter(
                found ? std::string(1, w[m]) : "", kFrameBox, true, animate,
                dark_[static_cast<std::size_t>(row.answer) % 7],
                light_[static_cast<std::size_t>(row.answer) % 7]);
            if (!tile) continue;
            tile->setColor(colours_[3]);
            tile->setDrawRole(eng::DrawRole::State);
            panel_->addChild(tile, 0, tag);
            tile->setScale(static_cast<float>(layout.scale));
            // The content size does not include the scale, so it is multiplied in: a box 60 wide
            // at scale 0.8 with a gap of 4 gives a step of 52, and the third letter stands 104
            // from the row's x.
            const float step = tile->getContentSize().width * static_cast<float>(layout.scale) +
                               static_cast<float>(layout.gap);
            tile->setPosition(
                {static_cast<float>(row.x) + static_cast<float>(m) * step, static_cast<float>(row.y)});
            if (!found && board_.hinted(tag)) tile->localfunc_Character_setHintString(std::string(1, w[m]));
        }
    }
}

// panel_ is both the outgoing and the incoming node, because it is refilled rather than replaced.
// The wheel is not handed to the slide; its new letters pop up in place during the rebuild.
void xjqz_word_layer::localfunc_LayerRoot_pushNewLevelDataAction() {
    LevelSlide::Steps slide;
    slide.outgoing = {panel_};
    slide.rebuild = [this]() -> std::vector<eng::Node*> {
        localfunc_LayerRoot_nextLevelPrepare();
        // The panel stays: it comes back to the middle.
        panel_->setPositionX(0.5f * winSize().width);
        return {panel_};
    };
    LevelSlide::run(this, std::move(slide));
}

// Null when the answer has no boxes or the node is of another type, so callers test the result.
xjqz_character* xjqz_word_layer::box(int answer, int letter) const {
    return dynamic_cast<xjqz_character*>(panel_->getChildByTag(10 * answer + letter));
}

// World coordinates match touch locations, which lets trailPoints_ mix tile centres with the
// finger's point. An index past the end gives (0, 0).
eng::Vec2 xjqz_word_layer::tileWorld(std::size_t i) const {
    if (i >= wheelTiles_.size()) return {};
    return wheel_->convertToWorldSpace(wheelTiles_[i]->getPosition());
}

// ---- Touches -------------------------------------------------------------------------------------

bool xjqz_word_layer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    localfunc_touchbegin(touch->getLocation(), false);
    // Claiming the touch is what makes its move and end events arrive here, even when the press
    // misses the letters: a swipe may start beside the wheel.
    return true;
}

void xjqz_word_layer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    localfunc_touchmove(touch->getLocation(), false);
}

void xjqz_word_layer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    localfunc_touchend(touch->getLocation(), true);
}

// A real touch first ends any demonstration, so letters picked by the finger do not join the
// player's word. Touches only update the points; the scheduled tick redraws the trail, however
// many move events arrive in between.
void xjqz_word_layer::localfunc_touchbegin(eng::Vec2 point, bool demo) {
    if (!demo) localfunc_WordLayer_endFingerHint();
    if (board_.gameOver()) return;
    touchInPoint(point, demo);
    schedule([this](float) { drawLine(); }, kTrailKey);
}

void xjqz_word_layer::localfunc_touchmove(eng::Vec2 point, bool demo) {
    if (!board_.gameOver()) touchInPoint(point, demo);
}

// check separates a player's release from the demonstration's. The player's word is judged; the
// demonstration's letters are just put back to their resting size and unchosen, which also hides
// the preview. The point itself is not used.
void xjqz_word_layer::localfunc_touchend(eng::Vec2, bool check) {
    if (!board_.gameOver() && !board_.chosen().empty()) {
        if (check) {
            checkAnswer();
        } else {
            for (int p : board_.chosen()) wheelTiles_[static_cast<std::size_t>(p)]->setScale(tileScale_);
            board_.clearChoice();
            reloadChooseCharacter();
        }
        clearTrail();
    }
    // Outside the condition because touchbegin starts the tick even when no letter was hit, and
    // because the check above may just have ended the game.
    unschedule(kTrailKey);
    // Only a player's release restarts the idle wait; the demonstration does so itself in its last
    // step.
    if (check) localfunc_WordLayer_startFingerHint();
}

// Passes the touched tile to the board, animates what changed and rebuilds trailPoints_. The board
// decides whether a touch adds a letter, takes one back or does nothing, and the size of the
// choice before and after tells whether the preview needs a new word.
void xjqz_word_layer::touchInPoint(eng::Vec2 point, bool demo) {
    const std::size_t before = board_.chosen().size();
    // Tile bounding boxes are in the wheel's coordinates, so the point is converted once for the
    // hit tests.
    const eng::Vec2 local = wheel_->convertToNodeSpace(point);
    bool stepBack = false;
    for (std::size_t i = 0; i < wheelTiles_.size(); ++i) {
        xjqz_character* tile = wheelTiles_[i];
        if (!tile->getBoundingBox().containsPoint(local)) continue;
        const auto& chosen = board_.chosen();
        const bool wasChosen = std::find(chosen.begin(), chosen.end(), static_cast<int>(i)) != chosen.end();
        // Copied before touchTile, since chosen refers to the board's own list and changes with
        // it. With 2, 0, 4 chosen and tile 0 touched again, an accepted touch is a step back, and
        // it is tile 4, the former last, that must shrink.
        const int last = chosen.empty() ? -1 : chosen.back();
        if (!board_.touchTile(static_cast<int>(i))) continue;
        if (!wasChosen) {
            playEffect(sounds::kLetterChosen);
            if (!demo) tile->runAction(eng::ScaleTo::create(0.1f, tileScale_ + 0.1f));
        } else {
            wheelTiles_[static_cast<std::size_t>(last)]->runAction(eng::ScaleTo::create(0.1f, tileScale_));
            stepBack = true;
        }
    }
    trailPoints_.clear();
    for (int p : board_.chosen()) trailPoints_.push_back(tileWorld(static_cast<std::size_t>(p)));
    const auto& chosen = board_.chosen();
    // The loose end to the finger is left out after a step back, and while the finger is still on
    // the last of two or more letters, where it would add a stub to the curve. With one letter it
    // is kept.
    const bool onLast =
        chosen.size() >= 2 &&
        wheelTiles_[static_cast<std::size_t>(chosen.back())]->getBoundingBox().containsPoint(local);
    if (!stepBack && !onLast) trailPoints_.push_back(point);
    // During a demonstration teachingFinger is set, so its word is not spelled out in the preview.
    if (chosen.size() != before && !teachingFinger) reloadChooseCharacter();
}

void xjqz_word_layer::reloadChooseCharacter() {
    if (board_.chosen().empty()) {
        preview_->setVisible(false);
        return;
    }
    // Replaces the label instead of editing it. The tag lets showChooseCharacterAct find and
    // recolour it, and the centring comes after the resize because it reads the new size: a label
    // 210 wide makes the preview 400 wide.
    preview_->removeAllChildren();
    preview_->setVisible(true);
    auto* label = gdc()->localfunc_gdcGetLocaleLabel(board_.chosenWord(), boldFontName, 70);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(eng::Color3B::WHITE);
    preview_->addChild(label, 1, kPreviewLabelTag);
    preview_->setContentSize({label->getContentSize().width + 190, preview_->getContentSize().height});
    label->setPosition(centreOf(preview_));
}

// ---- Trail ---------------------------------------------------------------------------------------

void xjqz_word_layer::clearTrail() {
    // Removes what has been drawn but leaves trailPoints_ alone, because drawLine calls this and
    // then draws from those points. Emptying segments_ matters: it holds raw pointers to nodes
    // that have just left the layer.
    trail_->clear();
    for (eng::Node* s : segments_) s->removeFromParent();
    segments_.clear();
}

// Runs on each tick of the trail schedule and rebuilds the whole trail. Fewer than two points draw
// nothing, two give a straight piece, and more are smoothed into a curve whose first pieces show
// slices of the tail image and the others the plain line.
void xjqz_word_layer::drawLine() {
    clearTrail();
    const std::size_t n = trailPoints_.size();
    if (n < 2) return;
    if (n == 2) {
        drawLineWithPoint(trailPoints_[0], trailPoints_[1]);
        return;
    }
    std::vector<word::Point> points;
    for (const eng::Vec2& p : trailPoints_) points.push_back({p.x, p.y});
    const std::vector<word::Point> curve = word::smoothCurve(points);
    const int tail =
        word::tailPieces(static_cast<int>(n), distance(trailPoints_[n - 2], trailPoints_[n - 1]));
    auto at = [&curve](std::size_t i) {
        return eng::Vec2{static_cast<float>(curve[i].x), static_cast<float>(curve[i].y)};
    };
    // Each piece shows the next slice of the tail image: with a tail of 4, piece 1 starts at 0.25
    // and covers 0.25 of the width. The second bound stops at the end of a short curve, and a tail
    // of 0 skips the loop before any division.
    for (int i = 0; i < tail && static_cast<std::size_t>(i) + 1 < curve.size(); ++i) {
        drawTailWithPoint(at(static_cast<std::size_t>(i)), at(static_cast<std::size_t>(i) + 1),
                          static_cast<float>(i) / static_cast<float>(tail), 1.0f / static_cast<float>(tail));
    }
    // Starts at the point where the last tail piece ended, so the two parts join without a gap.
    for (std::size_t i = static_cast<std::size_t>(tail); i + 1 < curve.size(); ++i)
        drawLineWithPoint(at(i), at(i + 1));
}

void xjqz_word_layer::drawLineWithPoint(eng::Vec2 a, eng::Vec2 b) {
    auto* line = eng::ui::ImageView::create(kImageLine);
    line->setScale9Enabled(true);
    // The extra 4 units reach 2 past either end, so neighbouring pieces overlap and bends show no
    // cracks: a distance of 30 gives a line of 34.
    line->setContentSize({distance(a, b) + 4, line->getVirtualRendererSize().height * 1.3f});
    line->setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    line->setRotation(angleOf(a, b));
    line->setColor(eng::Color3B::WHITE);
    addChild(line, kSegmentZ);
    segments_.push_back(line);
}

// from and width are fractions of the image's width. With an image 80 wide, 0.25 and 0.25 cut out
// the columns from 20 to 40. The sprite named whole is made just to learn the image's size and is
// not added to the layer.
void xjqz_word_layer::drawTailWithPoint(eng::Vec2 a, eng::Vec2 b, float from, float width) {
    auto* whole = eng::Sprite::create(kImageTail);
    const eng::Size size = whole->getContentSize();
    auto* tail = eng::Sprite::create(kImageTail, {{size.width * from, 0}, {size.width * width, size.height}});
    const float sliceWidth = std::max(size.width * width, 1.0f);
    // The minus mirrors the slice horizontally. A slice 20 wide over a distance of 30 is scaled by
    // -1.5; the minimum of 1 above keeps a very thin slice from blowing up the factor.
    tail->setScaleX(-distance(a, b) / sliceWidth);
    tail->setScaleY(1.3f);
    tail->setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    tail->setRotation(angleOf(a, b));
    tail->setColor(eng::Color3B::WHITE);
    addChild(tail, kSegmentZ);
    segments_.push_back(tail);
}

// ---- Answer check --------------------------------------------------------------------------------

void xjqz_word_layer::checkAnswer() {
    // The tiles and the spelled word are copied before board_.check(), so the animations and the
    // bonus flight below do not depend on what the board's choice holds afterwards. An empty
    // result means there is nothing to report.
    std::vector<xjqz_character*> chosen;
    for (int p : board_.chosen()) chosen.push_back(wheelTiles_[static_cast<std::size_t>(p)]);
    const std::string spelled = board_.chosenWord();
    for (auto* t : chosen) t->runAction(eng::ScaleTo::create(0.1f, tileScale_));
    const std::optional<word::Check> r = board_.check();
    if (!r) return;
    switch (r->kind) {
        case word::Feedback::Wrong:
            showChooseCharacterAct(r->kind, true);
            if (r->text == kTextNoSuchLength) showHint(text62_);
            break;
        case word::Feedback::OldBonus:
            showHint(text61_);
            showChooseCharacterAct(r->kind, true);
            break;
        case word::Feedback::NewBonus:
            showChooseCharacterAct(r->kind, true);
            // Both the running total and the counted words of this level are stored.
            // createCharacters gives the words back to the next board, which is how a bonus word
            // found earlier is recognised when the level is built again.
            xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(
                kKeyBonusCount, xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(kKeyBonusCount, 0) + 1);
            xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(
                kKeyBonusCounted, word::withCountedBonus(
                                      xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(kKeyBonusCounted, ""),
                                      levelId, board_.foundBonus()));
            // Must follow showChooseCharacterAct: it cancels the 0.1-second hide started there, so
            // the preview stays up until the last letter flies off.
            createBounsChar(spelled);
            break;
        case word::Feedback::OldAnswer:
            showChooseCharacterAct(r->kind, true);
            showHint(text60_);
            for (auto* t : chosen) t->runAction(eng::ScaleTo::create(0.05f, tileScale_));
            break;
        case word::Feedback::NewAnswer:
            lastFound_ = spelled;
            revealAnswer(r->answer);
            showChooseCharacterAct(r->kind, true);
            for (auto* t : chosen) {
                t->runAction(eng::Sequence::create(
                    eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 0.7f),
                    eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 0.8f)));
            }
            break;
        case word::Feedback::Shake:
            break;
    }
    if (r->sound != 0) playEffect("gmqz_sound" + std::to_string(r->sound));
    if (r->shake) {
        // The turns of 10, -20 and 10 add up to zero, so a tile ends at the tilt it had before.
        for (auto* t : chosen) {
            t->runAction(eng::Sequence::create(eng::RotateBy::create(0.05f, 10),
                                               eng::RotateBy::create(0.1f, -20),
                                               eng::RotateBy::create(0.05f, 10)));
        }
        // The other kinds have already scheduled their own hiding through showChooseCharacterAct.
        // The return also skips the save and the win test.
        if (r->kind == word::Feedback::Shake) preview_->setVisible(false);
        return;
    }
    if (r->kind == word::Feedback::Wrong) return;
    saveData();
    // The 0.8 seconds equal the four 0.2-second bounces of a new answer, so the vanishing in
    // startWin does not overlap them. Touches in between are ignored because the board already
    // reports the game as over.
    if (board_.gameOver()) runAction(eng::delayThenCall(0.8f, [this] { startWin(); }));
}

// Takes the 1-based answer number used in the tags. Boxes that already show their letter are
// passed over, so they get no second burst of sparks.
void xjqz_word_layer::revealAnswer(int answer) {
    const std::string& w = level_.answers[static_cast<std::size_t>(answer - 1)];
    bool hinted = false;
    for (std::size_t m = 0; m < w.size(); ++m) {
        xjqz_character* tile = box(answer, static_cast<int>(m));
        if (!tile) continue;
        // Read before the first box receives its letter, and then applied to the whole word.
        if (m == 0) hinted = tile->localfunc_Character_hasHint();
        if (tile->contentSet()) continue;
        tile->localfunc_Character_setContentString(std::string(1, w[m]), hinted);
        if (auto* sparks = eng::ParticleSystem::create(kParticles)) {
            sparks->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
            sparks->setAutoRemoveOnFinish(true);
            sparks->setPosition(tile->getPosition());
            // The sparks go on the panel because the tile's position is in panel coordinates. They
            // remove themselves when finished.
            panel_->addChild(sparks, kParticleZ);
        }
    }
}

// The colour table is indexed by the numeric value of Feedback, so reordering that enum changes
// the colours; a kind beyond the table leaves the label as it is. The preview is hidden and
// emptied 0.1 seconds later.
void xjqz_word_layer::showChooseCharacterAct(word::Feedback kind, bool show) {
    if (show) {
        static constexpr unsigned kColour[5] = {0xFF0000, 0x329A19, 0xFFFF00, 0x09CBFF, 0x09CBFF};
        const auto k = static_cast<std::size_t>(kind);
        if (auto* label = dynamic_cast<eng::Label*>(preview_->getChildByTag(kPreviewLabelTag));
            label && k < 5)
            label->setColor(hex(kColour[k]));
        // The board has moved the combo on; the sound is the one its check chose.
    }
    preview_->runAction(eng::delayThenCall(0.1f, [this] {
        preview_->setVisible(false);
        preview_->removeAllChildren();
    }));
}

void xjqz_word_layer::showHint(const std::string& text) {
    // Without this the timer of an earlier message would hide the new one too soon. A message
    // stays for 1.4 seconds in total, counted from the latest call.
    strip_->stopAllActions();
    strip_->setVisible(true);
    strip_->removeAllChildren();
    auto* label = gdc()->localfunc_gdcGetLocaleLabel(text, fontName, 45);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setAlignment(eng::TextHAlign::Center);
    label->setWidth(winSize().width - 40);
    // Light on the dark strip: a dark olive text there cannot be read.
    label->setColor(eng::Color3B::WHITE);
    label->setOpacity(204);
    label->setPosition(centreOf(strip_));
    strip_->addChild(label);
    strip_->runAction(eng::Sequence::create(eng::DelayTime::create(1.2f), eng::FadeTo::create(0.2f, 127),
                                            eng::CallFunc::create([this] { hideHint(); })));
}

void xjqz_word_layer::hideHint() {
    strip_->setVisible(false);
}

// Replaces the previewed word with one label per letter and sends them one after another to the
// bonus button. The first pass makes the labels and adds up their widths, which must be known
// before the second pass can centre the row.
void xjqz_word_layer::createBounsChar(const std::string& w) {
    preview_->stopAllActions();
    preview_->removeAllChildren();
    std::vector<eng::Label*> letters;
    float total = 0;
    for (char c : w) {
        auto* l = gdc()->localfunc_gdcGetLocaleLabel(std::string(1, c), boldFontName, 70);
        l->setAnchorPoint({0.5f, 0.5f});
        l->setTextColor({9, 203, 255, 255});
        l->setColor({9, 203, 255});
        addChild(l, kFlyingLetterZ);
        total += l->getContentSize().width;
        letters.push_back(l);
    }
    // Letters 40, 20 and 30 wide total 90, so the row starts 45 left of the preview's centre and
    // the letters are centred at -25, 5 and 30 from it.
    float x = preview_->getPositionX() - total / 2;
    const eng::Vec2 end{bonusButton_->getPositionX() + 145, bonusButton_->getPositionY()};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        eng::Label* l = letters[i];
        const float width = l->getContentSize().width;
        l->setPosition({x + width / 2, preview_->getPositionY()});
        x += width;
        const bool lastLetter = i + 1 == letters.size();
        eng::BezierConfig path{l->getPosition(), l->getPosition() + eng::Vec2{-100, 50}, end};
        // Departures are 0.08 seconds apart: in a five-letter word the last letter starts after
        // 0.82 seconds and hides the empty preview once it has swelled. Each arrival makes the
        // button bounce and plays a sound, then the label removes itself.
        l->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f + 0.08f * static_cast<float>(i)), eng::ScaleTo::create(0.1f, 1.1f),
            eng::CallFunc::create([this, lastLetter] {
                if (lastLetter) preview_->setVisible(false);
            }),
            eng::Spawn::create(eng::ScaleTo::create(0.2f, 0.5f), eng::BezierTo::create(0.2f, path)),
            eng::CallFunc::create([this] {
                bonusButton_->runAction(eng::Sequence::create(
                    eng::ScaleTo::create(0.07f, 1.1f), eng::ScaleTo::create(0.07f, 1.0f),
                    eng::ScaleTo::create(0.07f, 1.1f), eng::ScaleTo::create(0.07f, 1.0f)));
                playEffect(sounds::kBonusArrive);
            }),
            eng::RemoveSelf::create()));
    }
}

// ---- Win and shuffle -----------------------------------------------------------------------------

void xjqz_word_layer::startWin() {
    // The winning release restarted the idle timer right after its check. This stops it 0.8
    // seconds later, before even the one-second wait of level 1 has run out.
    localfunc_WordLayer_endFingerHint();
    const std::size_t n = wheelTiles_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float delay = 0.15f * static_cast<float>(i);
        wheelTiles_[i]->runAction(eng::Sequence::create(
            eng::DelayTime::create(delay), eng::CallFunc::create([] { playEffect(sounds::kLetterVanish); }),
            eng::ScaleTo::create(0.1f, tileScale_ + 0.2f), eng::ScaleTo::create(0.1f, 0.0f)));
        // A wheel of fewer than two letters ends with its only tile.
        if (i + 2 == n || (n < 2 && i == 0)) {
            // One tile alone triggers the end, at the moment it has shrunk away. With five letters
            // that is tile 3, after 0.45 + 0.2 = 0.65 seconds, while the last tile is still
            // vanishing.
            runAction(eng::delayThenCall(delay + 0.2f, [this] { gamewin(); }));
        }
    }
}

void xjqz_word_layer::gamewin() {
    // Stopped again because a touch released while the letters vanish restarts the idle timer
    // through localfunc_touchend.
    localfunc_WordLayer_endFingerHint();
    localfunc_LayerRoot_gameFinish(0.5f);
}

// Shuffles the wheel on screen only. Tiles keep their index in wheelTiles_ and merely swap places,
// so the board's numbering of letters stays valid.
void xjqz_word_layer::localfunc_LayerRoot_resetLevel() {
    // A second shuffle during the first would record places from tiles in mid-flight and lose the
    // circle.
    if (shuffling_) return;
    localfunc_WordLayer_endFingerHint();
    shuffling_ = true;
    playEffect(sounds::kLettersShuffle);
    std::vector<int> order(wheelTiles_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::vector<eng::Vec2> places;
    for (auto* t : wheelTiles_) places.push_back(t->getPosition());
    puzzles::shuffleWithCRandom(order, random_);
    wheel_->runAction(eng::RotateBy::create(0.3f, 360));
    for (std::size_t i = 0; i < wheelTiles_.size(); ++i) {
        // order says which place a tile takes: with 2, 0, 1, tile 0 moves to the old place of tile
        // 2. places was filled before any movement, so it still holds the full circle.
        const eng::Vec2 to = places[static_cast<std::size_t>(order[i])];
        const float angle = static_cast<float>(eng::random().intIn(-15, 15));
        // Every tile gathers at the centre for 0.3 seconds, moves out for 0.15 and settles its
        // tilt for 0.2. As the durations are equal, any tile may clear the flag, while the idle
        // timer is restarted by tile 0 alone.
        wheelTiles_[i]->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.3f, {0, 0}), eng::RotateBy::create(0.3f, 360)),
            eng::EaseIn::create(eng::MoveTo::create(0.15f, to), 0.5f), eng::RotateTo::create(0.2f, angle),
            eng::CallFunc::create([this, i] {
                shuffling_ = false;
                if (i == 0) localfunc_WordLayer_startFingerHint();
            })));
    }
}

// ---- Progress, hints, demonstration and the bonus-word button --------------------------------------

void xjqz_word_layer::saveData() {
    // There is one progress text, not one per level, so replaying an older level must not
    // overwrite that of the newest. An empty board from a refused level is not saved either.
    if (!newest_ || board_.empty()) return;
    xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(kKeyProgress, board_.progressText());
}

void xjqz_word_layer::localfunc_LayerRoot_useHint() {
    playEffect(sounds::kButton);
    if (!board_.hintAvailable()) return;
    if (!board_.canHint()) {
        board_.hint();  // nothing left to show: not charged, and hints stop until a rebuild
        return;
    }
    // Asked after the board has confirmed there is a letter to show, so a press that could reveal
    // nothing does not get this far.
    if (!localfunc_LayerRoot_canUseHint()) return;
    const std::vector<int> tags = board_.hint();
    for (int tag : tags) {
        // Undoes the tag packing: 32 is answer 3, stored at answers[2], and letter 2. An answer
        // without boxes is skipped.
        if (xjqz_character* tile = box(tag / 10, tag % 10)) {
            const std::string& w = level_.answers[static_cast<std::size_t>(tag / 10 - 1)];
            tile->localfunc_Character_setHintString(std::string(1, w[static_cast<std::size_t>(tag % 10)]));
        }
    }
    saveData();
}

// Starts the idle wait before a demonstration, up to levelId 10: one second on level 1, six on the
// others.
void xjqz_word_layer::localfunc_WordLayer_startFingerHint() {
    if (levelId > 10) return;
    scheduleOnce([this](float) { checkShowHint(); }, levelId == 1 ? 1.0f : 6.0f, kFingerCheckKey);
}

// Stops the wait and any demonstration under way, and takes back the letters it chose. The finger
// is removed last, because its presence is what tells a demonstration's choice from the player's.
void xjqz_word_layer::localfunc_WordLayer_endFingerHint() {
    if (levelId <= 10) {
        unschedule(kFingerCheckKey);
        stopDemoFollow();
    }
    // The letters the finger chose are not the player's: the next swipe starts from nothing.
    if (teachingFinger && !board_.chosen().empty()) {
        for (int p : board_.chosen()) wheelTiles_[static_cast<std::size_t>(p)]->setScale(tileScale_);
        board_.clearChoice();
        unschedule(kTrailKey);
        trailPoints_.clear();
        clearTrail();
        preview_->setVisible(false);
    }
    removeTeachingFinger();
}

void xjqz_word_layer::stopDemoFollow() {
    if (demoFollow_) unschedule(kFingerFollowKey);
    demoFollow_ = false;
}

void xjqz_word_layer::checkShowHint() {
    // While a child with this tag is on the layer, the demonstration is put off by another full
    // wait.
    if (getChildByTag(kWaitScreenTag)) {
        localfunc_WordLayer_startFingerHint();
        return;
    }
    startHint();
}

// Picks the first answer not found yet, turns its letters into tile positions and lets the finger
// swipe them through the ordinary touch methods. Found answers are erased one occurrence at a
// time, so a repeated word stays open until each copy is found.
void xjqz_word_layer::startHint() {
    std::vector<std::string> open = level_.answers;
    for (const std::string& f : board_.foundAnswers()) {
        const auto at = std::find(open.begin(), open.end(), f);
        if (at != open.end()) open.erase(at);
    }
    if (open.empty() || board_.gameOver()) return;
    std::vector<eng::Vec2> path;
    for (char c : open.front()) {
        for (std::size_t i = 0; i < wheelTiles_.size(); ++i) {
            if (wheelTiles_[i]->localfunc_Character_getContentString() == std::string(1, c))
                path.push_back(tileWorld(i));
        }
    }
    // Without a matching tile there is no starting point, and path.front() below needs one.
    if (path.empty()) return;
    localfunc_LayerRoot_createTeachingFinger();
    teachingFinger->setLocalZOrder(kFingerZ);
    teachingFinger->setPosition(path.front());
    if (auto* tap = localfunc_LayerRoot_playFingerAni(1)) teachingFinger->runAction(tap);
    std::vector<eng::FiniteTimeAction*> steps;
    steps.push_back(eng::DelayTime::create(0.8f));
    steps.push_back(eng::CallFunc::create([this] {
        localfunc_touchbegin(teachingFinger->getPosition(), true);
        demoFollow_ = true;
        // From the press on, each tick reports the finger's position as a move, so letters are
        // chosen as the finger crosses them, just as in a real swipe.
        schedule(
            [this](float) {
                if (teachingFinger) localfunc_touchmove(teachingFinger->getPosition(), true);
            },
            kFingerFollowKey);
    }));
    // Only paths of two to four points are swiped and then repeated. With three points the release
    // comes after 0.8 + 0.8 + 0.4 + 0.3 = 2.3 seconds.
    if (path.size() >= 2 && path.size() <= 4) {
        for (std::size_t i = 1; i < path.size(); ++i) steps.push_back(eng::MoveTo::create(0.4f, path[i]));
        steps.push_back(eng::DelayTime::create(0.4f));
        // The follow tick must end before the release; otherwise the finger, still resting on the
        // last tile, would choose it again after the choice was cleared.
        steps.push_back(eng::CallFunc::create([this] { stopDemoFollow(); }));
        steps.push_back(eng::DelayTime::create(0.3f));
        steps.push_back(eng::CallFunc::create([this] { localfunc_touchend({0, 0}, false); }));
        if (auto* release = localfunc_LayerRoot_playFingerAni(2)) steps.push_back(release);
        steps.push_back(eng::DelayTime::create(0.4f));
        steps.push_back(eng::CallFunc::create([this] {
            // Put off to the scheduler because this callback runs as part of the finger's own
            // action, and removing the finger here would pull the node away from under it.
            scheduleOnce(
                [this](float) {
                    removeTeachingFinger();
                    localfunc_WordLayer_startFingerHint();
                },
                0, "word.finger.done");
        }));
    }
    teachingFinger->runAction(eng::Sequence::create(steps));
}

// The shared condition for the bonus button: past level 20 and on the newest level or a challenge.
// The show and hide methods test it too, so neither fades a button that does not belong on screen.
bool xjqz_word_layer::localfunc_WordLayer_canShowBeibaoBtn() const {
    return levelId > 20 && newest_;
}

void xjqz_word_layer::localfunc_LayerRoot_showButtonCustom(bool animate) {
    // The null test covers calls that come before reloadBtnPosition has made the button.
    if (!bonusButton_ || !localfunc_WordLayer_canShowBeibaoBtn()) return;
    ControlFade::show({bonusButton_}, animate, {.delay = 0});
}

void xjqz_word_layer::localfunc_LayerRoot_hideButtonCustom(bool animate) {
    if (!bonusButton_ || !localfunc_WordLayer_canShowBeibaoBtn()) return;
    ControlFade::hide({bonusButton_}, animate);
}

void xjqz_word_layer::openBonusPopup() {
    playEffect(sounds::kButton);
    // The popup receives two counts, not the words: 3 bonus words found out of 12 are passed as 3
    // and 12.
    auto* popup = xjqz_word_bonus::create(static_cast<int>(board_.foundBonus().size()),
                                          static_cast<int>(level_.bonus.size()));
    if (popup) addChild(popup, kBonusPopupZ);
}
