/*
 * Builds the page in two steps: init makes the top bar with its buttons, then the table, which
 * calls back here for its row count, sizes and cells. Solved levels are read from the game data
 * each time a cell is built, so the page stores no figures of its own. The feedback badge is set
 * by create, switched on by the feedback event and switched off on the way to the feedback screen.
 * Both exits share leaving_, so the first tap on either button wins.
 */
#include "menus/layer_stats.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "menus/home_bar_rules.h"
#include "menus/layer_feedback.h"
#include "menus/layer_home.h"
#include "menus/page_widgets.h"

namespace {

constexpr const char* kSheet = "Game_PngPlist/hmqz_stt.plist";
constexpr const char* kRowBase = "hmqz_stt01.png";
constexpr const char* kBarFrame = "hmqz_stt02.png";
constexpr const char* kBar = "hmqz_stt03.png";
constexpr const char* kFeedbackIcon = "hmqz_stt04.png";
constexpr const char* kBackIcon = "hmqz_gbl11.png";
constexpr const char* kPlate = "Game_Default/qz_pz_white_icon.png";
constexpr const char* kTotalsIcon = "Game_Default/qz_pz_big_icon.png";
constexpr int kTitleText = 3;
// The count is written across the bar and its track, both light: dark ink reads on either.
constexpr eng::Color3B kCountInk{12, 12, 14};
// The totals row's name ("All games"); text 67 is the sliding puzzle's wait message.
constexpr int kTotalsText = 510;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

}  // namespace

// The table holds plain pointers to this page as data source and delegate. They are cleared here
// because the table is a child and is let go only after this part of the page is destroyed. table_
// is null when init stopped early.
xjqz_layer_stats::~xjqz_layer_stats() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->delegate = nullptr;
    }
}

// The page goes to the autorelease pool before init, so a failed one is freed without more work
// here. The badge has to wait until init has made the feedback button, as setFeedbackBadge does
// nothing without it.
xjqz_layer_stats* xjqz_layer_stats::create(bool feedbackBadge) {
    auto* page = new xjqz_layer_stats();
    page->autorelease();
    if (!page->init()) return nullptr;
    page->setFeedbackBadge(feedbackBadge);
    return page;
}

// When the page can't be made the caller still gets a scene, only an empty one.
eng::Scene* xjqz_layer_stats::localfunc_scene() {
    eng::Scene* scene = eng::Scene::create();
    if (xjqz_layer_stats* page = create()) scene->addChild(page);
    return scene;
}

bool xjqz_layer_stats::init() {
    if (!xjqz_win_root::init()) return false;
    auto* data = gdc();
    data->localfunc_gdcAddRefOfPlist(kSheet);
    localfunc_addKJandler(std::string(events::kFeedbackChanged), 0);
    const int deviceClass = data->getDeviceClass();
    // Set before localfunc_layerStatusCreateUI, which takes both the bar's height and the buttons'
    // height on it from this value.
    topBarHeight = deviceClass == 2 ? 210 : 130;
    const float lift = deviceClass == 2 ? 0 : 60;
    const eng::Size win = eng::Director::instance().getWinSize();
    setContentSize(win);
    localfunc_layerStatusCreateUI();

    cellSize_ = deviceClass == 3 ? eng::Size{1200, 150} : eng::Size{1002, 150};
    // The table stands on its bottom edge at lift + bottomBarHeight, so its top lies at win.height
    // - 250 + lift whatever the bottom bar measures. With lift 60 that is 190 below the window's
    // top, 60 under the 130 bar; on class 2 it is 250 below, 40 under the 210 bar. Change the 250,
    // the lift and the bar heights together.
    table_ = xjqz_TableViewEx::create(this, {cellSize_.width, win.height - 250 - bottomBarHeight});
    table_->delegate = this;
    table_->setIgnoreAnchorPointForPosition(false);
    table_->setAnchorPoint({0.5f, 0});
    table_->setPosition(win.width / 2, lift + bottomBarHeight);
    // Row 0, the totals, belongs at the top of the list.
    table_->setVerticalFillOrder(eng::ui::TableView::VerticalFillOrder::TOP_DOWN);
    addChild(table_, 1);
    // Comes last because it asks for cells, which need cellSize_ and the loaded sheet.
    table_->reloadData();
    return true;
}

