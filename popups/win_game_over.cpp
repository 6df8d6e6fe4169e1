/*
 * Builds the panel shown after a solved level, pays its rewards and leads on to the next level, a
 * replay, the difficulty screen or a view of the board. init reads the old level and balance, then
 * grantSolve stores progress and coins together; the later animations only show and report,
 * through land, what is already paid. After half a second either newLevelStep runs the experience
 * bar or replayStep brings in the buttons, and a newly opened game is announced after that. The
 * panel's buttons share pressed_, so an accepted press blocks the others until pressRestore has
 * brought the panel back.
 */
#include "popups/win_game_over.h"

#include <algorithm>
#include <utility>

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
#include "engine/editor/action_timeline.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "frame/ad_placeholder.h"
#include "frame/coin_widget.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_screens.h"
#include "frame/frame_widgets.h"
#include "frame/layer_root.h"
#include "frame/popup_slide.h"
#include "services/bridge_ad.h"

namespace {

// Room a caption leaves at the two ends of its pill button, in design units.
constexpr float kCaptionInset = 50;
constexpr float kBadgeFontSize = 44;

using namespace game_over_rules;

constexpr const char* kSheet = "Game_PngPlist/hmqz_gm.plist";
constexpr const char* kAnimButtons = "anniudonghua";
constexpr const char* kAnimOpenBox = "kaixiangzi";
constexpr const char* kContinueFrame = "hmqz_gbl33.png";
constexpr const char* kRestoreFrame = "hmqz_gm02.png";
constexpr int kPanel = 453;
constexpr int kNext = 292, kReplay = 50, kList = 36, kBoard = 302;
constexpr int kCustomView = 197, kPassView = 198;
// The first-finish message's plate: the panel's picture, below the panel and round the badge's
// star, the title and the bonus line.
constexpr char kPassPlateFrame[] = "qz_ui_panel.png";
constexpr char kPassPlateName[] = "pass_plate";
const eng::Size kPassPlateSize{900, 500};
const eng::Vec2 kPassPlateCentre{0, -10};
constexpr int kGiftLight = 37, kGiftText = 38, kGiftSide = 36;
constexpr int kBoardActionTag = 124;  // the root's shrink while the board is viewed

// Children found by tag path; a missing one is logged once per look-up and skipped.
struct Nodes {
    eng::Node* root;
    // The path goes down one tag per level, so {453, 292, 177} is child 177 of child 292 of child
    // 453, logged as "453/292/177". A null root counts as not found.
    eng::Node* node(std::initializer_list<int> path) const {
        eng::Node* n = root ? root->getChildByTagPath(path) : nullptr;
        if (!n) {
            std::string where;
            for (int t : path) where += (where.empty() ? "" : "/") + std::to_string(t);
            eng::logWarn("level complete: its editor file has no node ", where);
        }
        return n;
    }
    // A node that exists but is no text is skipped without a log line.
    void setText(std::initializer_list<int> path, const std::string& font, const std::string& value) const {
        if (auto* t = dynamic_cast<eng::ui::Text*>(node(path))) {
            t->setFontName(font);
            t->setString(value);
        }
    }
};

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

// A button whose sheet frame is missing keeps a usable size (the art's) instead of none.
void ensureSize(eng::ui::Button* button, eng::Size fallback) {
    if (button->getContentSize().width > 0 && button->getContentSize().height > 0) return;
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(fallback);
}

eng::ActionInterval* turnForever() {
    return eng::RepeatForever::create(eng::RotateBy::create(0.5f, 45));
}

}  // namespace

// The returned reference is the stored builder itself, so registration assigns through it. It is
// empty until then, and localfunc_gameOverCheckUnlockGame tests it before the call.
xjqz_win_game_over::UnlockPopupBuilder& xjqz_win_game_over::unlockPopupBuilder() {
    static UnlockPopupBuilder builder;
    return builder;
}

