/*
 * Shows one game's difficulties as one or two lists of rows, with a header, an optional tab bar
 * and a window for buying a locked row. init works out the layout, row count and colours first,
 * since the lists and rows built afterwards read them. A row touch goes to touchRow, which opens
 * the unlock window or passes the difficulty to localfunc_chooseDifficulty; that method and
 * pressBack play the exit and change the scene through leave. Two shared states hold presses back:
 * leaving_ once an exit has begun, and unlockMask_ while the unlock window is up or fading out.
 */
#include "menus/layer_difficultys.h"

#include <algorithm>
#include <string>

#include "core/ad_spacing.h"
#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/text_format.h"
#include "core/time_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "frame/frame_colours.h"
#include "frame/frame_screens.h"
#include "frame/frame_widgets.h"
#include "services/bridge_ad.h"

namespace {

using namespace difficultys_rules;

constexpr const char* kRowBase = "Game_Default/qz_lp_levelbg_001.png";
constexpr const char* kLastPlayed = "Game_Default/qz_lp_lastplayedbg_001.png";
constexpr const char* kProgressBar = "Game_Default/qz_lp_levelprogress_001.png";
constexpr const char* kCoin = "Game_Default/qz_test00001.png";
constexpr const char* kFlash = "hmqz_nxx01.png";
constexpr const char* kBadge = "hmqz_zjm25.png";
constexpr const char* kBanner = "Game_Default/qz_lp_levelbannerbg_001.png";
constexpr const char* kSlider = "Game_Default/qz_lp_levelbannerbg_002.png";
constexpr const char* kAward = "Game_Default/qz_lp_award_001.png";
constexpr const char* kBack = "Game_Default/qz_lp_back_001.png";
constexpr float kTapTravel = 15;
constexpr eng::Color3B kLabelOn{196, 187, 178};
constexpr eng::Color3B kLabelOff{140, 133, 125};
// Clear room between the header's title and its neighbours.
constexpr float kTitleGap = 16;
// Clear room at each end of a badge's caption.
constexpr float kBadgeInset = 10;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}
eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

eng::FiniteTimeAction* later(float delay, std::function<void()> fn) {
    return eng::delayThenCall(delay, std::move(fn));
}

// An index outside the list reads as 0, so a row can be built even when the names and costs of a
// game differ in length.
int at(const std::vector<int>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
}

// Null gives an empty string too, because dynamic_cast passes null through.
std::string textOf(eng::Node* node) {
    auto* t = dynamic_cast<eng::ui::Text*>(node);
    return t ? t->getString() : std::string();
}

}  // namespace

eng::Scene* xjqz_layer_difficultys::localfunc_scene(int gameId, int difficulty, bool animateIn) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new xjqz_layer_difficultys();
    // A failed init leaves the returned scene without this layer. release runs in both cases, to
    // give up the reference that new took.
    if (layer->init(gameId, difficulty, animateIn)) scene->addChild(layer);
    layer->release();
    return scene;
}