void xjqz_layer_stats::localfunc_layerStatusCreateUI() {
    const eng::Size win = eng::Director::instance().getWinSize();
    eng::ui::Layout* bar =
        PageWidgets::titleBar(this, 2, topBarHeight, themeColour1, std::nullopt, kTitleText, boldFontName, 75)
            .bar;
    topBar = bar;

    localfunc_addBottomButton();

    // As a home page the bottom bar lies under the home's own, so the back button sits in the top
    // bar, where a finger can reach it; the feedback button faces it.
    const float y = PageWidgets::barMiddle(topBarHeight);
    // The buttons are children of the bar, so their positions count from its lower left corner,
    // not from the window's.
    backButton_ = PageWidgets::roundButton(kBackIcon, FrameColours::colour(36));
    backButton_->setScale(0.75f);
    backButton_->setPosition(90, y);
    backButton_->addClickEventListener([this](eng::Ref*) { back(); });
    bar->addChild(backButton_, 1);

    feedbackButton_ = PageWidgets::roundButton(kFeedbackIcon, FrameColours::colour(36));
    feedbackButton_->setScale(0.75f);
    feedbackButton_->setPosition(win.width - 90, y);
    feedbackButton_->setName("feedback");
    feedbackButton_->addClickEventListener([this](eng::Ref*) { openFeedback(); });
    bar->addChild(feedbackButton_, 1);
}

// Removes the old badge before adding a new one, so repeated calls with true leave a single badge.
// The tag equals kBarTag, which does no harm because the two are looked up under different
// parents.
void xjqz_layer_stats::setFeedbackBadge(bool shown) {
    if (!feedbackButton_) return;
    feedbackButton_->removeChildByTag(kBadgeTag);
    if (!shown) return;
    eng::Node* badge = localfunc_createTipCircle(0, false);
    const eng::Size s = feedbackButton_->getContentSize();
    badge->setPosition(s.width - 15, s.height - 15);
    feedbackButton_->addChild(badge, 2, kBadgeTag);
}

void xjqz_layer_stats::localfunc_onKJEvent(const localstc_k_j_event& event) {
    // The event itself is the signal: its other contents are not read, and it is not passed on to
    // the base class. All other events are.
    if (event.name == events::kFeedbackChanged) {
        setFeedbackBadge(true);
        return;
    }
    xjqz_win_root::localfunc_onKJEvent(event);
}

void xjqz_layer_stats::back() {
    // leaving_ is never set back, so a page that has begun to leave ignores both buttons from then
    // on.
    if (leaving_) return;
    leaving_ = true;
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(sounds::kClose, false);
    // On the home the mode list's tab takes the highlight back as the page goes.
    if (auto* home = dynamic_cast<xjqz_layer_home*>(getParent())) {
        home->localfunc_layerHomeButtonClicked(home->getChildByTag(home_bar_rules::kModesTab));
        // The click handler above may already have taken the page off the home, so the parent is
        // asked for again before removing.
        if (getParent()) removeFromParent();
        return;
    }
    removeFromParent();
}

void xjqz_layer_stats::openFeedback() {
    if (leaving_) return;
    leaving_ = true;
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(sounds::kButton, false);
    setFeedbackBadge(false);
    eng::Director::instance().replaceScene(xjqz_layer_feedback::localfunc_scene());
}

// Table rows and mode entries are shifted by one because row 0 is the totals. With four modes,
// rows 1 to 4 read entries 0 to 3 and row 5 gives empty figures. Row 0 must be handled first,
// since row - 1 would wrap round for an unsigned zero.
stats_rules::Progress xjqz_layer_stats::rowProgress(std::size_t row) const {
    auto* data = gdc();
    const auto& modes = data->localfunc_gdcGetModeTable();
    if (row == 0) {
        std::vector<stats_rules::Progress> games;
        for (const auto& m : modes)
            games.push_back({data->localfunc_gdcGetTotalPassLevelByGameId(m.gameId), m.totalLevels});
        return stats_rules::totals(games);
    }
    if (row > modes.size()) return {};
    const auto& m = modes[row - 1];
    return {data->localfunc_gdcGetTotalPassLevelByGameId(m.gameId), m.totalLevels};
}

std::size_t xjqz_layer_stats::numberOfCellsInTableView(eng::ui::TableView*) {
    // The extra row is the totals, so an empty mode table still shows one row.
    return gdc()->localfunc_gdcGetModeTable().size() + 1;
}

