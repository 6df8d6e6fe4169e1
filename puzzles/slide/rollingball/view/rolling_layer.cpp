/*
 * Runs the puzzle screen: it builds sprites from a parsed level, turns drags into board moves,
 * animates them, and rolls the ball once the pipe connects. The board object holds the rules and
 * changes at once, while the sprites catch up through short actions whose callbacks continue the
 * flow. Sprites and board tiles share one index, so both lists must be rebuilt together. A busy
 * flag shuts out input from the start of a slide until its callback, and stays set through the
 * roll and the win. Parsing must come before building, and building before the ball is placed.
 */
#include "puzzles/slide/rollingball/view/rolling_layer.h"

#include <cmath>
#include <string>

#include "core/app_keys.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_listener_touch.h"
#include "frame/control_fade.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "frame/level_slide.h"
#include "puzzles/slide/rollingball/rolling_route.h"

using namespace rolling;

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_gdmg.plist";
constexpr char kFrameBall[] = "gmqz_gdmg01.png";
constexpr char kFrameStartMark[] = "gmqz_gdmg02.png";
constexpr char kFrameGoalMark[] = "gmqz_gdmg03.png";
constexpr char kFrameGoalArrow[] = "gmqz_gdmg04.png";
constexpr char kFrameMovable[] = "gmqz_gdmg05.png";
constexpr char kFrameFixed[] = "gmqz_gdmg06.png";
constexpr char kFrameEnd[] = "gmqz_gdmg07.png";
constexpr char kFrameStraight[] = "gmqz_gdmg08.png";
constexpr char kFrameCurve[] = "gmqz_gdmg09.png";
constexpr char kFramePipeEnd[] = "gmqz_gdmg10.png";
constexpr char kFrameBoard[] = "gmqz_gdmg11.png";
constexpr char kFrameUndo[] = "hmqz_gbl15.png";
constexpr char kSoundFixed[] = "gmqz_sound20";
constexpr char kSoundArrive[] = "gmqz_sound21";
constexpr char kSoundSlide[] = "gmqz_sound22";
constexpr char kSoundRoll[] = "gmqz_sound23";
constexpr char kSoundConnect[] = "gmqz_sound24";
constexpr char kSpinKey[] = "rolling.spin";
constexpr int kTextMoves = 68;
constexpr int kTextUndo = 82;
constexpr int kColourIntMoves = 44;
constexpr int kSlideTag = 801;
constexpr int kMoveTag = 802;
// Among the layer's children, tiles lie at 0 and the two frames below them, so the ball rolls over
// the tiles and the answer markers flash above the ball.
constexpr int kMarkerZ = 5;
constexpr int kBallZ = 2;
constexpr int kLabelZ = 3;
constexpr int kUndoZ = 10;

const eng::Color3B kPipeFixed{55, 67, 70};
const eng::Color3B kPipeMovable{66, 62, 49};
const eng::Color3B kAmber{0xD5, 0x9E, 0x1F};
const eng::Color3B kRed{0xEC, 0x31, 0x1F};

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

// The colours sit four bytes apart, of which the first three are read: k = 1 reads bytes 4 to 6
// and k = 2 reads bytes 8 to 10. White stands in when the record is not found.
eng::Color3B ballColour(int k) {
    const auto* r = ExcelData::getInstance()->find<LOCALSTC_RollingBallColorInfo>(2);
    if (!r) return eng::Color3B::WHITE;
    const auto at = static_cast<std::size_t>(4 * k);
    return {r->byteAt(at), r->byteAt(at + 1), r->byteAt(at + 2)};
}

// The pipe sprite of a kind: its frame and clockwise rotation.
struct PipeLook {
    const char* frame = nullptr;
    float rotation = 0;
};
// The rotation must agree with the ports in rolling_route.cpp. The curve art unrotated joins left
// and down (kind 8); a clockwise quarter turn makes that up and left (kind 10), a half turn right
// and up (kind 9), and three quarters down and right (kind 7). An unknown kind gives a null frame,
// which callers have to test.
PipeLook pipeLook(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 4:
            return {kFramePipeEnd, 90.0f * static_cast<float>(kind - 1)};
        case 5:
            return {kFrameStraight, 0};
        case 6:
            return {kFrameStraight, 90};
        case 7:
            return {kFrameCurve, 270};
        case 8:
            return {kFrameCurve, 0};
        case 9:
            return {kFrameCurve, 180};
        case 10:
            return {kFrameCurve, 90};
        default:
            return {};
    }
}

}  // namespace