bool xjqz_layer_difficultys::init(int gameId, int difficulty, bool animateIn) {
    if (!xjqz_win_root::init()) return false;
    // The touch flash and the new badge are plist frames, so their sheets are requested before
    // anything that shows them is built.
    gdc()->localfunc_gdcAddRefOfPlist("Game_PngPlist/hmqz_nxx.plist");
    gdc()->localfunc_gdcAddRefOfPlist("Game_PngPlist/hmqz_zjm.plist");
    const eng::Size win = winSize();
    layout_ = difficultys_rules::layoutFor(gdc()->getDeviceClass());
    rowSize_ = {win.width, kRowHeight};
    topBarHeight = kHeaderHeight;
    bottomBarHeight = gdc()->getLevelListBarHeight();

    // Reads layout_ and bottomBarHeight, so both must be set before the first call. Anchored at
    // its bottom middle, the list stands on the bottom bar and leaves listTopOffset free above it.
    const auto makeList = [&] {
        auto* list = eng::ui::ListView::create();
        list->setTouchEnabled(true);
        list->setContentSize({win.width, win.height - layout_.listTopOffset - bottomBarHeight});
        list->setAnchorPoint({0.5f, 0});
        list->setPosition(win.width / 2, bottomBarHeight);
        list->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
        list->setScrollBarEnabled(false);
        list->setBounceEnabled(true);
        list->setItemsMargin(kRowSpacing);
        addChild(list);
        return list;
    };
    classicList_ = makeList();

    gameId_ = gameId;
    const localstc_mode_info* found = gdc()->localfunc_gdcGetModeInfoByGameId(gameId);
    // An unknown game id falls back to a default entry, so the rest of init can read entry without
    // a null check.
    static const localstc_mode_info kNoGame;
    const localstc_mode_info& entry = found ? *found : kNoGame;
    const int count = static_cast<int>(entry.difficultyNames.size());
    // Capped by the number of names, so classic rows stay inside the name list: a record that says
    // 6 with only 4 names gives 4. Without a record there are no classic rows.
    classicCount_ = std::min(entry.record ? entry.record->classicDifficultyCount() : 0, count);
    rowColours_ = rowColours(ExcelData::getInstance()->table<LOCALSTC_ModeCellColorData>(), count);
    // The three vectors start with the same length and null entries. touchRow relies on this: an
    // index that is valid for rowBases_ is valid for both label vectors.
    rowBases_.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    nameLabels_ = rowBases_;
    progressLabels_ = rowBases_;

    // The order matters here. chooseDifficulty returns early without extensionList_ and uses the
    // tab labels unchecked, so the tab bar and the second list must both exist before it runs.
    if (hasTabs(classicCount_, count)) {
        buildTabBar();
        extensionList_ = makeList();
        createExtensionChildList(entry, gameId, layout_.listTopOffset, difficulty);
        extensionList_->setVisible(false);
        chooseDifficulty(initialTab(difficulty, classicCount_, count));
    } else {
        eng::Size size = classicList_->getContentSize();
        // Without a tab bar the list takes over some of its room. This has to happen before the
        // rows are added, because fillList works out the scroll from the list's height.
        size.height += layout_.noTabExtraHeight;
        classicList_->setContentSize(size);
        classicList_->setPositionY(bottomBarHeight + layout_.noTabLift);
    }
    createNormalChildList(entry, gameId, layout_.listTopOffset, difficulty);
    localfunc_createDifficultyUI(entry);
    // Moves the header that localfunc_createDifficultyUI stores in topBar, so it has to come after
    // that call.
    localfunc_actionIn(animateIn);

    askInterstitialIfSpaced();
    return true;
}

// The tabs are bare touch areas over the banner; the captions and the badge are separate children
// of the layer, which is why the entrance and the exit list them one by one.
void xjqz_layer_difficultys::buildTabBar() {
    const eng::Size win = winSize();
    auto* banner = eng::ui::ImageView::create(kBanner);
    banner->setPosition(win.width / 2, win.height - kHeaderHeight - layout_.bannerDistance);
    banner->setOpacity(5);
    addChild(banner);
    banner_ = banner;
    auto* slider = eng::ui::ImageView::create(kSlider);
    slider->setPosition(slider->getContentSize().width / 2, slider->getContentSize().height / 2);
    slider->setOpacity(20);
    // As a child of the banner the slider is placed in the banner's coordinates, and the moves in
    // chooseDifficulty use the same ones.
    banner->addChild(slider);
    slider_ = slider;

    const float y = banner->getPositionY();
    const auto makeTab = [&](float x, int tab) {
        auto* area = eng::ui::Layout::create();
        area->setContentSize({280, 91});
        area->setAnchorPoint({0.5f, 0.5f});
        area->setPosition(x, y);
        area->setTouchEnabled(true);
        area->addClickEventListener([this, tab](eng::Ref*) {
            if (leaving_) return;
            playEffect(sounds::kButton);
            chooseDifficulty(tab);
        });
        addChild(area);
        return area;
    };
    classicTab_ = makeTab(win.width / 2 - 185, kTabClassic);
    extensionTab_ = makeTab(win.width / 2 + 185, kTabExtension);
    classicLabel_ = eng::ui::Text::create("Classic", boldFontName, 45);
    classicLabel_->setPosition(classicTab_->getPosition());
    addChild(classicLabel_);
    extensionLabel_ = eng::ui::Text::create("Extension", boldFontName, 45);
    extensionLabel_->setPosition(extensionTab_->getPosition());
    addChild(extensionLabel_);
    // The key counts as true until something is stored, so the badge shows until the extension tab
    // is first chosen.
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(kExtensionNewKey, true)) {
        auto* badge = eng::ui::ImageView::create(kBadge, eng::ui::TextureResType::PLIST);
        badge->setAnchorPoint({1, 1});
        badge->setPosition(extensionLabel_->getPosition() + eng::Vec2{240, 80});
        addChild(badge, 1);
        newBadge_ = badge;
    }
}

