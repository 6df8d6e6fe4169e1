/*
 * Shows a support chat as a table of messages above an edit box, and keeps the message list, the
 * running requests and the table in step. init copies the stored messages from the analytics
 * client, puts a welcome message in front and scrolls to the end. Return in the edit box files the
 * text in sending_ under a new id, blocks the screen and submits it from a worker. The answer
 * arrives as an event with that id; on success the text moves to messages_ and to the client's own
 * list. Row sizes and row contents are worked out separately from the same wrapping rule, so the
 * two must change together.
 */
#include "menus/layer_feedback.h"

#include <thread>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/background_work.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/message_box.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "menus/feedback_rules.h"
#include "menus/home_bar_rules.h"
#include "menus/layer_home.h"
#include "menus/page_widgets.h"
#include "services/bridge_ad.h"
#include "services/z_x_analytics.h"

namespace {

constexpr const char* kSheet = "Game_PngPlist/hmqz_fb.plist";
constexpr std::string_view kFeedbackTime = "XJ_FEEDBACK_TIME";
constexpr const char* kBoxFrame = "hmqz_fb01.png";
constexpr const char* kBubbleFrame = "hmqz_fb02.png";
constexpr const char* kTailFrame = "hmqz_fb03.png";
constexpr const char* kOwnAvatar = "hmqz_fb04.png";
constexpr const char* kSupportAvatar = "hmqz_fb05.png";
constexpr const char* kBackIcon = "hmqz_gbl11.png";
constexpr const char* kMessageFont = "Arial";
constexpr float kMessageSize = 45;
constexpr int kTitleText = 6;
constexpr int kPlaceholderText = 506;
constexpr int kOwnName = 504;
constexpr int kSupportName = 508;
constexpr eng::Color3B kGrey{96, 113, 113};
// Deep enough that the white text on them reads.
constexpr eng::Color3B kOwnBubble{40, 135, 95};
constexpr eng::Color3B kSupportBubble{130, 100, 180};

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

// Holds the starter set by setWorkerStarter for as long as the program runs. While it is empty,
// editBoxReturn falls back to a detached thread.
xjqz_layer_feedback::WorkerStarter& workerStarter() {
    static xjqz_layer_feedback::WorkerStarter starter;
    return starter;
}

int nowSeconds() {
    return static_cast<int>(eng::clock().nowSeconds());
}

}  // namespace

// The table and the edit box hold plain pointers to this screen, so they are cleared before it
// goes and cannot call back into a destroyed object. Either is still null when init returned
// early.
xjqz_layer_feedback::~xjqz_layer_feedback() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->delegate = nullptr;
    }
    if (editBox_) editBox_->setDelegate(nullptr);
}