// The scene is returned even when the layer could not be created; it is then empty.
eng::Scene* xjqz_rolling_layer::localfunc_scene(int gameId, int difficulty, int level) {
    eng::Scene* s = eng::Scene::create();
    if (xjqz_rolling_layer* layer = create(gameId, difficulty, level)) s->addChild(layer);
    return s;
}

// A layer whose init fails is deleted here and null is returned. A successful one is autoreleased,
// so the caller must add it to a parent or retain it to keep it.
xjqz_rolling_layer* xjqz_rolling_layer::create(int gameId, int difficulty, int level) {
    auto* layer = new xjqz_rolling_layer();
    if (!layer->init(gameId, difficulty, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order matters: the level is parsed before the board is built, and the board sets the ball's
// start position before the ball sprite exists. The labels and the undo button are made before
// boardBuilt, because the lesson it is handed hides them.
bool xjqz_rolling_layer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addPlistFile(kSheet);
    const eng::Size win = winSize();

    tapArea_ = FrameWidgets::container(win);
    tapArea_->setPosition(0, 0);
    // Stays off until moveEnded starts a roll. Being a window-sized widget at the top z-order, it
    // would otherwise lie over the board during play.
    tapArea_->setTouchEnabled(false);
    tapArea_->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::BEGAN) onSpeedUpTap();
    });
    addChild(tapArea_, kTapAreaZ);

    auto* gdc = xjqz_game_data_ctrl::getInstance();
    undo_ = eng::ui::Button::create(kFrameUndo, "", "", eng::ui::TextureResType::PLIST);
    undo_->setTouchEnabled(true);
    undo_->setCascadeOpacityEnabled(true);
    const eng::Size undoSize = undo_->getContentSize();
    // Without a hint button the undo button takes its height from the middle of the bottom bar.
    const float hintY = hintNode ? hintNode->getPositionY() : bottomBarHeight / 2;
    // A margin from the right edge keeps the button and the finger that teaches it on screen.
    undo_->setPosition({win.width - undoSize.width / 2 - 40, hintY + 150});
    eng::Label* undoCaption =
        gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextUndo), fontName, 35);
    undoCaption->setAnchorPoint({0, 0.5f});
    undoCaption->setPosition({90, undoSize.height / 2});
    undo_->addChild(undoCaption, 1);
    undo_->addClickEventListener([this](eng::Ref*) { onUndoPress(); });
    addChild(undo_, kUndoZ);

    localfunc_startRollingParseData(levelId);
    localfunc_createRollingChessBoard();

    const eng::Color3B colour = FrameColours::colour(4 * kColourIntMoves);
    const float y = shareButton ? shareButton->getPositionY() : win.height - topBarHeight - 80;
    caption_ = gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextMoves), fontName, 56);
    caption_->setAnchorPoint({0, 0.5f});
    caption_->setHorizontalAlignment(eng::TextHAlign::Left);
    // The caption is anchored at its left edge, so half its width is taken off the centre, plus 25
    // to leave room for the counter. In a window 1000 wide a caption of 200 starts at 375, and the
    // counter follows at 575.
    caption_->setPosition(win.width / 2 - caption_->getBoundingBox().size.width / 2 - 25, y);
    caption_->setColor(colour);
    addChild(caption_, kLabelZ);
    counter_ = gdc->localfunc_gdcGetLocaleLabel("0/0", fontName, 56);
    counter_->setAnchorPoint({0, 0.5f});
    counter_->setHorizontalAlignment(eng::TextHAlign::Left);
    counter_->setPosition(caption_->getPositionX() + caption_->getBoundingBox().size.width, y);
    counter_->setColor(colour);
    addChild(counter_, kLabelZ);
    // Replaces the placeholder text with the real move count and par, which are known once the
    // board is built.
    localfunc_refreshRollingStep();

    boardBuilt(Board::teachesOn(levelId), [this] { startLesson(); });

    innerFrame_ = eng::ui::ImageView::create(kFrameBoard, eng::ui::TextureResType::PLIST);
    outerFrame_ = eng::ui::ImageView::create(kFrameBoard, eng::ui::TextureResType::PLIST);
    // k picks the colour and, negated, the z-order: the inner frame gets colour 1 at -1, the outer
    // one colour 2 at -2, so the larger frame lies behind the smaller.
    int k = 1;
    for (eng::ui::ImageView* frame : {innerFrame_, outerFrame_}) {
        frame->setScale9Enabled(true);
        frame->ignoreContentAdaptWithSize(false);
        frame->setColor(ballColour(k));
        frame->setPosition(win.width / 2, win.height / 2);
        frame->setDrawRole(eng::DrawRole::State);
        addChild(frame, -k);
        ++k;
    }
    sizeFrames();
    ball_ = eng::Sprite::createWithSpriteFrameName(kFrameBall);
    ball_->setScale(static_cast<float>(layout_.tileScale));
    ball_->setPosition(ballPosition_);
    ball_->setDrawRole(eng::DrawRole::State);
    addChild(ball_, kBallZ);

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); }});
    return true;
}