xjqz_win_game_over* xjqz_win_game_over::create(int gameId, int difficulty, int level) {
    auto* popup = new xjqz_win_game_over();
    if (!popup->init(gameId, difficulty, level)) {
        // Deleted directly because the popup has not yet entered the autorelease pool; doing both
        // would free it twice.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

eng::Scene* xjqz_win_game_over::localfunc_scene() {
    return eng::Scene::create();
}

xjqz_win_game_over::~xjqz_win_game_over() {
    // Pairs with the retain made when each timeline was loaded. Both may be null when init stopped
    // early.
    if (rootTimeline_) rootTimeline_->release();
    if (giftTimeline_) giftTimeline_->release();
}

// Null when the popup has no parent or hangs under another kind of node, so callers test the
// result before using it.
xjqz_layer_root* xjqz_win_game_over::frame() const {
    return dynamic_cast<xjqz_layer_root*>(getParent());
}

bool xjqz_win_game_over::init(int gameId, int difficulty, int level) {
    if (!xjqz_win_root::init()) return false;
    gameId_ = gameId;
    difficulty_ = difficulty;
    level_ = level;
    adRectSet_ = false;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    gdc->localfunc_gdcAddRefOfPlist(kSheet);
    localfunc_gameOverCreateTopButton();
    nativeAdFlag_ = true;
    dimBackdrop = true;

    const eng::Size win = winSize();
    rootNode_ = eng::EditorLoader::createNode(kFile);
    rootTimeline_ = eng::EditorLoader::createTimeline(kFile);
    // The popup keeps its own reference, because playAnimation uses the pointer later,
    // independently of the node that runs the timeline.
    rootTimeline_->retain();
    rootNode_->runAction(rootTimeline_);
    rootNode_->setPosition(win.width / 2, win.height / 2);
    addChild(rootNode_, 2);
    // Holds the panel at its first frame until replayStep plays the button animation.
    rootTimeline_->gotoFrameAndPause(0);

    const Nodes nodes{rootNode_};
    if (eng::Node* n = nodes.node({kPanel, 208})) n->setColor(FrameColours::colour(88));
    if (eng::Node* n = nodes.node({kPanel, 209})) n->setColor(FrameColours::colour(92));
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(nodes.node({kPanel, 203})))
        image->loadTexture("hmqz_gbl24.png", eng::ui::TextureResType::PLIST);

    const int progress = gdc->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId, difficulty);
    // Read before grantSolve adds experience, so the bar starts at the old percentage and has a
    // distance to run.
    barPercent_ = barTarget(false, gdc->localfunc_gdcGetCurLevelPct());
    if (eng::Node* bar = nodes.node({kPanel, 602})) {
        bar->setColor(FrameColours::colour(68));
        if (auto* loading = dynamic_cast<eng::ui::LoadingBar*>(bar)) loading->setPercent(barPercent_);
    }
    levelText_ = nodes.node({kPanel, 451});
    // The player level before the grant. Later code compares the current level with this value to
    // find out whether it rose, so it must be read before grantSolve and stay unchanged
    // afterwards.
    shownLevel_ = gdc->getPlayerLevel();
    nodes.setText({kPanel, 451}, boldFontName, std::to_string(shownLevel_));
    // The number stays on the badge star's yellow body: at the editor's size its line box reached
    // the star's orange rim, where the dark figure does not read.
    if (auto* t = dynamic_cast<eng::ui::Text*>(levelText_))
        t->setFontSize(std::min(t->getFontSize(), kBadgeFontSize));

    // Must be read before grantSolve, which may set this very flag; read later, a first finish
    // would look like an old one.
    const bool finishedBefore = gdc->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(gameId, difficulty);
    lastLevel_ = gdc->localfunc_gdcIsDifficultyFinish(gameId, difficulty, level);
    // The level is new when the stored progress is below it: progress 4 and level 5 count as new,
    // progress 5 and level 5 as a replay.
    grantSolve(progress < level, progress, finishedBefore);
    // The delay is for display alone, since the rewards are stored by now. plan_ was filled by
    // grantSolve, so this choice depends on that call having come first.
    runAction(eng::delayThenCall(0.5f, [this] { plan_.newlySolved ? newLevelStep() : replayStep(); }));

    nodes.setText({kPanel, kNext, 177}, boldFontName, gdc->localfunc_gdcGetText(29));
    // The caption keeps clear of the next button's rounded ends in either language.
    if (eng::Node* next = nodes.node({kPanel, kNext}))
        FrameWidgets::shrinkToFit(dynamic_cast<eng::ui::Text*>(nodes.node({kPanel, kNext, 177})),
                                  next->getContentSize().width - kCaptionInset);
    eng::Node* anchor = nodes.node({343});
    // Needs rootNode_, to which it adds the box. Without the anchor node the box is placed from a
    // default position.
    localfunc_gameOverAddTreasureAction(anchor ? anchor->getPosition() : eng::Vec2{});

    eng::Node* custom = nodes.node({kCustomView});
    eng::Node* pass = nodes.node({kPassView});
    if (custom) custom->setVisible(false);
    if (pass) pass->setVisible(false);
    if (auto* b = custom ? custom->getChildByTag<eng::ui::Button>(450) : nullptr) b->setZoomScale(0);

    // The two views exclude each other: a first finish shows its message and bonus, any other
    // solve shows the view that holds the native ad.
    if (plan_.firstFinish) {
        if (pass) {
            pass->setVisible(true);
            localfunc_gameOverReloadPassView(pass);
        } else {
            // Without its view the first-finish reward still comes, and the buttons after it.
            localfunc_gameOverReloadPassView(eng::Node::create());
        }
    } else {
        if (custom) custom->setVisible(true);
        localfunc_gameOverReloadCustomView(custom);
    }

    // Pairs each button's tag with its handler, so the four are wired in the same way and a
    // missing one is passed over.
    const std::pair<int, void (xjqz_win_game_over::*)()> handlers[] = {
        {kNext, &xjqz_win_game_over::pressNext},
        {kReplay, &xjqz_win_game_over::pressReplay},
        {kList, &xjqz_win_game_over::pressDifficultyList},
        {kBoard, &xjqz_win_game_over::pressViewBoard},
    };
    for (const auto& [tag, handler] : handlers)
        if (auto* b = dynamic_cast<eng::ui::Button*>(nodes.node({kPanel, tag}))) {
            b->setTouchEnabled(true);
            b->addClickEventListener([this, h = handler](eng::Ref*) { (this->*h)(); });
        }

    // Starts one window width to the left and travels the same width back, so the root ends at the
    // centre position set above.
    rootNode_->setPositionX(rootNode_->getPositionX() - win.width);
    rootNode_->runAction(eng::EaseSineOut::create(eng::MoveBy::create(0.3f, {win.width, 0})));
    if (backdrop) {
        // No panel is passed, because the root already has its own move.
        PopupSlide::slideIn(nullptr, backdrop);
    }
    return true;
}

void xjqz_win_game_over::onExit() {
    // Whatever removes the popup, rewards whose animation has not finished are reported and the
    // limit on the shown balance is lifted. Grants that have landed are skipped, so this is
    // harmless after a button press. It runs before the base class leaves the scene.
    landAll();
    xjqz_win_root::onExit();
}