eng::Scene* xjqz_layer_feedback::localfunc_scene() {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new xjqz_layer_feedback();
    // From here the scene's reference keeps the layer alive. If init fails nobody takes one, and
    // the autorelease pool frees the layer.
    layer->autorelease();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool xjqz_layer_feedback::init() {
    if (!xjqz_win_root::init()) return false;
    auto* data = gdc();
    data->localfunc_gdcAddRefOfPlist(kSheet);
    localfunc_addKJandler(std::string(events::kFeedbackOk), 0);
    localfunc_addKJandler(std::string(events::kFeedbackFail), 0);
    const int deviceClass = data->getDeviceClass();
    const eng::Size win = eng::Director::instance().getWinSize();
    setContentSize(win);
    // Set before the table and the edit box are placed, because both are positioned from it.
    bottomBarHeight = deviceClass == 2 ? 311 : 211;
    const float reserve = deviceClass == 2 ? 300 : 230;

    localfunc_layerFeedbackCreate();
    localfunc_addBottomButton();
    if (bottomBar) {
        FrameWidgets::setBackground(bottomBar, FrameColours::colour(268));
        bottomBar->removeChildByTag(1);
    }

    // Lies above the table (1) and the edit box (5), so once its touches are switched on during a
    // send it takes the ones meant for them.
    overlay_ = FrameWidgets::container(win);
    addChild(overlay_, 20);

    // Must be known before reloadData, since measuring a row reads it.
    wrapWidth_ = deviceClass == 3 ? 600 : 500;
    // In a window 1920 high with device class 1 the table is 1920 - 230 - 211 - 210 = 1269 high.
    // It starts at y 421 and ends at 1690, which leaves the reserve of 230 free at the top.
    table_ = xjqz_TableViewEx::create(this, {win.width, win.height - reserve - bottomBarHeight - 210});
    table_->delegate = this;
    table_->setPosition(0, bottomBarHeight + 210);
    table_->setVerticalFillOrder(eng::ui::TableView::VerticalFillOrder::TOP_DOWN);
    addChild(table_, 1);

    // Keep this call in init, on the main thread: the worker started by editBoxReturn counts on
    // the client having been reached here first.
    messages_ = xjqz_z_x_analytics::getInstance()->localfunc_copyFeedbacks();
    int welcomeTime = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(kFeedbackTime, 0);
    // Zero means no welcome time is stored yet. The time of the first visit is saved, so the
    // welcome message keeps its date on later ones.
    if (welcomeTime == 0) {
        welcomeTime = nowSeconds();
        xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(kFeedbackTime, welcomeTime);
    }
    // Type 1 puts the message on support's side. It goes into this screen's copy only, not to the
    // client's list. Inserting at the front is possible here because rowHeights_, which goes by
    // index, is still empty.
    messages_.insert(messages_.begin(),
                     localstc_z_x_feedback{data->localfunc_gdcGetText(kWelcomeText), welcomeTime, 1});
    table_->reloadData();
    scrollToEnd();

    // With its anchor at half height the box reaches from 87.5 to 192.5 above the bottom bar,
    // while the table starts at 210.
    editBox_ = eng::ui::EditBox::create({win.width - 60, 105}, kBoxFrame, eng::ui::TextureResType::PLIST);
    editBox_->setAnchorPoint({0, 0.5f});
    // Below the thread rather than over its last row.
    editBox_->setPosition(30, bottomBarHeight + 140);
    const eng::Color3B ink = FrameColours::colour(264);
    editBox_->setFont(kMessageFont, 40);
    editBox_->setFontColor({ink, 255});
    editBox_->setPlaceholderFont(kMessageFont, 40);
    editBox_->setPlaceholderFontColor({ink, 255});
    editBox_->setPlaceHolder(data->localfunc_gdcGetText(kPlaceholderText));
    editBox_->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    editBox_->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    editBox_->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    editBox_->setDelegate(this);
    addChild(editBox_, 5);
    return true;
}

// Makes the bar first, because the back button is its child and is placed from topBarHeight.
void xjqz_layer_feedback::localfunc_layerFeedbackCreate() {
    eng::ui::Layout* bar =
        PageWidgets::titleBar(this, 2, topBarHeight, themeColour1, themeColour2, kTitleText, boldFontName, 80)
            .bar;
    topBar = bar;

    // The screen is entered from the statistics page and goes back there.
    backButton_ = PageWidgets::roundButton(kBackIcon, FrameColours::colour(36));
    backButton_->setScale(0.75f);
    backButton_->setPosition(90, PageWidgets::barMiddle(topBarHeight));
    backButton_->addClickEventListener([this](eng::Ref*) { back(); });
    bar->addChild(backButton_, 1);
}

void xjqz_layer_feedback::back() {
    // A second tap before the scene changes would build another home screen. The flag is not
    // reset, as this screen is on its way out.
    if (leaving_) return;
    leaving_ = true;
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(sounds::kClose, false);
    eng::Scene* scene = xjqz_layer_home::localfunc_scene(0, false);
    // Looks up the home layer in the new scene and hands it its own statistics tab, as a tap on
    // that tab would. If the home layer failed to initialise, the scene has no such child and the
    // loop does nothing.
    for (eng::Node* child : scene->getChildren())
        if (auto* home = dynamic_cast<xjqz_layer_home*>(child))
            home->localfunc_layerHomeButtonClicked(home->getChildByTag(home_bar_rules::kStatsTab));
    eng::Director::instance().replaceScene(scene);
}

// Measures with a throwaway label that is never shown. Text, font, size and wrapping must match
// tableCellAtIndex, or the bubble will not fit its row.
eng::Size xjqz_layer_feedback::textSize(const std::string& text) const {
    eng::Label* label =
        eng::Label::createWithSystemFont(feedback_rules::shownText(text), kMessageFont, kMessageSize);
    const float oneLine = label->getContentSize().width;
    // Short text keeps its natural width and longer text wraps. At a wrap width of 500, a line of
    // 320 stays 320, while one of 900 becomes a block 500 wide whose height follows the text.
    if (oneLine == 0 || oneLine >= wrapWidth_) label->setDimensions(wrapWidth_, 0);
    return label->getContentSize();
}

std::size_t xjqz_layer_feedback::numberOfCellsInTableView(eng::ui::TableView*) {
    return messages_.size();
}

eng::Size xjqz_layer_feedback::tableCellSizeForIndex(eng::ui::TableView*, std::size_t idx) {
    if (idx >= messages_.size()) return {0, 0};
    const float width = eng::Director::instance().getWinSize().width;
    // Measures from the first message without a height, so after a send only the new one is
    // measured. Changing, inserting or removing an earlier message later would leave the heights
    // attached to the wrong rows.
    while (rowHeights_.size() < messages_.size())
        rowHeights_.push_back(feedback_rules::rowHeight(textSize(messages_[rowHeights_.size()].text).height));
    return {width, rowHeights_[idx]};
}

void xjqz_layer_feedback::tableCellTouchedEx(xjqz_TableViewEx*, eng::ui::TableViewCell*, eng::Vec2) {}

eng::ui::TableViewCell* xjqz_layer_feedback::tableCellAtIndex(eng::ui::TableView* table, std::size_t idx) {
    eng::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::ui::TableViewCell::create();
    // A reused cell still carries the nodes of the message it showed before, so the row is rebuilt
    // from nothing.
    cell->removeAllChildren();
    if (idx >= messages_.size()) return cell;
    auto* data = gdc();
    const localstc_z_x_feedback& m = messages_[idx];
    // Type 0 is the player's own message, as set in localfunc_onKJEvent. Other values, such as the
    // welcome message's 1, are shown as support's.
    const bool own = m.type == 0;
    const float width = eng::Director::instance().getWinSize().width;

    eng::Label* text =
        eng::Label::createWithSystemFont(feedback_rules::shownText(m.text), kMessageFont, kMessageSize);
    text->setTextColor({255, 255, 255, 255});
    text->setAlignment(eng::TextHAlign::Left, eng::TextVAlign::Top);
    const float oneLine = text->getContentSize().width;
    if (oneLine == 0 || oneLine >= wrapWidth_) text->setDimensions(wrapWidth_, 0);
    const eng::Size s = text->getContentSize();
    // Heights count from the bottom of the cell, so the parts are placed downwards from h, which
    // has to equal the height given by tableCellSizeForIndex.
    const float h = feedback_rules::rowHeight(s.height);

    auto* avatar = eng::Sprite::createWithSpriteFrameName(own ? kOwnAvatar : kSupportAvatar);
    const float avatarY = h - avatar->getContentSize().height / 2 - 5;
    avatar->setPosition(own ? width - 111 : 111, avatarY);
    cell->addChild(avatar);

    auto* bubble = eng::ui::Scale9Sprite::create(kBubbleFrame, eng::ui::TextureResType::PLIST);
    bubble->setScale9Enabled(true);
    // Leaves 25 around the text: a text of 320 by 54 gets a bubble of 370 by 104 and is centred at
    // (185, 52).
    bubble->setContentSize({s.width + 50, s.height + 50});
    // Anchored at its outer top corner, so the bubble grows down and towards the middle of the
    // screen while its edge stays 210 from the side.
    bubble->setAnchorPoint({own ? 1.f : 0.f, 1});
    bubble->setPosition(own ? width - 210 : 210, h - 50);
    bubble->setColor(own ? kOwnBubble : kSupportBubble);
    cell->addChild(bubble);
    text->setPosition((s.width + 50) / 2, (s.height + 50) / 2);
    bubble->addChild(text);

    auto* tail = eng::Sprite::createWithSpriteFrameName(kTailFrame);
    tail->setAnchorPoint({0, 0.5f});
    tail->setColor(own ? kOwnBubble : kSupportBubble);
    const float tailW = tail->getContentSize().width;
    if (own) {
        tail->setFlippedX(true);
        tail->setPosition(bubble->getPositionX() + tailW - 2, avatarY - 44);
    } else {
        // The tail reaches 2 under the bubble so that no gap shows. With a tail 30 wide it runs
        // from 182 to 212, and the bubble starts at 210.
        tail->setPosition(bubble->getPositionX() - tailW + 2, avatarY - 44);
    }
    cell->addChild(tail);

    eng::Label* date =
        eng::Label::createWithSystemFont(feedback_rules::dateText(m.time, eng::clock()), kMessageFont, 30);
    date->setColor(kGrey);
    date->setAnchorPoint({own ? 1.f : 0.f, 0.5f});
    // Takes the bubble's outer edge and sits 20 above its top, in the 50 left free at the top of
    // the row.
    date->setPosition(bubble->getPosition() + eng::Vec2{0, 20});
    cell->addChild(date);

    eng::Label* name = eng::Label::createWithSystemFont(
        data->localfunc_gdcGetText(own ? kOwnName : kSupportName), kMessageFont, 30);
    name->setColor(kGrey);
    name->setPosition(avatar->getPosition() - eng::Vec2{0, 100});
    cell->addChild(name);
    return cell;
}

// Call after reloadData, since the offsets it reads depend on the rows now in the table.
void xjqz_layer_feedback::scrollToEnd() {
    if (!table_) return;
    const float y = feedback_rules::endOffset(table_->minContainerOffset().y, table_->maxContainerOffset().y);
    table_->setContentOffset({0, y}, false);
}

void xjqz_layer_feedback::editBoxReturn(eng::ui::EditBox* box) {
    // Empty text is ignored, and so is a return while an answer is awaited. So sending_ holds at
    // most one message at a time, though it is a map.
    if (!box || box->getText().empty() || isSending()) return;
    const std::string text = box->getText();
    const std::string id = feedback_rules::nextRequestId();
    // Filed before the worker starts, so that even a very quick answer finds its entry.
    sending_[id] = text;
    localfunc_layerFeedbackShowLoading();
    // The client exists already (made on this thread by init), so the worker only uses it.
    // Counted until the answer is on its way to the main thread, so a scripted run replays the same.
    eng::BackgroundWork::begin();
    // Captures copies and not this, because the screen may be gone before the request ends. The
    // submit function is static for the same reason.
    std::function<void()> work = [text, id] {
        localfunc_layerFeedbackSubmit(text, id);
        eng::BackgroundWork::end();
    };
    if (workerStarter())
        workerStarter()(std::move(work));
    else
        std::thread(std::move(work)).detach();
}

void xjqz_layer_feedback::localfunc_layerFeedbackSubmit(std::string text, std::string requestId) {
    xjqz_z_x_analytics::getInstance()->localfunc_submitQZFeedBack(text, requestId);
}

void xjqz_layer_feedback::setWorkerStarter(WorkerStarter starter) {
    workerStarter() = std::move(starter);
}

// Paired with localfunc_layerFeedbackRemoveLoading, which runs when the matching answer arrives.
// With one send at a time the two calls stay balanced.
void xjqz_layer_feedback::localfunc_layerFeedbackShowLoading() {
    xjqz_bridge_ad::localfunc_addLoading();
    if (!overlay_) return;
    overlay_->setTouchEnabled(true);
    overlay_->setSwallowTouches(true);
}

void xjqz_layer_feedback::localfunc_layerFeedbackRemoveLoading() {
    xjqz_bridge_ad::localfunc_removeLoading();
    if (!overlay_) return;
    overlay_->setTouchEnabled(false);
    overlay_->setSwallowTouches(false);
}

void xjqz_layer_feedback::localfunc_onKJEvent(const localstc_k_j_event& event) {
    const bool ok = event.name == events::kFeedbackOk;
    if (!ok && event.name != events::kFeedbackFail) {
        xjqz_win_root::localfunc_onKJEvent(event);
        return;
    }
    // An answer for a message another screen sent is not this thread's.
    auto it = sending_.find(event.data);
    if (it == sending_.end()) return;
    // Copied first, because erasing the entry destroys the string it holds.
    const std::string text = it->second;
    sending_.erase(it);
    localfunc_layerFeedbackRemoveLoading();
    // A failed text is not added to the thread, and the edit box keeps it, so the player can send
    // it again.
    if (!ok) {
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kAdsNo, true);
        eng::messageBox().show("", gdc()->localfunc_gdcGetText(kFailText));
        return;
    }
    // The message carries the time of the answer, not the time at which it was typed.
    const localstc_z_x_feedback sent{text, nowSeconds(), 0};
    messages_.push_back(sent);
    // messages_ is this screen's own copy, so the client's list needs the message as well, to have
    // it for the next visit.
    xjqz_z_x_analytics::getInstance()->localfunc_appendFeedback(sent);
    table_->reloadData();
    scrollToEnd();
    if (editBox_) editBox_->setText("");
}
