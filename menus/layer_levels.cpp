/*
 * Builds a scrolling grid of level cells and carries a chosen cell through to a scene change. The
 * init method reads the mode's entry and the current level from xjqz_game_data_ctrl, fills the
 * list row by row through buildCell, then adds the top bar and starts its slide-in. A tap goes
 * from a cell's click listener to tapCell, which checks the level state again, and on to leave,
 * which plays the exit animation and runs the scene change after a delay. pressBack goes out
 * through leave as well. Both test leaving_, so once an exit has begun further taps do nothing.
 */
#include "menus/layer_levels.h"

#include <cmath>
#include <string>

#include "core/ad_spacing.h"
#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/time_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"
#include "menus/difficultys_rules.h"
#include "menus/layer_difficultys.h"

namespace {

using namespace levels_rules;

constexpr const char* kFrame = "hmqz_lv01.png";
constexpr const char* kMarker = "hmqz_lv02.png";
constexpr const char* kFace = "hmqz_lv03.png";
constexpr const char* kMedal = "Game_Default/qz_pz_medal_level.png";
constexpr const char* kBack = "Game_Default/qz_lp_back_001.png";
constexpr float kTapTravel = 15;

}  // namespace

// The layer starts with one reference from new. addChild takes its own, so release drops the first
// one and leaves the scene as owner. When init fails, the same release destroys the layer and the
// caller gets an empty scene, not null.
eng::Scene* xjqz_layer_levels::localfunc_scene(int gameId, int difficulty) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new xjqz_layer_levels();
    if (layer->init(gameId, difficulty)) scene->addChild(layer);
    layer->release();
    return scene;
}

bool xjqz_layer_levels::init(int gameId, int difficulty) {
    if (!xjqz_win_root::init()) return false;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // The sheet is registered before any cell is built, because buildCell creates its images by
    // frame name from it.
    gdc->localfunc_gdcAddRefOfPlist(kSheet);
    layout_ = layoutFor(gdc->getDeviceClass());
    const eng::Size win = eng::Director::instance().getWinSize();
    rowSize_ = {win.width, layout_.rowHeight};
    gameId_ = gameId;
    difficulty_ = difficulty;
    topBarHeight = kTopBarHeight;
    bottomBarHeight = gdc->getLevelListBarHeight();

    levelList_ = eng::ui::ListView::create();
    levelList_->setTouchEnabled(true);
    // The list reaches from the top of the bottom bar to layout_.spaceAbove below the window's top
    // edge. In a window 1920 high with 300 above and a bar of 150, it would be 1470 high.
    levelList_->setContentSize({win.width, win.height - layout_.spaceAbove - bottomBarHeight});
    levelList_->setPosition(0, bottomBarHeight);
    levelList_->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    levelList_->setScrollBarEnabled(false);
    levelList_->setBounceEnabled(true);
    levelList_->setItemsMargin(layout_.itemMargin);
    addChild(levelList_);

    // The entry can be null. The counts then fall back to 0, and further down no top bar is
    // created.
    const localstc_mode_info* entry = gdc->localfunc_gdcGetModeInfoByGameId(gameId);
    const int levelCount = entry ? entry->levelsOf(difficulty) : 0;
    const int difficultyCount = entry ? static_cast<int>(entry->difficultyNames.size()) : 0;
    const int classic = entry && entry->record ? entry->record->classicDifficultyCount() : 0;
    colours_ = difficultys_rules::rowColours(ExcelData::getInstance()->table<LOCALSTC_ModeCellColorData>(),
                                             difficultyCount);
    const eng::Color3B colour = difficultys_rules::colourOf(colours_, difficulty, classic);

    const int rows = rowCount(levelCount);
    const int cur = gdc->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId, difficulty);
    const bool finished = gdc->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(gameId, difficulty);
    // The percentage depends on the list's height, so this must come after setContentSize. It is
    // kept in a member and applied once the rows exist.
    openingPercent_ = openingPercent(levelCount, cur, finished, levelList_->getContentSize().height, layout_);

    for (int r = 0; r < rows; ++r) {
        auto* row = eng::ui::Layout::create();
        row->setContentSize(rowSize_);
        // The upper bound is cut at levelCount, so the last row may be short. With five cells to a
        // row and 7 levels, row 1 would run from 5 to 10 but stops after indexes 5 and 6.
        for (int i = r * kCellsPerRow; i < std::min(levelCount, (r + 1) * kCellsPerRow); ++i)
            row->addChild(buildCell(i, levelCount, cur, colour));
        levelList_->pushBackCustomItem(row);
    }
    // An empty item after the last row adds kFooterHeight of scroll space, so the last cells can
    // be pulled clear of the list's lower edge.
    auto* footer = eng::ui::Layout::create();
    footer->setContentSize({win.width, kFooterHeight});
    levelList_->pushBackCustomItem(footer);
    // The items are laid out first, so that the jump works on the list's full scroll height and
    // not on rows still waiting to be placed.
    levelList_->doLayout();
    levelList_->jumpToPercentVertical(openingPercent_);

    if (entry) localfunc_layerLevelsCreate(*entry, difficulty);
    localfunc_layerLevelsIn();

    askInterstitialIfSpaced();
    return true;
}

