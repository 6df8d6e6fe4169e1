/*
 * Lays out the row of round buttons at the foot of a screen and keeps its video and hint parts
 * current. build() creates the bar and four buttons and returns them with the position left for
 * the hint; State then works on the nodes held in f_. Two keyed one-second schedules on owner_
 * drive the changes, one polling for a ready video and one following the hint sale, and each is
 * unscheduled once its work is over. Their callbacks capture the State, so it must outlive them.
 */
#include "frame/bottom_bar.h"

#include "core/game_data_ctrl.h"
#include "core/settings_keys.h"
#include "core/z_x_event.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "frame/ad_placeholder.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_rules.h"
#include "frame/frame_widgets.h"
#include "services/bridge_ad.h"

namespace BottomBar {

namespace {

constexpr float kRowOffset = 68;
// Centre x of each place in the row: the first four are the round buttons, the fifth is returned
// as hintX.
constexpr std::array<float, 5> kRowNarrow{144, 328, 513, 698, 913};
constexpr std::array<float, 5> kRowWide{268, 500, 733, 965, 1230};
constexpr eng::Size kRoundButtonSize{150, 150};
constexpr int kCaptionText = 46;
constexpr int kHintCaptionText = 51;
// Schedule keys: the same key must be used to start and to stop a timer.
constexpr const char* kCheckHintKey = "frame_check_hint_second";
constexpr const char* kCheckVideoKey = "frame_check_video";

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

}  // namespace

// The clicks follow the button order home, pause, video, reset; index 2 is treated as the video
// button further down.
Row build(eng::Node* parent, float height, const std::string& fontName, const std::string& boldFontName,
          const std::array<eng::ui::Widget::ClickCallback, kRoundButtons>& clicks) {
    xjqz_game_data_ctrl* gdc = xjqz_game_data_ctrl::getInstance();
    const eng::Size win = eng::Director::instance().getWinSize();
    Row result;
    result.bar = FrameWidgets::container({win.width, height});
    parent->addChild(result.bar, frame_z::kBottomBar);
    auto* caption = FrameWidgets::label(gdc->localfunc_gdcGetText(kCaptionText), fontName, 50);
    caption->setPosition(win.width / 2, 70);
    caption->setTextColor({FrameColours::colour(28), 255});
    result.bar->addChild(caption);
    AdPlaceholder::addBannerStandIn(result.bar, caption, fontName);

    const auto& row = gdc->getDeviceClass() == 3 ? kRowWide : kRowNarrow;
    // A bar 300 high puts the button centres at 232. The buttons are children of parent, not of
    // the bar, and the value fits both because the bar is given no position of its own.
    result.y = height - kRowOffset;
    result.hintX = row[4];
    const std::array<const char*, kRoundButtons> icons{frame_files::kHomeIcon, frame_files::kPauseIcon,
                                                       frame_files::kVideoReadyIcon, frame_files::kResetIcon};
    for (std::size_t i = 0; i < kRoundButtons; ++i) {
        auto* b = FrameWidgets::button(frame_files::kRoundButton, kRoundButtonSize);
        FrameWidgets::tintOwnImages(b, FrameColours::colour(48));
        b->setCascadeOpacityEnabled(true);
        b->setTouchEnabled(true);
        b->setPosition(row[i], result.y);
        b->addClickEventListener(clicks[i]);
        auto* icon = FrameWidgets::image(icons[i], eng::ui::TextureResType::PLIST, {80, 80});
        icon->setPosition(kRoundButtonSize.width / 2, kRoundButtonSize.height / 2);
        // The tag 1 is how showVideoIcon() finds this icon again to swap its texture.
        b->addChild(icon, 1, 1);
        parent->addChild(b, frame_z::kControls);
        result.buttons[i] = b;
    }

    eng::ui::Button* video = result.buttons[2];
    auto* ad = FrameWidgets::label("AD", boldFontName, 18);
    ad->setOpacity(204);  // small text: 80 % white still reads on the button
    ad->setPosition(video->getBoundingBox().size.width / 2, 20);
    video->addChild(ad, 1);
    // The key defaults to 1, so the mark appears until a 0 is stored, and only while the network
    // is available.
    if (xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kFirstWatchVideo, 1) != 0 &&
        xjqz_z_x_event_helper::getInstance()->networkAvailable) {
        auto* mark =
            FrameWidgets::image(frame_files::kFirstVideoMark, eng::ui::TextureResType::PLIST, {56, 56});
        mark->setPosition(kRoundButtonSize.width / 2, kRoundButtonSize.height / 2);
        video->addChild(mark, 3, frame_tags::kFirstVideoMarkName);
    }
    return result;
}