// Fills level_ and layout_ from the data tables; the board and sprites are not touched until
// localfunc_createRollingChessBoard. Strings 0 to 7 of a record hold the start position and 8 to
// 15 the answer.
void xjqz_rolling_layer::localfunc_startRollingParseData(int id) {
    BallRecords records;
    const std::vector<int> ids = levelRecordIds(id);
    for (std::size_t t = 0; t < ids.size() && t < records.size(); ++t) {
        const auto* r = ExcelData::getInstance()->find<LOCALSTC_Ball>(ids[t]);
        // A missing record leaves its slot at the default, so the records after it keep their own
        // positions.
        if (!r) continue;
        BallRecord rec;
        for (std::size_t i = 0; i < 8; ++i) {
            rec.start[i] = std::string(r->strAt(i));
            rec.answer[i] = std::string(r->strAt(8 + i));
        }
        rec.par = r->intAt(2);
        records[t] = std::move(rec);
    }
    level_ = parseLevel(records, id);
    const eng::Size win = winSize();
    // An empty level is laid out as a board of 4, so the layout does not depend on a size of zero.
    layout_ = Layout::forBoard(level_.empty() ? 4 : level_.size, win.width, win.height);
}

// Cells are numbered up each column from the bottom left, so the quotient is the column and the
// remainder the row. On a board of 4, cell 6 is column 1, row 2, with its centre 1.5 cells right
// of and 2.5 cells above the origin. onTouchBegan uses the same numbering in reverse. An empty
// board counts as size 1 to avoid dividing by zero.
eng::Vec2 xjqz_rolling_layer::cellCentre(int cell) const {
    const int n = board_.size() > 0 ? board_.size() : 1;
    const double c = layout_.cell;
    return {static_cast<float>(layout_.originX + c * (cell / n) + c / 2),
            static_cast<float>(layout_.originY + c * (cell % n) + c / 2)};
}

// Replaces the board and appends sprites to tiles_ and markers_, so both must be empty beforehand;
// localfunc_RollingWipeData sees to that on a rebuild. Tiles are pushed in board order because
// moves and the roll use the board's tile index to find the sprite.
void xjqz_rolling_layer::localfunc_createRollingChessBoard() {
    board_ = Board(level_);
    const float scale = static_cast<float>(layout_.tileScale);
    for (const Tile& t : board_.tiles()) {
        const char* frame = t.type == kStart || t.type == kGoal ? kFrameEnd
                            : t.type == kFixed                  ? kFrameFixed
                                                                : kFrameMovable;
        auto* tile = eng::Sprite::createWithSpriteFrameName(frame);
        tile->setScale(scale);
        tile->setPosition(cellCentre(t.cell));
        const eng::Size size = tile->getContentSize();
        const eng::Vec2 centre{size.width / 2, size.height / 2};
        // A kind without a look leaves the bare tile. The pipe is a child of the tile, so it
        // slides and scales with it.
        if (const PipeLook look = pipeLook(t.kind); look.frame) {
            auto* pipe = eng::Sprite::createWithSpriteFrameName(look.frame);
            pipe->setPosition(centre);
            pipe->setRotation(look.rotation);
            pipe->setColor(t.type == kMovable ? kPipeMovable : kPipeFixed);
            tile->addChild(pipe, 0);
        }
        if (t.type == kStart) {
            auto* mark = eng::Sprite::createWithSpriteFrameName(kFrameStartMark);
            mark->setPosition(centre);
            // The turn matches the pipe end's: kinds 2, 3 and 4 give 90, 180 and 270 degrees.
            // Other kinds leave the mark upright.
            if (t.kind >= 2 && t.kind <= 4) mark->setRotation(90.0f * static_cast<float>(t.kind - 1));
            tile->addChild(mark, 1);
            // The ball starts on this tile. Both init and rebuild read this value after the board
            // is built.
            ballPosition_ = tile->getPosition();
        } else if (t.type == kGoal) {
            auto* mark = eng::Sprite::createWithSpriteFrameName(kFrameGoalMark);
            mark->setPosition(centre);
            // The offsets of 74 are in the tile's unscaled units, since the mark is its child and
            // is scaled with it. Kinds 1 and 3 swap the mark for the arrow; kind 2 keeps the plain
            // mark in the centre.
            if (t.kind == 1) {
                mark->setSpriteFrame(kFrameGoalArrow);
                mark->setPosition(centre + eng::Vec2{0, 74});
            } else if (t.kind == 3) {
                mark->setSpriteFrame(kFrameGoalArrow);
            } else if (t.kind == 4) {
                mark->setPosition(centre + eng::Vec2{-74, 0});
            }
            tile->addChild(mark, 1);
        }
        tile->setDrawRole(eng::DrawRole::State);
        addChild(tile, 0);
        tiles_.push_back(tile);
    }
    // Values of zero or less get no marker. The last two digits give the pipe kind, so 305 would
    // show kind 5, an upright straight. Markers start fully transparent and wait for flashMarkers.
    for (std::size_t cell = 0; cell < level_.answer.size(); ++cell) {
        const int v = level_.answer[cell];
        if (v <= 0) continue;
        const PipeLook look = pipeLook(v % 100);
        auto* marker = eng::Sprite::createWithSpriteFrameName(look.frame ? look.frame : kFramePipeEnd);
        marker->setRotation(look.rotation);
        marker->setScale(scale);
        marker->setColor(eng::Color3B::GREEN);
        marker->setOpacity(0);
        marker->setPosition(cellCentre(static_cast<int>(cell)));
        addChild(marker, kMarkerZ);
        markers_.push_back(marker);
    }
}