// Returns the frame for the caller to add to a row. Face, number, medal and marker are its
// children, so they scale with it; z orders 1, 2 and 3 put the number over the face, the medal
// over the number and the marker on top.
eng::Node* xjqz_layer_levels::buildCell(int index, int levelCount, int currentLevel, eng::Color3B colour) {
    auto* frame = eng::ui::ImageView::create(kFrame, eng::ui::TextureResType::PLIST);
    const eng::Size size = frame->getContentSize();
    const eng::Size win = eng::Director::instance().getWinSize();
    // The height uses the final scale, not the starting scale of 0, so the grown cell rests on the
    // row's lower edge. A frame 200 high at scale 0.8 has its centre at 80.
    frame->setPosition(cellX(index, win.width, size.width, layout_), layout_.cellScale * size.height / 2);
    frame->setScale(0);
    // The cell pops in by overshooting and settling over 0.6 seconds. With a cellScale of 0.8 it
    // goes from 0 to 0.9, back to 0.7 and ends at 0.8.
    frame->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, layout_.cellScale + 0.1f),
                                           eng::ScaleTo::create(0.2f, layout_.cellScale - 0.1f),
                                           eng::ScaleTo::create(0.2f, layout_.cellScale)));
    const CellState state = cellState(index, currentLevel);
    auto* face = eng::ui::ImageView::create(kFace, eng::ui::TextureResType::PLIST);
    face->setPosition(size.width / 2, size.height / 2);
    face->setColor(isOpen(state) ? colour : FrameColours::colour(84));
    frame->addChild(face);
    auto* number = eng::ui::Text::create(std::to_string(index + 1), fontName, 95);
    number->setPosition(size.width / 2, size.height / 2);
    frame->addChild(number, 1);
    if (showsMedal(index, levelCount, currentLevel)) {
        number->setVisible(false);
        auto* medal = eng::ui::ImageView::create(kMedal);
        medal->setScale(0.5f);
        medal->setPosition(size.width / 2, size.height / 2);
        frame->addChild(medal, 2);
    }
    if (state == CellState::Next) {
        auto* marker = eng::ui::ImageView::create(kMarker, eng::ui::TextureResType::PLIST);
        marker->setPosition(size.width - 30, size.height - 11);
        frame->addChild(marker, 3);
    }
    // Closed cells get no listener at all. Open ones pass on where the touch began and ended, so
    // that tapCell can tell a tap from a drag of the list.
    if (isOpen(state)) {
        frame->setTouchEnabled(true);
        frame->addClickEventListener([this, frame, index](eng::Ref*) {
            tapCell(index, frame->getTouchBeganPosition(), frame->getTouchEndPosition());
        });
    }
    // Grows the table to fit the index, so cells may be built in any order; slots not yet filled
    // hold null. The pointers own nothing, as the frames belong to the rows of the list.
    if (cells_.size() <= static_cast<std::size_t>(index)) cells_.resize(static_cast<std::size_t>(index) + 1);
    cells_[static_cast<std::size_t>(index)] = frame;
    return frame;
}

eng::Node* xjqz_layer_levels::getCell(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) return nullptr;
    return cells_[static_cast<std::size_t>(index)];
}