// Returns the number label, not the badge; callers reach the badge itself as the label's parent in
// order to show or hide it.
eng::Label* addVideoBadge(eng::ui::Button* video, int left, const std::string& fontName) {
    auto* badge = FrameWidgets::image(frame_files::kVideoBadge, eng::ui::TextureResType::PLIST, {60, 60});
    badge->setCascadeOpacityEnabled(true);
    badge->setPosition(115, 115);
    FrameWidgets::tintOwnImages(badge, {247, 59, 141});
    video->addChild(badge, 2);
    auto* label = FrameWidgets::label(std::to_string(left), fontName, 40);
    label->setPosition(30, 30);
    badge->addChild(label);
    return label;
}

// ---- State -----------------------------------------------------------------------------------

void State::startVideoBadge(const std::string& fontName) {
    const int count = gdc()->getDailyWatchVideoCount();
    // With the daily limit used up no badge is made, so videoCountLabel is not set here and no
    // polling starts.
    if (count >= frame_rules::kDailyVideoLimit) {
        videoIcon_(false);
        return;
    }
    f_.videoCountLabel = addVideoBadge(f_.videoButton, frame_rules::kDailyVideoLimit - count, fontName);
    // The badge is built even when no video is ready and is only hidden, so that pollVideo() can
    // reveal it later.
    if (!xjqz_bridge_ad::localfunc_isVideoReady()) {
        f_.videoCountLabel->getParent()->setVisible(false);
        videoIcon_(false);
        owner_.schedule([this](float) { pollVideo(); }, 1.0f, kCheckVideoKey);
    }
}

void State::refreshVideoBadge() {
    // No label means startVideoBadge() made no badge, so there is no number to update.
    if (!f_.videoCountLabel) return;
    const int count = gdc()->getDailyWatchVideoCount();
    if (count >= frame_rules::kDailyVideoLimit) {
        if (eng::Node* badge = f_.videoCountLabel->getParent()) badge->setVisible(false);
        videoIcon_(false);
        owner_.unschedule(kCheckVideoKey);
        return;
    }
    // Shows the videos left, not those watched: three short of the limit reads 3.
    f_.videoCountLabel->setString(std::to_string(frame_rules::kDailyVideoLimit - count));
}

// Runs once a second from startVideoBadge(). frame_rules::videoBadge() decides from the count and
// readiness whether the badge shows, which icon is used and whether to go on, so the rule itself
// is changed there.
void State::pollVideo() {
    const auto badge =
        frame_rules::videoBadge(gdc()->getDailyWatchVideoCount(), xjqz_bridge_ad::localfunc_isVideoReady());
    if (f_.videoCountLabel && f_.videoCountLabel->getParent())
        f_.videoCountLabel->getParent()->setVisible(badge.badgeVisible);
    videoIcon_(badge.readyIcon);
    if (!badge.keepPolling) owner_.unschedule(kCheckVideoKey);
}

void State::showVideoIcon(bool ready) {
    if (!f_.videoButton) return;
    if (auto* icon = f_.videoButton->getChildByTag<eng::ui::ImageView>(1))
        icon->loadTexture(ready ? frame_files::kVideoReadyIcon : frame_files::kVideoNotReadyIcon,
                          eng::ui::TextureResType::PLIST);
}

void State::buildHint(float x, float y, const std::string& fontName, const std::string& boldFontName,
                      eng::ui::Widget::ClickCallback click) {
    f_.hintNode = eng::EditorLoader::createNode(frame_files::kHintNode);
    // hintButton is not assigned on this path; setHintState() and checkHintSale() both return
    // early when it is null.
    if (!f_.hintNode) {
        eng::logWarn("frame: no hint node, the screen has no hint button");
        return;
    }
    f_.hintTimeline = eng::EditorLoader::createTimeline(frame_files::kHintNode);
    f_.hintNode->runAction(f_.hintTimeline);
    f_.hintNode->setPosition(x, y);
    owner_.addChild(f_.hintNode, frame_z::kControls);

    // The replay captures a bare pointer, so it relies on hintNode, which runs both actions,
    // keeping the timeline alive.
    eng::ActionTimeline* timeline = f_.hintTimeline;
    auto* replay = eng::RepeatForever::create(
        eng::delayThenCall(10, [timeline] { timeline->gotoFrameAndPlay(0, false); }));
    // The tag lets setHintState() stop this loop without touching the timeline or the cost refresh
    // on the same node.
    replay->setTag(frame_tags::kHintReplay);
    f_.hintNode->runAction(replay);
    // Rereads the hint cost each second, so a price change reaches the coin label without a call
    // from outside. The button is looked up on each pass, as this action starts before it has been
    // found.
    auto* refresh = eng::RepeatForever::create(eng::delayThenCall(1, [this] {
        if (!f_.hintButton) return;
        if (auto* coin = f_.hintButton->getChildByName<eng::Label>(frame_tags::kCoinName))
            coin->setString(std::to_string(gdc()->localfunc_gdcGetHintCost()));
    }));
    refresh->setTag(frame_tags::kHintCostRefresh);
    f_.hintNode->runAction(refresh);

    eng::ui::Button* hint = f_.hintButton = f_.hintNode->getChildByTag<eng::ui::Button>(207);
    // The node stays on screen with both repeating actions running, but it gets no click handler
    // and no sale timer.
    if (!hint) {
        eng::logWarn("frame: the hint node has no button 207");
        return;
    }
    hint->setTouchEnabled(true);
    hint->addClickEventListener(std::move(click));
    if (eng::Node* cost = hint->getChildByTag(211)) {
        auto* coin = FrameWidgets::label(std::to_string(gdc()->localfunc_gdcGetHintCost()), fontName, 35);
        // The editor's cost node serves only as a position marker: a label of the frame's own font
        // takes its place and the original is hidden.
        coin->setPosition(cost->getPosition());
        coin->setTextColor({{255, 239, 138}, 255});
        coin->setName(frame_tags::kCoinName);
        hint->addChild(coin);
        cost->setVisible(false);
    }
    if (eng::Node* caption = hint->getChildByTag(210)) {
        const std::string text = gdc()->localfunc_gdcGetText(kHintCaptionText);
        // The caption may be another node type; only a Text gets the string, while the replacement
        // label below is made either way.
        if (auto* editorText = dynamic_cast<eng::ui::Text*>(caption)) {
            editorText->setFontName(boldFontName);
            editorText->setString(text);
        }
        auto* label = FrameWidgets::label(text, boldFontName, 40);
        label->setPosition(caption->getPosition());
        hint->addChild(label);
        caption->setVisible(false);
    }
    startHintSaleTimer();
}