void xjqz_win_game_over::localfunc_gameOverCreateTopButton() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const int deviceClass = gdc->getDeviceClass();
    // Device class 3 gets 160, class 2 gets 230 and the rest get 130.
    topBarHeight = deviceClass == 3 ? 160 : deviceClass == 2 ? 230 : 130;
    bottomBarHeight = gdc->getBottomBarHeight();
    const eng::Size win = winSize();
    eng::Node* bar = eng::Node::create();
    bar->setContentSize({win.width, topBarHeight});
    // Placed by its lower edge: in a window 1920 high, a bar of 130 sits at 1790 and reaches the
    // top.
    bar->setPosition(0, win.height - topBarHeight);
    addChild(bar, 1);
    topBar = bar;

    // The popup's own coin widget, which takes its touch but opens nothing.
    const auto parts = CoinWidget::build(bar, {win.width - 30, deviceClass == 2 ? 75 : topBarHeight / 2},
                                         fontName, 46, [](auto&&...) {});
    parts.label->setColor(FrameColours::colour(8));
    parts.label->setString(std::to_string(gdc->localfunc_gdcGetCoin()));
    topCoinWidget_ = parts.widget;
    coinLabel = parts.label;
    coinWidget = parts.widget;
}

void xjqz_win_game_over::localfunc_gameOverAddTreasureAction(eng::Vec2 position) {
    giftBox_ = eng::EditorLoader::createNode(kGiftBoxFile);
    giftTimeline_ = eng::EditorLoader::createTimeline(kGiftBoxFile);
    // Kept beyond the node's own use of it, as with the panel's timeline, and released in the
    // destructor.
    giftTimeline_->retain();
    giftBox_->runAction(giftTimeline_);
    giftBox_->setPosition(position + eng::Vec2{0, 10});
    // As a child of the root the box slides, shrinks and returns together with the panel.
    rootNode_->addChild(giftBox_, 2);
    // Rests on frame 27 until a level rise plays the opening animation.
    giftTimeline_->gotoFrameAndPause(27);
    if (eng::Node* light = giftBox_->getChildByTag(kGiftLight)) light->setVisible(false);
    // The reward's coin shows with its amount, which only a level rise writes.
    if (eng::Node* coin = giftBox_->getChildByTag(kGiftSide)) coin->setVisible(false);
    giftBox_->setScale(0.8f);
}

void xjqz_win_game_over::playAnimation(const std::string& name, bool onGiftBox) {
    // The name is recorded even when the timeline is missing and nothing plays.
    animationsPlayed_.push_back(name);
    if (eng::ActionTimeline* t = onGiftBox ? giftTimeline_ : rootTimeline_) t->play(name, false);
}

void xjqz_win_game_over::grantSolve(bool newly, int progress, bool finishedBefore) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // The balance shown counts up only as the animations land.
    coinsShown_ = gdc->localfunc_gdcGetCoin();
    limitShownCoins(coinsShown_);
    // A kill at any moment leaves the level unsolved and unpaid, or solved and paid in full: an
    // unsolved level pays again when solved, a solved one never does.
    gdc->localfunc_gdcSaveTogether([&] {
        if (newly) {
            gdc->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(gameId_, difficulty_, level_);
            gdc->localfunc_gdcAddExp(1);
        }
        // Compared after the experience has been added. The plan below depends on it, so moving
        // this line up would lose the level-up reward.
        const bool rose = gdc->getPlayerLevel() > shownLevel_;
        // Takes the progress and finish flag as they were before this solve, although the stored
        // progress may already have moved on.
        plan_ = planRewards(progress, level_, lastLevel_, finishedBefore, rose);
        if (plan_.newlySolved) passGrant_ = addGrant(kPassLevelCoins, "pass_level");
        if (rose)
            levelUpGrant_ = addGrant(
                levelUpReward(ExcelData::getInstance()->table<LOCALSTC_Exp>(), gdc->getPlayerLevel()),
                "expper");
        if (plan_.firstFinish) {
            // Stored in the same save as its coins, so the next visit finds the difficulty
            // finished and the bonus is not paid a second time.
            gdc->localfunc_gdcSetLevelFinishByGameIdAndLevelId(gameId_, difficulty_, true);
            firstFinishGrant_ = addGrant(kFirstFinishCoins, "reloadpass");
        }
        // A game that the player level opens is unlocked with the level that opened it; the
        // popup announces it once the bar has run.
        unlockedGame_ = gdc->localfunc_gdcCheckHasGameUnlcok();
    });
}

// Raises the stored balance at once and queues an entry for the part still owed to the screen and
// the report. The returned index stays valid because entries are only appended, so animations can
// hold it instead of a pointer into the growing vector.
int xjqz_win_game_over::addGrant(int coins, std::string reason) {
    xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddCoin(coins);
    grants_.push_back({coins, std::move(reason), false});
    return static_cast<int>(grants_.size()) - 1;
}

void xjqz_win_game_over::land(int index) {
    // A negative index or one past the list does nothing, so a caller need not know whether its
    // grant was made.
    if (index < 0 || static_cast<std::size_t>(index) >= grants_.size()) return;
    Grant& g = grants_[static_cast<std::size_t>(index)];
    // An animation's callback and landAll can both reach the same grant; the first one reports and
    // shows it, the second returns here.
    if (g.landed) return;
    g.landed = true;
    xjqz_bridge_ad::localfunc_onTalkingDataReward(g.coins, g.reason);
    coinsShown_ += g.coins;
    // The limit rises by exactly this grant, so coins of rewards still in the air stay out of the
    // displayed balance.
    limitShownCoins(coinsShown_);
    localfunc_showAddCoinAni(g.coins, true);
}