// Shows one of two lists that are already filled; neither is rebuilt on a switch. A value other
// than kTabExtension counts as classic, and without an extension list the call does nothing.
void xjqz_layer_difficultys::chooseDifficulty(int tab) {
    if (!extensionList_) return;
    tab_ = tab == kTabExtension ? kTabExtension : kTabClassic;
    const eng::Size slider = slider_ ? slider_->getContentSize() : eng::Size{};
    if (tab_ == kTabExtension) {
        // init comes through here as well when the screen opens on the extension tab, so the mark
        // is cleared then too. newBadge_ must become null, because the entrance and exit
        // animations still go over it.
        if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(kExtensionNewKey, true)) {
            if (newBadge_) newBadge_->removeFromParent();
            newBadge_ = nullptr;
            xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(kExtensionNewKey, false);
        }
        extensionList_->setVisible(true);
        classicList_->setVisible(false);
        extensionLabel_->setTextColor({kLabelOn, 255});
        classicLabel_->setTextColor({kLabelOff, 255});
        // The slider's right edge stops at 834 in the banner: one 400 wide has its centre at 634
        // here and at 200 on the classic side.
        if (slider_)
            slider_->runAction(eng::MoveTo::create(0.1f, {834 - slider.width / 2, slider.height / 2}));
    } else {
        classicList_->setVisible(true);
        extensionList_->setVisible(false);
        classicLabel_->setTextColor({kLabelOn, 255});
        extensionLabel_->setTextColor({kLabelOff, 255});
        if (slider_) slider_->runAction(eng::MoveTo::create(0.1f, {slider.width / 2, slider.height / 2}));
    }
}

void xjqz_layer_difficultys::createNormalChildList(const localstc_mode_info& entry, int, float,
                                                   int difficulty) {
    fillList(classicList_, entry, 0, classicCount_, difficulty);
}

void xjqz_layer_difficultys::createExtensionChildList(const localstc_mode_info& entry, int, float,
                                                      int difficulty) {
    // A row needs both a name and a level count, so the shorter of the two lists sets the end.
    const int last = std::min(static_cast<int>(entry.levelsPerDifficulty.size()),
                              static_cast<int>(entry.difficultyNames.size()));
    // fillList wants the requested row counted from the start of its own list. With 4 classic
    // rows, difficulty 5 becomes row 1 here, and a classic difficulty becomes negative.
    fillList(extensionList_, entry, classicCount_, last, difficulty - classicCount_);
}

// Fills a list with the difficulties from first up to, but not including, last. The scroll
// position is worked out before the rows exist, from their number and the list's height, because
// it also decides which rows slide in. An empty range still gets the closing strip.
void xjqz_layer_difficultys::fillList(eng::ui::ListView* list, const localstc_mode_info& entry, int first,
                                      int last, int requested) {
    const int n = std::max(0, last - first);
    const Scroll scroll = scrollTarget(n, requested, list->getContentSize().height);
    const std::optional<int> visibleFrom =
        firstVisibleRow(n, scroll, winSize().height - layout_.listTopOffset);
    for (int p = 0; p < n; ++p) {
        eng::ui::Layout* row = buildRow(entry, first + p);
        list->pushBackCustomItem(row);
        // Rows stay hidden for 0.01 s, so they are not seen at the unscrolled position before the
        // list has been laid out and moved.
        row->setVisible(false);
        const bool slides = visibleFrom && p >= *visibleFrom;
        // The stagger counts from the first visible row: if that is row 3, row 5 waits 0.10 s.
        // Rows above it are off screen and simply appear.
        const float delay = slides ? 0.05f * static_cast<float>(p - *visibleFrom) : 0;
        row->runAction(later(0.01f, [row, slides, delay] {
            row->setVisible(true);
            if (!slides) return;
            const float w = winSize().width;
            // The x is read only now, after doLayout has placed the row. The row jumps one window
            // width to the right and moves back by the same width, so it ends where the layout put
            // it.
            const float x = row->getPositionX();
            row->setPositionX(x + w);
            row->runAction(eng::Sequence::create(
                eng::DelayTime::create(delay), eng::EaseBackOut::create(eng::MoveBy::create(0.3f, {-w, 0}))));
        }));
    }
    // An empty item that leaves room under the last row. It is a list item like the rows, so
    // localfunc_actionOut slides it out with them.
    auto* strip = eng::ui::Layout::create();
    strip->setContentSize({winSize().width, kClosingStrip});
    list->pushBackCustomItem(strip);
    list->doLayout();
    const float target = containerOffset(scroll);
    // Due after 0.001 s, ahead of the 0.01 s after which the rows show themselves, so the scroll
    // is in place first.
    list->runAction(later(0.001f, [list, target] { list->setInnerContainerPosition({0, target}); }));
}