eng::Size xjqz_layer_stats::tableCellSizeForIndex(eng::ui::TableView*, std::size_t) {
    return cellSize_;
}

void xjqz_layer_stats::tableCellTouchedEx(xjqz_TableViewEx*, eng::ui::TableViewCell*, eng::Vec2) {}

eng::ui::TableViewCell* xjqz_layer_stats::tableCellAtIndex(eng::ui::TableView* table, std::size_t idx) {
    eng::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::ui::TableViewCell::create();
    // A reused cell still carries the row it showed before. The contents are rebuilt from nothing
    // instead of being updated, so no name, icon or colour can linger.
    cell->removeAllChildren();
    auto* data = gdc();

    auto* base = eng::ui::Scale9Sprite::create(kRowBase, eng::ui::TextureResType::PLIST);
    base->setScale9Enabled(true);
    base->setAnchorPoint({0.5f, 1});
    // Only the width is stretched to the cell; the height stays that of the picture. The base
    // hangs from the cell's top edge, so what is left of the 150 below it forms the gap to the
    // next row.
    base->setContentSize({cellSize_.width, base->getContentSize().height});
    base->setPosition(cellSize_.width / 2, cellSize_.height);
    cell->addChild(base);
    const eng::Size b = base->getContentSize();

    eng::Label* name = data->localfunc_gdcGetLocaleLabel("", fontName, 50);
    name->setAnchorPoint({0, 0.5f});
    name->setHorizontalAlignment(eng::TextHAlign::Left);
    name->setPosition(175, b.height / 2);
    base->addChild(name);

    auto* frame = eng::Sprite::createWithSpriteFrameName(kBarFrame);
    frame->setPosition(b.width - 233, b.height / 2);
    frame->setColor(FrameColours::colour(144));
    base->addChild(frame);
    const eng::Size f = frame->getContentSize();
    auto* bar = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName(kBar));
    bar->setType(eng::ProgressTimer::Type::BAR);
    // A change rate of 1 across and 0 upwards makes the bar grow sideways only, and the midpoint's
    // x of 0 makes it start at the left. At 50 percent the left half shows.
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 1});
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(0, f.height / 2);
    frame->addChild(bar, 1, kBarTag);
    eng::Label* count = data->localfunc_gdcGetLocaleLabel("", fontName, 40);
    count->setColor(kCountInk);
    count->setPosition(f.width / 2, f.height / 2);
    // Drawn above the bar, which has z 1, so the text stays readable as the bar fills.
    frame->addChild(count, 3);

    auto* plate = eng::Sprite::create(kPlate);
    plate->setPosition(109, b.height / 2);
    plate->setScale(0.22f);
    base->addChild(plate);

    const auto& modes = data->localfunc_gdcGetModeTable();
    // An index past the mode table is treated as the totals row too, so modes[idx - 1] below stays
    // in range. With four modes, index 4 reads entry 3 and index 5 shows the totals.
    const bool totals = idx == 0 || idx > modes.size();
    eng::Sprite* icon = nullptr;
    if (totals) {
        icon = eng::Sprite::create(kTotalsIcon);
        name->setString(data->localfunc_gdcGetText(kTotalsText));
    } else {
        const auto& m = modes[idx - 1];
        icon = eng::Sprite::createWithSpriteFrameName("Game_Dialog/UI_ModeIcon/qz_gameMode_" +
                                                      std::to_string(m.gameId) + ".png");
        name->setString(data->localfunc_gdcGetText(m.nameText));
    }
    // The icon is centred in the plate's unscaled size; as a child of the plate it shrinks with it
    // to 0.22.
    const eng::Size ps = plate->getContentSize();
    icon->setPosition(ps.width / 2, ps.height / 2);
    plate->addChild(icon);
    base->setColor(FrameColours::colour(totals ? 128 : 136));
    bar->setColor(FrameColours::colour(totals ? 132 : 140));

    // Passes 0 for any totals row, so the figures match the name chosen above; an index past the
    // table would otherwise give empty figures.
    const stats_rules::Progress p = rowProgress(totals ? 0 : idx);
    bar->setPercentage(stats_rules::percent(p));
    count->setString(stats_rules::countText(p));
    return cell;
}