void xjqz_win_game_over::landAll() {
    for (std::size_t i = 0; i < grants_.size(); ++i) land(static_cast<int>(i));
    // Removes the limit once nothing is outstanding, so the display follows the real balance
    // again.
    limitShownCoins(std::nullopt);
}

void xjqz_win_game_over::newLevelStep() {
    // The bar runs alongside the coin label below, not after it. The key is the one used to stop
    // it.
    schedule([this](float dt) { localfunc_gameOverUpdateLoading(dt); }, "game_over_bar");
    const int index = passGrant_;
    if (topCoinWidget_) {
        auto* label = eng::ui::Text::create("+ " + std::to_string(kPassLevelCoins), fontName, 46);
        label->setColor(FrameColours::colour(8));
        label->setPosition(106, -30);
        topCoinWidget_->addChild(label, 5);
        const float h = topCoinWidget_->getContentSize().height;
        // The label waits 0.3 seconds, then rises and fades for 0.2, so the coins land half a
        // second after this step begins.
        label->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.3f),
            eng::Spawn::create(eng::MoveTo::create(0.2f, {106, h / 2}), eng::FadeOut::create(0.2f)),
            eng::CallFunc::create([this, label, index] {
                label->removeFromParent();
                land(index);
            })));
    } else {
        // With no widget to fly to, the grant lands immediately instead of waiting for the popup
        // to close.
        land(index);
    }
    // For the other routes the buttons are brought in elsewhere: levelUpSequence does it after the
    // reward has landed, and the first-finish view does it with its bonus.
    if (plan_.route == ButtonRoute::AfterNewLevel) localfunc_gameOverShowNextButton(0.5f);
}

// A replay has no bar to wait for, so the buttons come in through the panel's own timeline and the
// check for an opened game follows at once.
void xjqz_win_game_over::replayStep() {
    playAnimation(kAnimButtons, false);
    buttonsIn_ = true;
    localfunc_gameOverCheckUnlockGame();
}

// Called each frame while scheduled. The elapsed time is not used, so the bar advances by one step
// per call, whatever the frame rate.
void xjqz_win_game_over::localfunc_gameOverUpdateLoading(float) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const bool rose = gdc->getPlayerLevel() > shownLevel_;
    // The target depends on whether the level rose, because the stored percentage then belongs to
    // the new level and not to the bar on screen.
    const BarStep step = barStep(barPercent_, barTarget(rose, gdc->localfunc_gdcGetCurLevelPct()));
    barPercent_ = step.percent;
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(rootNode_->getChildByTagPath({kPanel, 602})))
        bar->setPercent(barPercent_);
    if (!step.done) return;
    // Stopped before the follow-up steps, so the level-up sequence and the unlock check run once
    // and not on each further frame.
    unschedule("game_over_bar");
    if (auto* t = dynamic_cast<eng::ui::Text*>(levelText_))
        t->setString(std::to_string(gdc->getPlayerLevel()));
    if (rose) levelUpSequence();
    localfunc_gameOverCheckUnlockGame();
}

void xjqz_win_game_over::levelUpSequence() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // The bar that ran to its end for the old level starts empty for the new one.
    barPercent_ = 0;
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(rootNode_->getChildByTagPath({kPanel, 602})))
        bar->setPercent(0);
    if (levelText_)
        levelText_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
    if (eng::Node* light = giftBox_->getChildByTag(kGiftLight)) {
        light->setVisible(true);
        light->runAction(turnForever());
    }
    playEffect("gmqz_sound10");
    playAnimation(kAnimOpenBox, true);

    // The same table and the same level as in grantSolve, so the number in the box equals the
    // coins already paid.
    const int reward = levelUpReward(ExcelData::getInstance()->table<LOCALSTC_Exp>(), gdc->getPlayerLevel());
    const int index = levelUpGrant_;
    eng::Node* text = giftBox_->getChildByTag(kGiftText);
    if (auto* t = dynamic_cast<eng::ui::Text*>(text)) {
        t->setFontName(boldFontName);
        t->setString(std::to_string(reward));
    }
    eng::Vec2 target;
    if (eng::Node* balance = coinLabel)
        target =
            giftBox_->convertToNodeSpace(balance->getParent()->convertToWorldSpace(balance->getPosition()));
    // A random 0 or 1 picks the side to which the flight bends.
    const float dx = sideOffset(eng::random().intIn(0, 1));
    const bool buttonsAfter = plan_.route == ButtonRoute::AfterLevelUp;
    // With no text to carry the callback, the landing and the buttons must happen here, or this
    // route would never show its buttons.
    if (!text) {
        land(index);
        if (buttonsAfter) localfunc_gameOverShowNextButton(0.01f);
        return;
    }
    const eng::Vec2 from = text->getPosition();
    // Half a second of waiting and half a second of flight, so the reward lands one second after
    // the box starts to open.
    text->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::BezierTo::create(0.5f, {from, from + eng::Vec2{dx, 200}, target}),
        eng::CallFunc::create([this, text, index, buttonsAfter] {
            land(index);
            if (buttonsAfter) localfunc_gameOverShowNextButton(0.01f);
            text->setVisible(false);
        })));
    if (eng::Node* side = giftBox_->getChildByTag(kGiftSide)) {
        side->setVisible(true);
        const eng::Vec2 p = side->getPosition();
        // The coin picture keeps its distance from the text all the way: with the text at (0, 0),
        // the picture at (-40, 0) and the target at (300, 500), it ends at (260, 500).
        side->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f),
            eng::BezierTo::create(0.5f, {p, p + eng::Vec2{dx, 200}, target + (p - from)}),
            eng::Hide::create()));
    }
}