// d counts across both lists, so an extension row has d >= classicCount_; names, costs, colours
// and saved progress are looked up with that same index. Nearly everything visible hangs on base
// instead of row, so it is placed against the card and not against the full window width.
eng::ui::Layout* xjqz_layer_difficultys::buildRow(const localstc_mode_info& entry, int d) {
    auto* row = eng::ui::Layout::create();
    row->setContentSize(rowSize_);
    auto* base = eng::ui::ImageView::create(kRowBase);
    if (layout_.nineSliceRows) {
        base->setScale9Enabled(true);
        base->ignoreContentAdaptWithSize(false);
        base->setContentSize({900, base->getContentSize().height});
    }
    base->setAnchorPoint({0.5f, 1});
    base->setPosition(rowSize_.width / 2, rowSize_.height);
    // Only the card is see-through; the texts on it keep full strength.
    base->getVirtualRenderer()->setOpacity(25);
    row->addChild(base);
    // Taken after the nine-slice branch has widened the card to 900; read earlier, it would place
    // the children against the image's own width.
    const eng::Size bs = base->getContentSize();
    const eng::Color3B colour = colourOf(rowColours_, d, classicCount_);

    // Both must match, since the same difficulty index exists in other games too.
    if (gdc()->localfunc_gdcGetRecentPlayGameId() == gameId_ &&
        gdc()->localfunc_gdcGetRecentPlayDifficulty() == d) {
        auto* tag = eng::ui::ImageView::create(kLastPlayed);
        tag->setAnchorPoint({1, 1});
        tag->setPosition(bs.width, bs.height);
        FrameWidgets::tintOwnImages(tag, {228, 10, 74});
        base->addChild(tag, 3);
        auto* label = eng::ui::Text::create(gdc()->localfunc_gdcGetText(32), boldFontName, 30);
        label->setPosition(eng::Vec2{tag->getContentSize().width / 2, tag->getContentSize().height / 2} +
                           eng::Vec2{15, 0});
        // The caption sits 15 right of the middle, so its right half is the tight side. Each half
        // loses 15 + 10, and a tag 250 wide leaves 200 for the text.
        FrameWidgets::shrinkToFit(label, tag->getContentSize().width - 2 * (15 + kBadgeInset));
        tag->addChild(label);
    }
    auto* name =
        eng::ui::Text::create(gdc()->localfunc_gdcGetText(at(entry.difficultyNames, d)), boldFontName, 60);
    name->setPosition(bs.width / 2, bs.height / 2);
    name->setTextColor({colour, 255});
    base->addChild(name, 2);

    const int cur = gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId_, d);
    const int count = entry.levelsOf(d);
    auto* progress = eng::ui::Text::create(formatText("%d/%d", {cur, count}), fontName, 45);
    progress->setPosition(bs.width - 84, 55);
    progress->setTextColor({153, 145, 136, 255});
    base->addChild(progress, 2);

    auto* bar = eng::ui::LoadingBar::create(kProgressBar, progressPercent(cur, count));
    bar->setColor(colour);
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(bs.width / 2, 0);
    base->addChild(bar);

    // The first argument tells whether this is an extension row. touchRow asks the same question
    // again at the touch, so a purchase takes effect without rebuilding the row.
    if (isLocked(d >= classicCount_, gdc()->localfunc_gdcIsDifficultyUnlock(gameId_, d),
                 at(entry.difficultyCosts, d))) {
        auto* cover = eng::ui::ImageView::create(kRowBase);
        cover->setScale9Enabled(true);
        cover->ignoreContentAdaptWithSize(false);
        cover->setContentSize(bs);
        cover->setPosition(bs.width / 2, bs.height / 2);
        cover->setColor(eng::Color3B::BLACK);
        cover->setOpacity(100);
        // The coin and the price hang on the cover, so removing this one tag after a purchase
        // clears the whole lock display. Its z of 4 puts it above the texts and the last-played
        // tag.
        base->addChild(cover, 4, kLockCoverTag);
        auto* coin = eng::ui::ImageView::create(kCoin);
        coin->setPosition(148, 103);
        cover->addChild(coin);
        auto* price = eng::ui::Text::create(std::to_string(at(entry.difficultyCosts, d)), boldFontName, 45);
        price->setPosition(41, 37);
        price->setTextColor({255, 184, 64, 255});
        coin->addChild(price);
    }

    row->setTouchEnabled(true);
    // The row must let touches through, or the list under it could not be scrolled by a drag that
    // starts on a row.
    row->setSwallowTouches(false);
    row->addTouchEventListener([this, row, d](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        // A drag that a scrolling list takes over ends the row's touch as cancelled; it ends there too.
        if (type == eng::ui::Widget::TouchEventType::ENDED ||
            type == eng::ui::Widget::TouchEventType::CANCELED)
            touchRow(d, row->getTouchBeganPosition(), row->getTouchEndPosition());
    });
    // Later calls find the row through these vectors: touchRow needs the card for the flash, and
    // the two labels supply the texts of the unlock window.
    const auto index = static_cast<std::size_t>(d);
    if (index < rowBases_.size()) {
        rowBases_[index] = base;
        nameLabels_[index] = name;
        progressLabels_[index] = progress;
    }
    return row;
}