// Drops the sprites and returns the roll, tutorial and hint state to their starting values. The
// lists are cleared along with the removal because their pointers may dangle once the sprites
// leave their parent. The lock, the roll step and the tap area are left to the callers.
void xjqz_rolling_layer::localfunc_RollingWipeData() {
    for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) (*it)->removeFromParent();
    tiles_.clear();
    for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
        (*it)->stopAllActions();
        (*it)->removeFromParent();
    }
    markers_.clear();
    unschedule(kSpinKey);
    speedUpArmed_ = false;
    tutorial_ = false;
    rollingSound_ = 0;
    tutorialStep_ = 0;
    rollSpeed_ = 1.0f;
    localfunc_LayerRoot_setHintState(true);
}

// Loads the level in levelId afresh while keeping the ball, frames and labels. The old sprites go
// first, then the level and board are made, and the ball and frames are set last because they read
// the new start position and layout. busy_ is left as it was, so callers must set or clear it.
void xjqz_rolling_layer::rebuild() {
    stopAllActionsByTag(kMoveTag);
    localfunc_RollingWipeData();
    rollStep_ = 0;
    localfunc_startRollingParseData(levelId);
    localfunc_createRollingChessBoard();
    if (ball_) {
        // A roll still in progress ends in a callback that starts the next tile; stopping it keeps
        // the old roll from carrying on over the new board.
        ball_->stopAllActions();
        ball_->setRotation(0);
        ball_->setScale(static_cast<float>(layout_.tileScale));
        ball_->setPosition(ballPosition_);
    }
    localfunc_refreshRollingStep();
    sizeFrames();
}

void xjqz_rolling_layer::sizeFrames() {
    // Boards of 4, 5 and 6 cells span different widths; each level's frames hug its own board.
    const float boardSpan = static_cast<float>(board_.size() * layout_.cell);
    // The extra size is shared by both sides: a board 600 wide gets an inner frame of 606, 3
    // beyond each edge, and an outer one of 650, 25 beyond.
    if (innerFrame_) innerFrame_->setContentSize({boardSpan + 6, boardSpan + 6});
    if (outerFrame_) outerFrame_->setContentSize({boardSpan + 50, boardSpan + 50});
}

// Gives the index shared by tiles_ and the board's tiles, or -1 when no tile stands on the cell.
// It searches afresh because tiles change cells as they move.
int xjqz_rolling_layer::tileOn(int cell) const {
    for (std::size_t i = 0; i < board_.tiles().size(); ++i)
        if (board_.tiles()[i].cell == cell) return static_cast<int>(i);
    return -1;
}