void xjqz_win_game_over::localfunc_gameOverReloadPassView(eng::Node* passView) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const Nodes nodes{passView};
    nodes.setText({205}, boldFontName, gdc->localfunc_gdcGetText(18));
    nodes.setText({204}, boldFontName, gdc->localfunc_gdcGetText(30));
    if (auto* t = dynamic_cast<eng::ui::Text*>(nodes.node({204})))
        t->setTextColor({FrameColours::colour(220), 255});
    nodes.setText({211}, boldFontName, std::to_string(kFirstFinishCoins));
    // The message sits on a plate of the popup's panel colour where the native ad's panel would be,
    // so on a frame whose board reaches under it, it is not written over the board's dots and lines.
    if (passView->getParent() && !passView->getChildByName(kPassPlateName)) {
        // Made only for a view that sits in the tree and has no plate yet. The detached node that
        // init passes when the view is missing gets none.
        auto* plate = eng::ui::ImageView::create(kPassPlateFrame, eng::ui::TextureResType::PLIST);
        plate->setScale9Enabled(true);
        plate->ignoreContentAdaptWithSize(false);
        plate->setContentSize(kPassPlateSize);
        plate->setColor(FrameColours::colour(88));
        plate->setPosition(kPassPlateCentre);
        plate->setName(kPassPlateName);
        // Drawn at -1, behind the view's own badge and texts.
        passView->addChild(plate, -1);
    }

    const int index = firstFinishGrant_;
    // Runs on the popup and not on the view, so the bonus lands and the buttons come even when the
    // view is a detached node.
    runAction(eng::delayThenCall(0.5f, [this, index] {
        land(index);
        const eng::Size win = winSize();
        eng::Node* icon = topCoinWidget_ ? topCoinWidget_->getChildByTag(frame_tags::kCoinIcon) : nullptr;
        if (icon) localfunc_gameOverAddExpCoinAction(icon, {win.width / 2, win.height / 2});
        localfunc_gameOverShowNextButton(0.5f);
    }));

    if (eng::Node* t204 = passView->getChildByTag(204)) {
        t204->setPosition(gdc->getLanguageType() == 1 ? eng::Vec2{150, -140} : eng::Vec2{-49, -170});
        if (eng::Node* n213 = passView->getChildByTag(213)) {
            const eng::Rect box = t204->getBoundingBox();
            // Puts the coin 15 units right of the caption; this stands when the amount's node is
            // missing and the centring below is skipped.
            n213->setPosition(box.maxX() + n213->getBoundingBox().size.width / 2 + 15, t204->getPositionY());
            // The amount follows its coin, and caption, coin and amount are centred as one line, so
            // a long caption neither runs into the amount nor pushes it off the screen.
            if (eng::Node* n211 = passView->getChildByTag(211)) {
                constexpr float kGap = 15;
                const float w204 = box.size.width, w213 = n213->getBoundingBox().size.width,
                            w211 = n211->getBoundingBox().size.width;
                // Widths 300, 50 and 100 with two gaps of 15 make 480, so the line starts at -240
                // and the centres become -90, 100 and 190. The sums treat each position as the
                // middle of its node.
                const float left = -(w204 + kGap + w213 + kGap + w211) / 2;
                const float y = t204->getPositionY();
                t204->setPositionX(left + w204 / 2);
                n213->setPosition(left + w204 + kGap + w213 / 2, y);
                n211->setPosition(left + w204 + kGap + w213 + kGap + w211 / 2, y);
            }
        }
    }
    eng::Node* light = passView->getChildByTag(200);
    // Kept invisible until the badge appears half a second later and the light fades in with it.
    if (light) light->setOpacity(0);
    eng::Node* badge = passView->getChildByTag(199);
    // Both pointers may be null and are tested inside; the sound plays either way.
    runAction(eng::delayThenCall(0.5f, [badge, light] {
        playEffect("gmqz_sound43");
        if (badge) {
            badge->setVisible(true);
            badge->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.4f), eng::ScaleTo::create(0.1f, 1.0f)));
        }
        if (light) {
            light->runAction(eng::FadeIn::create(0.1f));
            light->runAction(turnForever());
        }
    }));
}

void xjqz_win_game_over::localfunc_gameOverReloadCustomView(eng::Node*) {
    // The ad's place is looked up again by its path from the root, so the view is not passed on.
    localfunc_gameOverCheckNativeAd();
}

void xjqz_win_game_over::localfunc_gameOverCheckNativeAd() {
    eng::Node* holder = rootNode_->getChildByTagPath({kCustomView, 25});
    // The holder is never drawn; it marks the place and size of the ad.
    if (holder) holder->setVisible(false);
    // A show still waiting from an earlier call is dropped, so one request at most is pending.
    stopActionByTag(kNativeAdActionTag);
    // The wait is as long as the panel's slide-in of 0.3 seconds, which keeps the ad off the
    // screen while the panel travels.
    eng::Action* show = eng::delayThenCall(0.3f, [this, holder] {
        // Measured once and then reused: when pressRestore calls again, the root is still growing
        // and moving, and a fresh measurement would catch it on the way.
        if (!adRectSet_ && holder) {
            const eng::Vec2 centre = holder->getParent()->convertToWorldSpace(holder->getPosition());
            const eng::Size size = holder->getBoundingBox().size;
            const eng::Size win = winSize();
            adRect_ = nativeAdRect(centre.x, centre.y, size.width, size.height, win.width, win.height);
            adRectSet_ = true;
        }
        // Tested when the delay ends, not when it starts, so clearing the flag in between still
        // stops the ad.
        if (nativeAdFlag_) {
            xjqz_bridge_ad::localfunc_showNativeAd({adRect_.x, adRect_.y, adRect_.width, adRect_.height});
            showAdStandIn(true);
        }
    });
    show->setTag(kNativeAdActionTag);
    runAction(show);
}