eng::Node* xjqz_layer_difficultys::getRowBase(int d) const {
    return d >= 0 && static_cast<std::size_t>(d) < rowBases_.size() ? rowBases_[static_cast<std::size_t>(d)]
                                                                    : nullptr;
}

// Decides what a finished touch on row d does. A locked row reacts to a tap only and opens the
// unlock window; other rows flash, and on a tap go on to start the difficulty. The lock state is
// read afresh from the game data each time.
void xjqz_layer_difficultys::touchRow(int d, eng::Vec2 from, eng::Vec2 to) {
    if (leaving_ || unlockMask_) return;
    eng::Node* base = getRowBase(d);
    if (!base) return;
    const localstc_mode_info* entry = gdc()->localfunc_gdcGetModeInfoByGameId(gameId_);
    if (!entry) return;
    // The limit is inclusive: a finger that moved exactly 15 units still taps.
    const bool tapped = from.distance(to) <= kTapTravel;
    if (d >= classicCount_) {
        const int price = at(entry->difficultyCosts, d);
        const bool locked = isLocked(true, gdc()->localfunc_gdcIsDifficultyUnlock(gameId_, d), price);
        // A drag over a locked row scrolls the list; only a tap opens the unlock window.
        if (locked && !tapped) return;
        playEffect(sounds::kButton);
        if (locked) {
            // getRowBase has returned a card for d, so the index is in range for the label vectors
            // as well.
            const auto i = static_cast<std::size_t>(d);
            localfunc_layerHomeShowUnlock(price, textOf(nameLabels_[i]), textOf(progressLabels_[i]), gameId_,
                                          d, base);
            return;
        }
    }
    // Classic and unlocked extension rows get here, even when the touch was a drag. In that case
    // the card only flashes for 0.1 s and the check below ends the call.
    auto* flash = eng::ui::ImageView::create(kFlash, eng::ui::TextureResType::PLIST);
    flash->setScale9Enabled(true);
    flash->ignoreContentAdaptWithSize(false);
    flash->setContentSize(base->getContentSize());
    flash->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    flash->setColor(eng::Color3B::BLACK);
    flash->setOpacity(51);
    base->addChild(flash);
    flash->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create()));
    if (!tapped) return;
    playEffect("gmqz_sound06");
    localfunc_chooseDifficulty(gameId_, d);
}

// Sets leaving_ at once, not when the delay ends, so that presses during the exit animation cannot
// start a second scene change. No method here sets it back, so call this only when the screen is
// really going.
void xjqz_layer_difficultys::leave(float delay, std::function<void()> then) {
    leaving_ = true;
    runAction(later(delay, std::move(then)));
}

void xjqz_layer_difficultys::localfunc_chooseDifficulty(int gameId, int d) {
    if (leaving_) return;
    const localstc_mode_info* entry = gdc()->localfunc_gdcGetModeInfoByGameId(gameId);
    const int level = nextLevel(gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId, d),
                                entry ? entry->levelsOf(d) : 0);
    // Asked before the exit starts: a refused puzzle must leave the rows in place and leaving_
    // unset, so that another row can still be chosen.
    if (!gdc()->canOpenPuzzle(gameId, d, level)) {
        xjqz_game_data_ctrl::refusePuzzle();
        return;
    }
    const float time = localfunc_actionOut(true);
    // The values are copied into the callback, so the scene change reads nothing from this layer.
    leave(time, [gameId, d, level] { gdc()->localfunc_gdcChangeSceneByGameId(gameId, d, level); });
}