// Must agree with cellCentre, where up raises y. Any value other than up, down and left counts as
// right.
eng::Vec2 xjqz_rolling_layer::shiftOf(int direction) const {
    const auto c = static_cast<float>(layout_.cell);
    switch (direction) {
        case kUp:
            return {0, c};
        case kDown:
            return {0, -c};
        case kLeft:
            return {-c, 0};
        default:
            return {c, 0};
    }
}

// Called after each move, undo and rebuild, since the board changes without telling the label.
// Amber and red also pulse the label to 1.2 and back in 0.2 s; Unchanged keeps the colour already
// set.
void xjqz_rolling_layer::localfunc_refreshRollingStep() {
    if (!counter_) return;
    counter_->setString(std::to_string(board_.moves()) + "/" + std::to_string(board_.par()));
    switch (countColour(board_.moves(), board_.par())) {
        case CountColour::Normal:
            counter_->setColor(FrameColours::colour(4 * kColourIntMoves));
            break;
        case CountColour::Amber:
            counter_->setColor(kAmber);
            counter_->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)));
            break;
        case CountColour::Red:
            counter_->setColor(kRed);
            counter_->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)));
            break;
        case CountColour::Unchanged:
            break;
    }
}

// Refuses the touch while a slide or roll holds the lock. Otherwise the old selection is dropped
// first, so a touch outside the board leaves nothing selected.
bool xjqz_rolling_layer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (busy_) return false;
    touchStart_ = convertTouchToNodeSpace(touch);
    const double c = layout_.cell;
    // Rounds down rather than towards zero: a touch 0.3 cells left of the board gives -1 and is
    // rejected, where a plain cast would give column 0.
    const double col = std::floor((touchStart_.x - layout_.originX) / c);
    const double row = std::floor((touchStart_.y - layout_.originY) / c);
    board_.deselect();
    if (col >= 0 && row >= 0 && col < board_.size() && row < board_.size()) {
        const int cell = static_cast<int>(col) * board_.size() + static_cast<int>(row);
        if (board_.select(cell) == Touch::Fixed) playEffect(kSoundFixed);
    }
    return true;
}

void xjqz_rolling_layer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (busy_) return;
    const eng::Vec2 at = convertTouchToNodeSpace(touch);
    // The drag is measured from where the touch began, not from the last event, so slow movement
    // adds up. While no direction is returned the finger is simply followed further.
    if (const std::optional<int> d = dragDirection(at.x - touchStart_.x, at.y - touchStart_.y))
        localfunc_moveRollingBlock(*d);
}

void xjqz_rolling_layer::onTouchEnded(eng::Touch*, eng::Event*) {
    board_.deselect();
}

// The board moves first and the sprite follows. busy_ is set before the slide starts and cleared
// in moveEnded, so a second drag cannot act while board and sprite disagree.
void xjqz_rolling_layer::localfunc_moveRollingBlock(int direction) {
    const bool hinted = board_.hintShown();
    const MoveResult r = board_.move(direction);
    // Compares the hint before and after the move, because the board itself decides when it ends.
    // This comes before the test for a completed move, so the markers stop even when no tile
    // moved.
    if (hinted && !board_.hintShown()) {
        stopMarkers();
        localfunc_LayerRoot_setHintState(true);
    }
    if (!r.moved) return;
    localfunc_refreshRollingStep();
    busy_ = true;
    playEffect(kSoundSlide);
    eng::Sprite* tile = tiles_[static_cast<std::size_t>(r.tile)];
    auto* slide = eng::Sequence::create(eng::MoveBy::create(0.05f, shiftOf(direction)),
                                        eng::CallFunc::create([this] { moveEnded(); }));
    slide->setTag(kMoveTag);
    tile->runAction(slide);
}

// Runs when the slide has finished. Without a connection the lesson may advance and input opens
// again; with one, busy_ stays set through the roll and the win, and is cleared when the next
// level is set up.
void xjqz_rolling_layer::moveEnded() {
    if (!board_.connected()) {
        if (Board::teachesUndoOn(levelId) && skipButton && skipButton->isVisible()) tutorialAfterMove();
        busy_ = false;
        return;
    }
    playEffect(kSoundConnect);
    rollStep_ = 0;
    localfunc_RollingBallMove();
    // The id is kept so that the sound can be stopped when the ball arrives, however long the roll
    // takes.
    rollingSound_ = xjqz_music_ctrl::getInstance()->localfunc_playEffect(kSoundRoll, false);
    // Turns the ball one degree per scheduler call, apart from its movement, so the speed-up tap
    // does not change the spin. The key lets arrival or a wipe stop it.
    schedule([this](float) { ball_->setRotation(ball_->getRotation() + 1); }, kSpinKey);
    speedUpArmed_ = true;
    tapArea_->setTouchEnabled(true);
    removeTeachingFinger();
}