void xjqz_layer_levels::localfunc_layerLevelsCreate(const localstc_mode_info& entry, int difficulty) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const eng::Size win = eng::Director::instance().getWinSize();
    const bool tall = gdc->getDeviceClass() == 2;
    auto* bar = eng::ui::Layout::create();
    bar->setContentSize({win.width, kTopBarHeight});
    bar->setPosition(0, win.height - kTopBarHeight);
    addChild(bar, 1);
    topBar = bar;

    // Text id 0 stands for no name. A difficulty outside the entry's list ends up there and gives
    // an empty title instead of reading past the end.
    const int nameText =
        difficulty >= 0 && static_cast<std::size_t>(difficulty) < entry.difficultyNames.size()
            ? entry.difficultyNames[static_cast<std::size_t>(difficulty)]
            : 0;
    auto* title =
        eng::ui::Text::create(nameText ? gdc->localfunc_gdcGetText(nameText) : "", boldFontName, 75);
    // Measured from the bar's lower edge. The bar is 238 high, so 119 is its middle, while 75 puts
    // the title 163 below the window's top on device class 2.
    const float y = tall ? 75 : 119;
    title->setPosition(bar->getContentSize().width / 2, y);
    title->setTextColor({254, 241, 224, 255});
    title->setOpacity(127);
    bar->addChild(title);

    auto* icon = eng::ui::ImageView::create(
        "Game_Dialog/UI_ModeIcon/qz_gameMode_" + std::to_string(entry.gameId) + ".png",
        eng::ui::TextureResType::PLIST);
    icon->setScale(0.5f);
    icon->setPosition(win.width / 2 - 285, y);
    bar->addChild(icon);

    auto* back = eng::ui::ImageView::create(kBack);
    back->setPosition(72, tall ? 75 : 138);
    bar->addChild(back);
    // The touch area is a separate square of 100 by 100 centred on the back image, so the size
    // that reacts does not depend on the picture's size.
    auto* area = eng::ui::Layout::create();
    area->setContentSize({100, 100});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    area->setTouchEnabled(true);
    area->addClickEventListener([this](eng::Ref*) { pressBack(); });
    back->addChild(area, 1);
}

void xjqz_layer_levels::localfunc_layerLevelsIn() {
    if (!topBar) return;
    const float h = topBar->getContentSize().height;
    // Moves the bar just above the window, then slides it down by its own height. It lands at the
    // window height minus 238, where localfunc_layerLevelsCreate had put it.
    topBar->setPositionY(eng::Director::instance().getWinSize().height);
    topBar->runAction(eng::EaseBackOut::create(eng::MoveBy::create(0.3f, {0, -h})));
}

void xjqz_layer_levels::localfunc_layerLevelsOut(bool) {
    if (topBar)
        topBar->runAction(
            eng::EaseBackIn::create(eng::MoveBy::create(0.3f, {0, topBar->getContentSize().height})));
    // The list's items are rows and their children are the cell frames, so this reaches each cell;
    // the footer has no children. A cell swells for 0.1 seconds and shrinks for 0.2, ending
    // together with the bar's 0.3 second slide.
    for (eng::ui::Widget* item : levelList_->getItems())
        for (eng::Node* cell : item->getChildren())
            cell->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, cell->getScale() + 0.1f),
                                                  eng::ScaleTo::create(0.2f, 0)));
}

// The flag is set first, so a second tap during the animation cannot queue another scene change.
// kLeaveDelay is 0.5 seconds, which lets the 0.3 second exit finish before the callback runs.
void xjqz_layer_levels::leave(std::function<void()> then) {
    leaving_ = true;
    playEffect(sounds::kButton);
    localfunc_layerLevelsOut(true);
    runAction(eng::delayThenCall(kLeaveDelay, std::move(then)));
}

void xjqz_layer_levels::tapCell(int index, eng::Vec2 from, eng::Vec2 to) {
    // A touch that travelled more than 15 is taken as scrolling. From (100, 100) to (109, 112) the
    // distance is exactly 15 and still counts as a tap.
    if (leaving_ || from.distance(to) > kTapTravel) return;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const int cur = gdc->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(gameId_, difficulty_);
    if (!isOpen(cellState(index, cur))) return;
    // Cells count from 0 and levels from 1, hence index + 1 here and in the scene change. A
    // refusal returns before leave, so leaving_ stays false and the grid goes on taking taps.
    if (!gdc->canOpenPuzzle(gameId_, difficulty_, index + 1)) {
        xjqz_game_data_ctrl::refusePuzzle();
        return;
    }
    eng::logInfo("开始第", index + 1, "关");
    // The callback gets copies of the two ids, so it needs nothing from this layer when it runs
    // during the scene change.
    const int game = gameId_, difficulty = difficulty_;
    leave([game, difficulty, index] {
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcChangeSceneByGameId(game, difficulty, index + 1);
    });
}

void xjqz_layer_levels::pressBack() {
    if (leaving_) return;
    const int game = gameId_, difficulty = difficulty_;
    leave([game, difficulty] {
        eng::Director::instance().replaceScene(
            xjqz_layer_difficultys::localfunc_scene(game, difficulty, false));
    });
}