void xjqz_layer_difficultys::pressBack() {
    if (leaving_ || unlockMask_) return;
    playEffect(sounds::kButton);
    const float time = localfunc_actionOut(true);
    // Copied for the callback, which replaces the very scene this layer belongs to and so should
    // not depend on its members.
    const int gameId = gameId_;
    leave(time, [gameId] {
        // The home builder is the one HomeRegistration::registerHome installs. It is looked up
        // when the exit has finished, not when the button is pressed.
        const FrameScreens& screens = FrameScreens::current();
        if (eng::Scene* scene = screens.home ? screens.home(gameId, false) : nullptr)
            eng::Director::instance().replaceScene(scene);
        else
            eng::logWarn("difficulty screen: no home screen is registered");
    });
}

void xjqz_layer_difficultys::localfunc_createDifficultyUI(const localstc_mode_info& entry) {
    const eng::Size win = winSize();
    auto* header = eng::ui::Layout::create();
    header->setContentSize({win.width, kHeaderHeight});
    header->setPosition(0, win.height - kHeaderHeight);
    addChild(header, 1);
    topBar = header;
    const float y = layout_.headerY;

    auto* title = eng::ui::Text::create(gdc()->localfunc_gdcGetText(entry.nameText), boldFontName, 75);
    title->setPosition(win.width / 2 + 40, y);
    title->setTextColor({254, 241, 224, 255});
    title->setOpacity(127);
    header->addChild(title);
    auto* icon = eng::ui::ImageView::create(
        "Game_Dialog/UI_ModeIcon/qz_gameMode_" + std::to_string(entry.gameId) + ".png",
        eng::ui::TextureResType::PLIST);
    icon->setScale(0.5f);
    icon->setPosition(win.width / 2 - 285, y);
    header->addChild(icon);

    const int count = static_cast<int>(entry.difficultyNames.size());
    int finished = 0;
    // The second argument is a difficulty index, whatever the method's name says; the counter
    // shows finished difficulties out of all of them.
    for (int d = 0; d < count; ++d)
        if (gdc()->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(gameId_, d)) ++finished;
    auto* done = eng::ui::Text::create(formatText("%d/%ld", {finished, count}), fontName, 45);
    done->setPosition(win.width * 0.85f, y);
    done->setTextColor({146, 138, 129, 255});
    header->addChild(done);
    auto* award = eng::ui::ImageView::create(kAward);
    // Placed from the counter's measured width, so the counter's text must be set first. There are
    // 20 units between the two.
    award->setPosition(
        done->getPositionX() - done->getContentSize().width / 2 - award->getContentSize().width / 2 - 20, y);
    header->addChild(award);
    // A long game name shrinks to stay clear of the icon on its left and the star counter on its right.
    const float iconRight = icon->getPositionX() + icon->getBoundingBox().size.width / 2;
    const float awardLeft = award->getPositionX() - award->getContentSize().width / 2;
    // The title is centred, so twice the narrower side limits it. With the title at 580, the icon
    // ending at 305 and the award starting at 780, the sides are 275 and 200, which gives 400 - 32
    // = 368.
    FrameWidgets::shrinkToFit(
        title,
        2 * std::min(title->getPositionX() - iconRight, awardLeft - title->getPositionX()) - 2 * kTitleGap);

    auto* back = eng::ui::ImageView::create(kBack);
    back->setPosition(72, layout_.backY);
    header->addChild(back);
    // A touch area of its own, centred on the arrow, makes the target 100 x 100 whatever the size
    // of the image.
    auto* area = eng::ui::Layout::create();
    area->setContentSize({100, 100});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    area->setTouchEnabled(true);
    area->addClickEventListener([this](eng::Ref*) { pressBack(); });
    back->addChild(area, 1);
}

// The argument is ignored, so the entrance plays on each call. A null banner_ means the screen has
// no tab bar, and only the header moves.
void xjqz_layer_difficultys::localfunc_actionIn(bool) {
    if (topBar) {
        const float h = topBar->getContentSize().height;
        // Starts with its lower edge at the top of the window and moves down by its own height,
        // which ends at the place localfunc_createDifficultyUI gave it.
        topBar->setPositionY(winSize().height);
        topBar->runAction(eng::EaseBackOut::create(eng::MoveBy::create(0.3f, {0, -h})));
    }
    if (!banner_) return;
    for (eng::Node* n : std::initializer_list<eng::Node*>{classicTab_, extensionTab_, classicLabel_,
                                                          extensionLabel_, newBadge_}) {
        if (!n) continue;
        n->setOpacity(0);
        n->runAction(eng::FadeIn::create(0.2f));
    }
    const std::uint8_t opacity = banner_->getOpacity();
    for (eng::Node* n : {slider_, banner_}) n->runAction(eng::FadeTo::create(0.2f, opacity));
}