// Moves the ball through one tile, then calls itself from the action's end until the path is used
// up. A path of three with a straight in the middle takes 0.1, 0.2 and 0.1 s at normal speed, and
// the fourth call finishes the game.
void xjqz_rolling_layer::localfunc_RollingBallMove() {
    const std::vector<int>& path = board_.path();
    if (rollStep_ >= path.size()) {
        unschedule(kSpinKey);
        if (rollingSound_ > 0) xjqz_music_ctrl::getInstance()->localfunc_mcStopEffect(rollingSound_);
        rollingSound_ = 0;
        playEffect(kSoundArrive);
        tapArea_->setTouchEnabled(false);
        if (Board::teachesOn(levelId) && skipButton && skipButton->isVisible())
            localfunc_LayerRoot_setSkipStste(false);
        localfunc_LayerRoot_gameFinish(0.5f);
        return;
    }
    const int index = tileOn(path[rollStep_]);
    if (index < 0) return;
    eng::Sprite* tile = tiles_[static_cast<std::size_t>(index)];
    const Tile& t = board_.tiles()[static_cast<std::size_t>(index)];
    const eng::Size size = tile->getContentSize();
    // At this point ballPosition_ is still the centre of the previous tile, which tells
    // segmentThrough the side the ball enters from. It must be converted before the assignment
    // below moves it on to this tile.
    const eng::Vec2 from = tile->convertToNodeSpace(convertToWorldSpace(ballPosition_));
    const Segment s =
        segmentThrough(t.kind, rollStep_, path.size(), {from.x, from.y}, size.width, size.height);
    ballPosition_ = tile->getPosition();
    ++rollStep_;
    // Segment points are in the tile's unscaled units; going through world space applies the
    // tile's scale and position before the ball, a child of the layer, uses them.
    auto toLayer = [this, tile](Point p) {
        return convertToNodeSpace(
            tile->convertToWorldSpace({static_cast<float>(p.x), static_cast<float>(p.y)}));
    };
    eng::ActionInterval* run = nullptr;
    const auto seconds = static_cast<float>(s.seconds);
    if (s.points.empty()) {
        // A one-port tile inside the path: the ball goes straight on to the next tile.
        run = eng::DelayTime::create(0);
    } else if (s.spline) {
        std::vector<eng::Vec2> points;
        for (const Point& p : s.points) points.push_back(toLayer(p));
        run = eng::CardinalSplineTo::create(seconds, points, 0);
    } else {
        run = eng::MoveTo::create(seconds, toLayer(s.points.front()));
    }
    // Speed wraps the callback as well as the movement. Each tile gets a new action, so rollSpeed_
    // carries an earlier speed-up on to the rest of the path.
    auto* speed = eng::Speed::create(
        eng::Sequence::create(run, eng::CallFunc::create([this] { localfunc_RollingBallMove(); })),
        rollSpeed_);
    speed->setTag(kSpeedTag);
    ball_->runAction(speed);
}

// Works once per roll, since the tap disarms itself and moveEnded arms it again. The running
// action is changed directly and rollSpeed_ covers later tiles: a straight then takes 0.05 s
// instead of 0.2.
void xjqz_rolling_layer::onSpeedUpTap() {
    if (!speedUpArmed_) return;
    playEffect(sounds::kButton);
    if (auto* speed = dynamic_cast<eng::Speed*>(ball_->getActionByTag(kSpeedTag))) {
        rollSpeed_ = 4.0f;
        speed->setSpeed(4.0f);
    }
    speedUpArmed_ = false;
}

// The click sounds even when the undo is refused. In the undo lesson it is refused after step 1,
// because going back would put the board out of step with the moves the lesson expects.
void xjqz_rolling_layer::onUndoPress() {
    playEffect(sounds::kButton);
    if (busy_ || (tutorial_ && Board::teachesUndoOn(levelId) && tutorialStep_ > 1) || !board_.canUndo())
        return;
    const std::optional<MoveResult> r = board_.undo();
    if (!r) return;
    busy_ = true;
    localfunc_refreshRollingStep();
    eng::Sprite* tile = tiles_[static_cast<std::size_t>(r->tile)];
    // The shift comes from the two cells, not from a direction: on a board of 4, from 8 to 9 is
    // one cell up in the same column.
    const eng::Vec2 shift = cellCentre(r->to) - cellCentre(r->from);
    auto* slide = eng::Sequence::create(eng::MoveBy::create(0.05f, shift),
                                        eng::CallFunc::create([this] { undoEnded(); }));
    slide->setTag(kMoveTag);
    tile->runAction(slide);
}