void xjqz_win_game_over::localfunc_gameOverCheckUnlockGame() {
    // Taken and cleared in one step, so a second call finds 0 and the game is announced once. 0
    // means that no game was opened.
    const int id = std::exchange(unlockedGame_, 0);
    if (id == 0) return;
    // Stays off from here on, so a pending show and the one requested by pressRestore both do
    // nothing.
    nativeAdFlag_ = false;
    xjqz_bridge_ad::localfunc_hideNativeAd();
    showAdStandIn(false);
    runAction(eng::delayThenCall(0.5f, [this, id] {
        const UnlockPopupBuilder& builder = unlockPopupBuilder();
        // A missing builder and a builder that returns null end the same way, with a log line and
        // no popup.
        if (eng::Node* popup = builder ? builder(id) : nullptr)
            addChild(popup, kUnlockPopupZ);
        else
            eng::logWarn("level complete: no unlock popup for game ", id);
    }));
}

void xjqz_win_game_over::localfunc_gameOverShowNextButton(float delay) {
    runAction(eng::delayThenCall(delay, [this] {
        buttonsIn_ = true;
        // The view-board button is not part of this entrance.
        for (int tag : {kReplay, kList, kNext}) {
            eng::Node* b = rootNode_->getChildByTagPath({kPanel, tag});
            if (!b) continue;
            b->setScale(0.1f);
            b->setOpacity(0);
            // The scale goes 0.1, 0.8, 1.05, a short hold, then 1.0, in 0.48 seconds altogether.
            // The opacity runs beside it and is full after 0.16.
            b->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.08f, 0.8f), eng::ScaleTo::create(0.08f, 1.05f),
                                      eng::DelayTime::create(0.08f), eng::ScaleTo::create(0.24f, 1.0f)));
            b->runAction(
                eng::Sequence::create(eng::FadeTo::create(0.08f, 153), eng::FadeTo::create(0.08f, 255)));
        }
    }));
}

void xjqz_win_game_over::localfunc_gameOverAddExpCoinAction(eng::Node* target, eng::Vec2 from) {
    if (!target || !target->getParent()) return;
    // The end point is in world space while the coins are children of the popup, so the flight is
    // right as long as the popup sits unscaled at the origin.
    const eng::Vec2 end = target->getParent()->convertToWorldSpace(target->getPosition());
    eng::Random& rnd = eng::random();
    // 25 coins in two groups: the first bends out to the left, the second to the right.
    const int groups[2] = {12, 13};
    for (int group = 0; group < 2; ++group) {
        const float side = group == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < groups[group]; ++i) {
            auto* coin = eng::ui::ImageView::create(frame_files::kCoinIcon);
            const float x =
                static_cast<float>(rnd.intIn(static_cast<int>(from.x) - 100, static_cast<int>(from.x) + 100));
            // Start heights spread 50 units to either side of the given point, and the x values
            // above spread 100.
            const float y = from.y - 50 + 100 * static_cast<float>(rnd.realIn(0, 1));
            coin->setPosition(x, y);
            coin->setRotation(static_cast<float>(rnd.intIn(-10, 10)));
            addChild(coin, 100);
            const eng::Vec2 start{x, y};
            const float a = static_cast<float>(rnd.intIn(200, 400));
            const float b = static_cast<float>(rnd.intIn(100, 300));
            const bool first = group == 0 && i == 0;
            coin->runAction(eng::Spawn::create(
                eng::ScaleTo::create(0.6f, 0.9f),
                eng::Sequence::create(
                    eng::EaseIn::create(eng::BezierTo::create(0.6f + 0.05f * static_cast<float>(i),
                                                              {start, start + eng::Vec2{side * a, b}, end}),
                                        1.2f),
                    eng::CallFunc::create([coin, target, first] {
                        // The icon is pulsed only when idle; overlapping pulses from close
                        // arrivals would fight over its scale.
                        if (target->getNumberOfRunningActions() == 0)
                            target->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 0.8f),
                                                                    eng::ScaleTo::create(0.05f, 1.0f)));
                        // One coin of the burst carries the sound, so it is heard once and not 25
                        // times.
                        if (first) playEffect(sounds::kCoinArrive);
                        coin->removeFromParent();
                    }))));
        }
    }
}

void xjqz_win_game_over::stopNativeAd() {
    // The pending show goes first, or it could bring the ad back after the hide. The flag is left
    // alone, so pressRestore can ask for the ad again.
    stopActionByTag(kNativeAdActionTag);
    xjqz_bridge_ad::localfunc_hideNativeAd();
    showAdStandIn(false);
}

void xjqz_win_game_over::clearNativeAdFlag() {
    // Unlike stopNativeAd this leaves the delayed action running, but that action finds the flag
    // off and shows nothing.
    nativeAdFlag_ = false;
    showAdStandIn(false);
}