// Starts the exit and returns how long the caller should wait before changing the scene; it
// neither sets leaving_ nor changes the scene itself. The argument is ignored. Both lists are
// moved, the hidden one included.
float xjqz_layer_difficultys::localfunc_actionOut(bool) {
    if (topBar)
        topBar->runAction(
            eng::EaseBackIn::create(eng::MoveBy::create(0.3f, {0, topBar->getContentSize().height})));
    const float w = winSize().width;
    for (eng::ui::ListView* list : {classicList_, extensionList_}) {
        if (!list) continue;
        float i = 0;
        for (eng::ui::Widget* item : list->getItems()) {
            // Item 4 starts after 0.25 s and is out at 0.75 s. The count starts again for the
            // second list, so both leave in step.
            item->runAction(
                eng::Sequence::create(eng::DelayTime::create(0.05f + 0.05f * i),
                                      eng::EaseBackIn::create(eng::MoveBy::create(0.5f, {w, 0}))));
            ++i;
        }
    }
    for (eng::Node* n : std::initializer_list<eng::Node*>{classicTab_, extensionTab_, classicLabel_,
                                                          extensionLabel_, slider_, banner_, newBadge_})
        if (n) n->runAction(eng::FadeOut::create(0.2f));
    // A fixed time, not worked out from the number of items, so a change to the stagger or the
    // slide time above has to be checked against it.
    return kExitTime;
}

// Builds the window on a dark mask and remembers what the purchase needs: price, difficulty and
// the card that carries the lock cover. Only one window can exist, as unlockMask_ stays set until
// closeUnlock has finished.
void xjqz_layer_difficultys::localfunc_layerHomeShowUnlock(int price, const std::string& name,
                                                           const std::string& progress, int gameId, int d,
                                                           eng::Node* rowBase) {
    if (unlockMask_) return;
    const eng::Size win = winSize();
    auto* mask = eng::ui::Layout::create();
    mask->setContentSize(win);
    mask->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    mask->setBackGroundColor(eng::Color3B::BLACK);
    // The mask takes the touches meant for the rows under it; touchRow and pressBack check
    // unlockMask_ as well.
    mask->setTouchEnabled(true);
    mask->setOpacity(0);
    mask->runAction(eng::FadeTo::create(0.4f, 102));
    addChild(mask, kMaskZ);
    unlockMask_ = mask;
    // Kept so that the confirm button charges the price the window shows.
    unlockPrice_ = price;
    unlockDifficulty_ = d;
    unlockRowBase_ = rowBase;
    unlockBusy_ = false;

    eng::Node* node = eng::EditorLoader::createNode(kUnlockFile);
    node->setPosition(win.width / 2, win.height / 2);
    mask->addChild(node, 2);
    unlockNode_ = node;
    // Finds a node of the editor file by tag. A missing one is logged unless it is optional, and
    // the callers skip null, so an incomplete file loses a text or a button but does not stop the
    // window.
    const auto child = [&](int tag, bool optional = false) {
        eng::Node* n = node->findDescendantByTag(tag);
        if (!n && !optional) eng::logWarn("editor file ", kUnlockFile, " has no node ", tag);
        return n;
    };
    const auto setText = [&](int tag, const std::string& font, const std::string& value) {
        if (auto* t = dynamic_cast<eng::ui::Text*>(child(tag))) {
            t->setFontName(font);
            t->setString(value);
        }
    };
    if (eng::Node* n = child(346, true)) n->setColor(FrameColours::colour(88));
    if (eng::Node* n = child(0, true)) n->setColor(FrameColours::colour(92));
    setText(344, boldFontName, gdc()->localfunc_gdcGetText(47));
    setText(348, fontName, formatText(gdc()->localfunc_gdcGetText(576), {price}));
    setText(341, boldFontName, formatText(gdc()->localfunc_gdcGetText(577), {name}));
    setText(358, boldFontName, name);
    setText(359, boldFontName, progress);
    setText(360, boldFontName, std::to_string(price));
    // Swaps a centred text to right alignment without moving its right edge: a centre at 500 with
    // width 80 becomes a right edge at 540. It must come before the new string is set, because the
    // shift uses the old width.
    if (auto* t = dynamic_cast<eng::ui::Text*>(child(351))) {
        t->setAnchorPoint({1, 0.5f});
        t->setPositionX(t->getPositionX() + t->getContentSize().width / 2);
    }
    setText(351, boldFontName, formatText(gdc()->localfunc_gdcGetText(578), {gdc()->localfunc_gdcGetCoin()}));
    setText(334, boldFontName, gdc()->localfunc_gdcGetText(539));
    if (eng::Node* n = child(337)) n->setPositionX(n->getPositionX() - 5);
    setText(337, boldFontName, gdc()->localfunc_gdcGetText(23));
    const localstc_mode_info* entry = gdc()->localfunc_gdcGetModeInfoByGameId(gameId);
    if (eng::Node* n = child(353)) n->setColor(colourOf(rowColours_, d, entry ? classicCount_ : 0));
    if (auto* b = dynamic_cast<eng::ui::Button*>(child(340)))
        b->addClickEventListener([this](eng::Ref*) { pressUnlockConfirm(); });
    if (auto* b = dynamic_cast<eng::ui::Button*>(child(345)))
        b->addClickEventListener([this](eng::Ref*) { pressUnlockClose(); });

    // Starts one window width to the left and slides in; closeUnlock later sends it out to the
    // right.
    node->setPositionX(node->getPositionX() - win.width);
    node->runAction(eng::EaseBackOut::create(eng::MoveBy::create(0.4f, {win.width, 0})));
}