void State::startHintSaleTimer() {
    owner_.schedule([this](float) { checkHintSale(); }, 1.0f, kCheckHintKey);
    // The schedule first fires after a second, so this direct call keeps the sale nodes from
    // showing a stale state until then. It must follow the schedule: with no sale running it
    // unschedules the key at once.
    checkHintSale();
}

void State::checkHintSale() {
    eng::ui::Button* hint = f_.hintButton;
    if (!hint) return;
    eng::Node* timer = hint->getChildByTag(96);
    eng::Node* badge = hint->getChildByTag(95);
    const int s = gdc()->localfunc_gdcIsHintInSale();
    // A negative value means no sale: the timer and badge are hidden and the check ends. It is not
    // restarted from here, so a later sale needs startHintSaleTimer() again. Zero still counts as
    // a running sale.
    if (s < 0) {
        if (timer) timer->setVisible(false);
        if (badge) badge->setVisible(false);
        if (auto* cost = hint->getChildByTag<eng::ui::Text>(211))
            cost->setString(std::to_string(gdc()->localfunc_gdcGetHintCost()));
        owner_.unschedule(kCheckHintKey);
        return;
    }
    if (timer) timer->setVisible(true);
    if (badge) badge->setVisible(true);
    if (auto* text = dynamic_cast<eng::ui::Text*>(timer)) text->setString(frame_rules::saleTimerText(s));
}

// Switches touch, image, highlight and coin colour together, so the button looks the way it
// behaves.
void State::setHintState(bool on) {
    eng::ui::Button* hint = f_.hintButton;
    if (!hint) return;
    hint->setTouchEnabled(on);
    // Stopped in both directions: switching off ends the replay, and switching on twice does not
    // stack two loops.
    if (f_.hintNode) f_.hintNode->stopActionByTag(frame_tags::kHintReplay);
    auto* coin = hint->getChildByName<eng::Label>(frame_tags::kCoinName);
    eng::Node* highlight = hint->getChildByTag(209);
    if (on) {
        FrameWidgets::setNormalImage(hint, frame_files::kHintOn);
        if (highlight) {
            highlight->setScale(1);
            highlight->setVisible(true);
        }
        if (coin) coin->setTextColor({{255, 239, 138}, 255});
        if (f_.hintNode && f_.hintTimeline) {
            eng::ActionTimeline* timeline = f_.hintTimeline;
            auto* replay = eng::RepeatForever::create(
                eng::delayThenCall(15, [timeline] { timeline->gotoFrameAndPlay(0, false); }));
            replay->setTag(frame_tags::kHintReplay);
            f_.hintNode->runAction(replay);
        }
    } else {
        FrameWidgets::setNormalImage(hint, frame_files::kHintOff);
        if (highlight) highlight->setVisible(false);
        if (coin) coin->setTextColor({eng::Color3B::WHITE, 255});
    }
}

void State::openVideoInfo(const std::string& fontName, const std::string& boldFontName,
                          std::function<void()> showVideo) {
    VideoInfoPopup::open(&owner_, f_.videoInfo, frame_z::kTransition, true, fontName, boldFontName,
                         std::move(showVideo));
}

void State::openVideoReward(int coins, const std::string& fontName, const std::string& boldFontName,
                            std::function<void(int coins)> granted) {
    VideoRewardPopup::open(&owner_, f_.videoReward, coins, fontName, boldFontName, std::move(granted));
}

}  // namespace BottomBar