void xjqz_win_game_over::showAdStandIn(bool on) {
    eng::Node* view = rootNode_ ? rootNode_->getChildByTag(kCustomView) : nullptr;
    if (!view) return;
    // Removed before a new one is added, so repeated calls leave one panel at most.
    if (eng::Node* old = view->getChildByName(AdPlaceholder::kName)) old->removeFromParent();
    eng::Node* holder = view->getChildByTag(25);
    // The panel appears only where the ad service reports that its ads are placeholders; in other
    // cases this call ends as a plain removal.
    if (!on || !holder || !xjqz_bridge_ad::localfunc_adsArePlaceholders()) return;
    eng::Node* panel = AdPlaceholder::create(holder->getBoundingBox().size, fontName);
    panel->setPosition(holder->getPosition());
    view->addChild(panel, holder->getLocalZOrder());
}

void xjqz_win_game_over::setPanelButtonsTouch(bool on) {
    for (int tag : {kNext, kReplay, kList, kBoard})
        if (auto* b = dynamic_cast<eng::ui::Button*>(rootNode_->getChildByTagPath({kPanel, tag})))
            b->setTouchEnabled(on);
}

void xjqz_win_game_over::pressNext() {
    if (pressed_) return;
    // Checked before pressed_ is set and before touch goes off, because a refusal must leave the
    // panel usable.
    if (!nextLevelOpens()) {
        // Refused: the popup stays as it was, nothing is granted, its other buttons still work.
        xjqz_game_data_ctrl::refusePuzzle();
        return;
    }
    pressed_ = true;
    setPanelButtonsTouch(false);
    // Settles the outstanding rewards while the popup still exists, instead of waiting for
    // animations that are about to be cut off.
    landAll();
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    stopNativeAd();
    xjqz_bridge_ad::localfunc_fetchNativeAd();
    localfunc_actionOut(rootNode_, false);
    // The popup stays alive until the way out has had its 0.4 seconds, because nextLevelDecision
    // removes it.
    runAction(eng::delayThenCall(0.4f, [this] { nextLevelDecision(); }));
}

// No check that the next level opens, as a replay goes back to the level just solved.
void xjqz_win_game_over::pressReplay() {
    if (pressed_) return;
    pressed_ = true;
    setPanelButtonsTouch(false);
    landAll();
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    stopNativeAd();
    xjqz_bridge_ad::localfunc_fetchNativeAd();
    localfunc_actionOut(rootNode_, false);
    runAction(eng::delayThenCall(0.4f, [this] {
        // The frame's game data is reset before nextLevelDecision has the level built again.
        if (xjqz_layer_root* f = frame()) f->localfunc_LayerRoot_resetGameData();
        nextLevelDecision(true);
    }));
}

void xjqz_win_game_over::pressDifficultyList() {
    if (pressed_) return;
    pressed_ = true;
    setPanelButtonsTouch(false);
    landAll();
    playEffect(sounds::kButton);
    stopNativeAd();
    // The scene change belongs to the frame, so the popup neither slides out nor removes itself
    // here.
    if (xjqz_layer_root* f = frame())
        f->localfunc_LayerRoot_showChangeSceneAni(true, xjqz_layer_root::ETYPEQZ_SCENE_DATA::Difficultys, 0,
                                                  false, "");
}

bool xjqz_win_game_over::nextLevelOpens() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const localstc_mode_info* entry = gdc->localfunc_gdcGetModeInfoByGameId(gameId_);
    // A missing entry or record counts as 0 difficulties and a missing entry as 0 levels, and
    // hasNextLevel decides from these.
    const int classic = entry && entry->record ? entry->record->classicDifficultyCount() : 0;
    const int count = entry ? entry->levelsOf(difficulty_) : 0;
    if (!hasNextLevel(difficulty_, level_, classic, count)) return true;  // the difficulty screen
    const xjqz_layer_root* f = frame();
    // Asks about the frame's own difficulty and level, not the ones this popup was created with.
    // Without a frame there is nothing to refuse.
    return !f || gdc->levelPlayable(gameId_, f->getDifficulty(), f->getLevel());
}

void xjqz_win_game_over::nextLevelDecision(bool replay) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const localstc_mode_info* entry = gdc->localfunc_gdcGetModeInfoByGameId(gameId_);
    const int classic = entry && entry->record ? entry->record->classicDifficultyCount() : 0;
    const int count = entry ? entry->levelsOf(difficulty_) : 0;
    xjqz_layer_root* f = frame();
    // A replay builds the solved level again, also the very last one of the game.
    if (replay || hasNextLevel(difficulty_, level_, classic, count)) {
        if (f) {
            f->localfunc_LayerRoot_refreshLevelString();
            f->localfunc_LayerRoot_nextLevelPrepare();
        }
    } else {
        const FrameScreens& screens = FrameScreens::current();
        if (eng::Scene* scene =
                screens.difficultys ? screens.difficultys(gameId_, difficulty_, true) : nullptr)
            eng::Director::instance().replaceScene(scene);
        else
            eng::logWarn("level complete: no difficulty screen is registered");
    }
    // Last on purpose: removal can destroy the popup, so no member may be touched after it.
    removeFromParent();
}