// Runs the purchase. unlockBusy_ blocks a press while the window is closing, which would otherwise
// charge the price again.
void xjqz_layer_difficultys::pressUnlockConfirm() {
    if (!unlockMask_ || unlockBusy_) return;
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    // When the shop is opened instead, unlockBusy_ stays false and the window stays up, so the
    // player can confirm again afterwards.
    if (purchase(gdc()->localfunc_gdcGetCoin(), unlockPrice_) == PurchaseOutcome::OpenShop) {
        localfunc_LayerDifficultys_createShopLayer();
        return;
    }
    // Set before the coins are taken, and cleared only when the window has gone.
    unlockBusy_ = true;
    gdc()->localfunc_gdcSubCoin(unlockPrice_);
    playEffect("gmqz_sound54");
    // The item name carries both ids: game 7 with difficulty 5 is reported as
    // unlock_mode_diff_7_5.
    xjqz_bridge_ad::localfunc_onTalkingDataPurchase(
        unlockPrice_, 1, formatText("unlock_mode_diff_%d_%d", {gameId_, unlockDifficulty_}));
    gdc()->localfunc_gdcSetDifficultyUnlock(gameId_, unlockDifficulty_, true);
    // Only the cover goes; the row itself needs no change, because touchRow reads the stored lock
    // state. The difficulty is not started, so the player taps the row again.
    if (unlockRowBase_) unlockRowBase_->removeChildByTag(kLockCoverTag);
    closeUnlock();
}

void xjqz_layer_difficultys::pressUnlockClose() {
    if (!unlockMask_ || unlockBusy_) return;
    unlockBusy_ = true;
    playEffect(sounds::kClose);
    playEffect(sounds::kPopupClose);
    closeUnlock();
}

// Needs an open window, since unlockMask_ is used unchecked; both callers test it first.
void xjqz_layer_difficultys::closeUnlock() {
    unlockBusy_ = true;
    eng::ui::Layout* mask = unlockMask_;
    const float w = winSize().width;
    if (unlockNode_) unlockNode_->runAction(eng::EaseBackIn::create(eng::MoveBy::create(0.4f, {w, 0})));
    // The pointers are cleared only after the 0.4 s fade, so rows and the back button stay blocked
    // until the window is gone. The window node is a child of the mask and leaves with it, so its
    // pointer has to be cleared at the same time.
    mask->runAction(eng::Sequence::create(eng::FadeOut::create(0.4f), eng::CallFunc::create([this, mask] {
                                              mask->removeFromParent();
                                              unlockMask_ = nullptr;
                                              unlockNode_ = nullptr;
                                              unlockRowBase_ = nullptr;
                                              unlockBusy_ = false;
                                          })));
}

void xjqz_layer_difficultys::localfunc_LayerDifficultys_createShopLayer() {
    // The tag marks an open shop, so a second press on confirm does not stack another one on top.
    if (getChildByTag(kShopTag)) return;
    const FrameScreens& screens = FrameScreens::current();
    eng::Node* shop = screens.shop ? screens.shop() : nullptr;
    if (!shop) {
        eng::logWarn("difficulty screen: no shop page could be made");
        return;
    }
    addChild(shop, kShopZ, kShopTag);
    // Called after addChild, so the hook gets a shop that already has its parent.
    if (screens.shopAdded) screens.shopAdded(shop);
}