void xjqz_rolling_layer::undoEnded() {
    busy_ = false;
    // The lesson waits at step 1 for this undo, so step 2 is set here and not in
    // tutorialAfterMove, which goes on to 3 after the next move.
    if (Board::teachesUndoOn(levelId) && tutorial_ && tutorialStep_ == 1) {
        board_.setAllowed({5}, {kLeft});
        fingerOnTile(tileOn(5), kLeft);
        tutorialStep_ = 2;
    }
}

// Old actions are stopped first so that repeated calls do not stack fades. The opacity runs from
// 150 to 0 and back in two seconds, without end, until stopMarkers or a wipe.
void xjqz_rolling_layer::flashMarkers() {
    for (eng::Sprite* m : markers_) {
        m->stopAllActions();
        m->setOpacity(150);
        m->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(1.0f), eng::FadeTo::create(1.0f, 150))));
    }
}

void xjqz_rolling_layer::stopMarkers() {
    for (eng::Sprite* m : markers_) {
        m->stopAllActions();
        // The fade may be stopped halfway, so the marker has to be hidden explicitly.
        m->setOpacity(0);
    }
}

void xjqz_rolling_layer::localfunc_LayerRoot_useHint() {
    // Nothing to show once the pipe is connected or while the answer already flashes.
    if (board_.connected() || board_.hintShown() || board_.empty()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    board_.showHint();
    flashMarkers();
    // The hint button stays off while the answer flashes; a move that ends the hint, or a wipe,
    // turns it on again.
    localfunc_LayerRoot_setHintState(false);
}

// Does nothing once the pipe is connected, so the roll and the win cannot be interrupted. The hint
// and tutorial state are copied before rebuild because the wipe clears them.
void xjqz_rolling_layer::localfunc_LayerRoot_resetLevel() {
    if (board_.connected()) return;
    const bool hinted = board_.hintShown();
    const bool teaching = tutorial_;
    const int step = tutorialStep_;
    busy_ = true;
    rebuild();
    // A hint already showing is carried over to the fresh board without asking
    // localfunc_LayerRoot_canUseHint again.
    if (hinted) {
        board_.showHint();
        flashMarkers();
        localfunc_LayerRoot_setHintState(false);
    }
    // A reset during the tutorial starts its lesson over on the fresh board.
    if (teaching && step >= 0 && Board::teachesOn(levelId)) startLesson();
    busy_ = false;
}

// Sets up the level without a slide. Clearing busy_ releases the lock that has been held since the
// winning move.
void xjqz_rolling_layer::localfunc_LayerRoot_nextLevelPrepare() {
    rebuild();
    boardBuilt(Board::teachesUndoOn(levelId), [this] { startTutorial(-1, kDown, false); });
    busy_ = false;
    tapArea_->setTouchEnabled(false);
}

// Input stays locked from here until the slide has settled. The answer markers are not among the
// sliding nodes; a rebuilt board has them transparent.
void xjqz_rolling_layer::localfunc_LayerRoot_pushNewLevelDataAction() {
    busy_ = true;
    // Gathers the nodes at the time of the call. It is called again after rebuild because the tile
    // sprites in the first list have been removed by then.
    auto all = [this] {
        std::vector<eng::Node*> nodes(tiles_.begin(), tiles_.end());
        nodes.insert(nodes.end(), {ball_, innerFrame_, outerFrame_});
        return nodes;
    };
    LevelSlide::Steps slide;
    slide.outgoing = all();
    slide.rebuild = [this, all] {
        rebuild();
        busy_ = true;
        tapArea_->setTouchEnabled(false);
        // The frames stay: they come back from their place in the middle.
        for (eng::ui::ImageView* f : {innerFrame_, outerFrame_}) {
            f->stopAllActions();
            f->setPosition(0.5f * winSize().width, winSize().height / 2);
        }
        return all();
    };
    slide.settled = [this] {
        busy_ = false;
        boardBuilt(Board::teachesUndoOn(levelId), [this] { startTutorial(-1, kDown, false); });
    };
    slide.tag = kSlideTag;
    LevelSlide::run(this, std::move(slide));
}

// Returns early when the state does not change, so the buttons are not hidden or faded in twice.
// Leaving the teaching state brings back the counter, caption and undo button together.
void xjqz_rolling_layer::localfunc_LayerRoot_setSkipStste(bool on) {
    if (on == teachingState) return;
    xjqz_layer_root::localfunc_LayerRoot_setSkipStste(on);
    if (on) {
        undo_->setVisible(false);
    } else {
        localfunc_LayerRoot_showButtonCustom(true);
    }
}

// Empty lists lift the limit on which tile may move and where. The labels were hidden by
// startTutorial, so they are made visible at zero opacity and faded in over 0.3 s.
void xjqz_rolling_layer::localfunc_LayerRoot_skipTeaching() {
    tutorial_ = false;
    removeTeachingFinger();
    board_.setAllowed({}, {});
    for (eng::Label* label : {counter_, caption_}) {
        label->setVisible(true);
        label->setOpacity(0);
        label->runAction(eng::FadeTo::create(0.3f, 255));
    }
}

void xjqz_rolling_layer::localfunc_LayerRoot_showButtonCustom(bool animate) {
    ControlFade::show({counter_, caption_, undo_}, animate);
    if (animate) {
        // The counter grows from nothing to 1.5 and settles at 1, so without the animation its
        // scale must be left alone.
        counter_->setScale(0);
        counter_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.5f), eng::ScaleTo::create(0.2f, 1.0f)));
    }
}