void xjqz_win_game_over::pressViewBoard() {
    if (pressed_) return;
    pressed_ = true;
    setPanelButtonsTouch(false);
    landAll();
    playEffect(sounds::kButton);
    stopNativeAd();
    if (backdrop) backdrop->runAction(eng::FadeTo::create(0.4f, 0));
    // Saved before the shrink below moves the root; pressRestore steers back to this point.
    rootPosition_ = rootNode_->getPosition();
    const eng::Size win = winSize();
    auto* gdc = xjqz_game_data_ctrl::getInstance();

    auto* cont = eng::ui::Button::create(kContinueFrame, "", kContinueFrame, eng::ui::TextureResType::PLIST);
    cont->setCascadeOpacityEnabled(true);
    ensureSize(cont, {300, 120});
    cont->setTouchEnabled(true);
    // Puts the button's upper edge 10 units above the bottom bar: with a bar of 200 and a height
    // of 120, the centre is at 150 and the edge at 210.
    const float y = bottomBarHeight - cont->getContentSize().height / 2 + 10;
    cont->setPosition(win.width / 2 + 86, y);
    auto* caption = eng::ui::Text::create(gdc->localfunc_gdcGetText(29), boldFontName, 72);
    // In the middle of the pill, shrunk to keep clear of its rounded ends in either language.
    caption->setPosition(cont->getContentSize().width / 2, cont->getContentSize().height / 2);
    FrameWidgets::shrinkToFit(caption, cont->getContentSize().width - kCaptionInset);
    cont->addChild(caption);
    cont->addClickEventListener([this](eng::Ref*) { pressContinue(); });
    addChild(cont);
    // Kept together with restoreButton_ as the sign that the board view is open; pressContinue and
    // pressRestore do nothing once either is null.
    continueButton_ = cont;

    auto* restore = eng::ui::Button::create(kRestoreFrame, "", "", eng::ui::TextureResType::PLIST);
    ensureSize(restore, {150, 150});
    restore->setTouchEnabled(true);
    restore->setPosition(win.width / 2 - 286, y);
    restore->addClickEventListener([this](eng::Ref*) { pressRestore(); });
    addChild(restore, 3);
    restoreButton_ = restore;

    restore->setOpacity(0);
    restore->runAction(eng::Sequence::create(eng::FadeIn::create(0.2f), eng::ScaleTo::create(0.2f, 1.2f),
                                             eng::ScaleTo::create(0.15f, 0.8f),
                                             eng::ScaleTo::create(0.1f, 1.0f)));
    cont->setOpacity(0);
    cont->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeIn::create(0.3f)));
    // The panel swells a little and rises, then shrinks into the restore button's position, which
    // must therefore be set by now.
    eng::Action* shrink = rootNode_->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.08f), eng::MoveBy::create(0.2f, {0, 80})),
        eng::Spawn::create(eng::ScaleTo::create(0.3f, 0), eng::MoveTo::create(0.3f, restore->getPosition())),
        // Shrunk to nothing it must not take the taps meant for the board or the continue button.
        eng::Hide::create()));
    // The tag lets pressRestore stop the shrink when it is pressed before the half second is over.
    shrink->setTag(kBoardActionTag);
}

void xjqz_win_game_over::pressContinue() {
    if (!continueButton_ || !restoreButton_) return;
    if (!nextLevelOpens()) {
        // As next: the board stays shown with both buttons, nothing is built.
        xjqz_game_data_ctrl::refusePuzzle();
        return;
    }
    // Both go off after the refusal check, so a refused press leaves them working.
    continueButton_->setTouchEnabled(false);
    restoreButton_->setTouchEnabled(false);
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    // The rewards need no landing here, since pressViewBoard settled them before it created this
    // button.
    if (xjqz_layer_root* f = frame()) {
        f->localfunc_LayerRoot_refreshLevelString();
        f->localfunc_LayerRoot_pushNewLevelDataAction();
    }
    removeFromParent();
}

void xjqz_win_game_over::pressRestore() {
    if (!continueButton_ || !restoreButton_) return;
    eng::ui::Button* cont = continueButton_;
    eng::ui::Button* restore = restoreButton_;
    cont->setTouchEnabled(false);
    restore->setTouchEnabled(false);
    // Cleared at once although both buttons fade for a moment longer, so a late press on either
    // one finds null and returns.
    continueButton_ = nullptr;
    restoreButton_ = nullptr;
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    // Asks for the ad again after pressViewBoard hid it, unless an opened game has switched it off
    // for good.
    localfunc_gameOverCheckNativeAd();
    if (backdrop) backdrop->runAction(eng::FadeTo::create(0.4f, 102));
    // Stopped first, or the rest of the shrink would work against the growth and hide the panel at
    // its end.
    rootNode_->stopActionByTag(kBoardActionTag);
    // Undoes the Hide that ended a completed shrink; growing alone would leave the panel unseen.
    rootNode_->setVisible(true);
    rootNode_->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.3f, 1.08f),
                           eng::MoveTo::create(0.3f, rootPosition_ + eng::Vec2{0, 80})),
        eng::Spawn::create(eng::ScaleTo::create(0.15f, 1.0f), eng::MoveTo::create(0.15f, rootPosition_)),
        eng::CallFunc::create([this] {
            // Released only when the panel is back in place after 0.45 seconds, so a press on the
            // moving panel cannot start a second action.
            pressed_ = false;
            setPanelButtonsTouch(true);
        })));
    // The buttons remove themselves when their fades end, so the popup holds no leftovers when the
    // board is viewed again.
    restore->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.2f, 1.2f),
        eng::Spawn::create(eng::FadeOut::create(0.2f), eng::ScaleTo::create(0.2f, 0.1f)),
        eng::RemoveSelf::create()));
    cont->runAction(eng::Sequence::create(eng::FadeOut::create(0.35f), eng::RemoveSelf::create()));
}