void xjqz_rolling_layer::localfunc_LayerRoot_hideButtonCustom(bool animate) {
    ControlFade::hide({counter_, caption_, undo_}, animate);
}

void xjqz_rolling_layer::startLesson() {
    if (Board::teachesUndoOn(levelId))
        startTutorial(9, kDown, true);
    else
        startTutorial(6, kLeft, true);
}

// Hides the move labels here and the undo button through localfunc_LayerRoot_setSkipStste. With
// restrict false, cell is not used.
void xjqz_rolling_layer::startTutorial(int cell, int direction, bool restrict) {
    tutorial_ = true;
    tutorialStep_ = 0;
    localfunc_LayerRoot_setSkipStste(true);
    counter_->setVisible(false);
    caption_->setVisible(false);
    if (restrict) {
        // Moves are limited by cell, while the finger needs a sprite index, hence tileOn.
        board_.setAllowed({cell}, {direction});
        fingerOnTile(tileOn(cell), direction);
    } else {
        // The next-level and slide-in starts show the lesson's first tile and restrict nothing.
        fingerOnTile(tiles_.size() > 7 ? 7 : -1, direction);
    }
}

// Counts the moves of the undo lesson. Step 0 is tile 9 down, 1 waits for the undo, 2 is tile 5
// left (set in undoEnded), 3 is tile 13 down and 4 is tile 12 left; later steps change nothing.
void xjqz_rolling_layer::tutorialAfterMove() {
    ++tutorialStep_;
    switch (tutorialStep_) {
        case 1: {
            // No cell has the number -1, so no tile fits the allowed move and the undo button is
            // the way on.
            board_.setAllowed({-1}, {-1});
            ControlFade::show({undo_}, true);
            fingerOnUndo();
            break;
        }
        case 3:
            board_.setAllowed({13}, {kDown});
            fingerOnTile(tileOn(13), kDown);
            break;
        case 4:
            board_.setAllowed({12}, {kLeft});
            fingerOnTile(tileOn(12), kLeft);
            break;
        default:
            break;
    }
}

// An index out of range is ignored, so callers can pass the -1 of tileOn straight in. The finger
// is created on first use and then reused.
void xjqz_rolling_layer::fingerOnTile(int tileIndex, int direction) {
    if (tileIndex < 0 || static_cast<std::size_t>(tileIndex) >= tiles_.size()) return;
    if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
    if (!teachingFinger) return;
    const eng::Sprite* tile = tiles_[static_cast<std::size_t>(tileIndex)];
    const eng::Rect box = tile->getBoundingBox();
    // The bounding box includes the tile's scale, so the finger travels one tile as seen on
    // screen. Directions other than left are shown as down, which covers the lessons here.
    const eng::Vec2 offset =
        direction == kLeft ? eng::Vec2{-box.size.width, 0} : eng::Vec2{0, -box.size.height};
    teachingFinger->setVisible(true);
    runFingerDemo(tile->getPosition(), eng::MoveBy::create(0.75f, offset));
}

void xjqz_rolling_layer::fingerOnUndo() {
    if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
    // Takes the button's position as it stands, since button and layer share coordinates.
    runFingerTapDemo(undo_->getPosition(), 0.4f);
}
