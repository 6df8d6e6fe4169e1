#include "puzzles/line/colorlink/view/layer_connect.h"

#include <string>

#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/platform/log.h"
#include "frame/mistake_popup.h"
#include "puzzles/line/colorlink/view/connect_keys.h"
#include "puzzles/line/colorlink/view/connect_tables.h"

using colorlink::CellPos;

namespace {

void playEffect(const std::string& name) {
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(name, false);
}

eng::ui::Layout* windowLayout(eng::Size win) {
    auto* layout = eng::ui::Layout::create();
    layout->setContentSize(win);
    return layout;
}

}  // namespace

eng::Scene* xjqz_layer_connect::localfunc_scene(int gameId, int difficulty, int level) {
    eng::Scene* scene = eng::Scene::create();
    if (auto* layer = create(gameId, difficulty, level)) scene->addChild(layer);
    return scene;
}

xjqz_layer_connect* xjqz_layer_connect::create(int gameId, int difficulty, int level) {
    auto* layer = new xjqz_layer_connect();
    if (!layer->init(gameId, difficulty, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool xjqz_layer_connect::init(int g, int d, int l) {
    if (!localfunc_LayerRoot_initWithId(g, d, l)) return false;
    localfunc_addPlistFile(connect_keys::kLineSheet);
    isTutorial = d == 0 && l == 1;
    if (isTutorial) localfunc_LayerRoot_setSkipStste(true);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { localfunc_onTouchMove(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { localfunc_onTouchEnd(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    const int deviceClass = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    boardBottom = deviceClass == 3 ? 428.0f : deviceClass == 2 ? 686.0f : 569.0f;
    margin = deviceClass == 3 ? 170.0f : 50.0f;
    const eng::Size win = eng::Director::instance().getWinSize();
    boardWrapper = windowLayout(win);
    boardWrapper->setAnchorPoint({0.5f, 0.5f});
    boardWrapper->setPosition(win.width / 2, win.height / 2);
    addChild(boardWrapper, 0);
    board = windowLayout(win);
    boardWrapper->addChild(board);
    localfunc_LayerConnect_initChessDataByID();
    fingerCircle = colorlink::ConnectBoardView::createFingerCircle(boardWrapper, 0);
    inputBlocker = windowLayout(win);
    inputBlocker->setTouchEnabled(false);
    addChild(inputBlocker, 10);
    return true;
}

eng::Vec2 xjqz_layer_connect::cellCentre(CellPos cell) const {
    const colorlink::Point c = geometry_.centre(cell);
    return board->convertToWorldSpace({c.x, c.y});
}

CellPos xjqz_layer_connect::cellUnder(const eng::Touch* touch) const {
    const eng::Vec2 p = board->convertToNodeSpace(touch->getLocation());
    return geometry_.cellAt({p.x, p.y});
}

// ---- board -----------------------------------------------------------------------------------

void xjqz_layer_connect::localfunc_LayerConnect_initChessDataByID() {
    board->removeAllChildren();
    view_.clear();
    const eng::Size win = eng::Director::instance().getWinSize();
    const auto level = ConnectTables::level(ConnectTables::Table::Classic, levelId);
    if (!level || !model_.build(*level, isTutorial)) {
        eng::logError("colour link: level ", levelId, " is not played; the board stays empty");
        model_ = colorlink::ClassicConnectModel();
        geometry_ = colorlink::BoardGeometry();
        return;
    }
    geometry_ = colorlink::BoardGeometry::square(win.width, margin, boardBottom, level->size);
    colorlink::BoardLayout layout;
    layout.style = colorlink::BoardStyle::Classic;
    layout.geometry = geometry_;
    layout.windowWidth = win.width;
    layout.margin = margin;
    layout.colours = ConnectTables::boardColours();
    for (const auto& [colour, dots] : model_.getDotMap())
        for (CellPos p : dots) layout.dots.emplace_back(p, colour);
    view_.build(board, layout);
    redraw();
    if (isTutorial) localfunc_LayerConnect_newGuideNext(true);
}

void xjqz_layer_connect::redraw() {
    view_.showClassic(model_.cellViews());
}

// ---- touches ---------------------------------------------------------------------------------

bool xjqz_layer_connect::onTouchBegan(eng::Touch* touch, eng::Event*) {
    board->removeChildByTag(connect_keys::kWrongBoardLabelTag);
    const CellPos cell = cellUnder(touch);
    const colorlink::ClassicPressResult press = model_.onTouchBegan(touch->getId(), cell);
    if (!press.tracked) return true;
    if (press.guideTaken && teachingFinger) {
        teachingFinger->stopAllActions();
        teachingFinger->setVisible(false);
    }
    if (press.cutSound) playEffect(connect_keys::kSoundCut);
    redraw();
    const auto dots = model_.getDotMap().find(model_.getCurrentColour());
    if (dots != model_.getDotMap().end() && dots->second.size() == 2)
        view_.pulseDots(dots->second.front(), dots->second.back());
    localfunc_LayerConnect_fengerShow(touch->getLocation(), cell);
    return true;
}

void xjqz_layer_connect::localfunc_onTouchMove(eng::Touch* touch, eng::Event*) {
    if (model_.getTrackedTouch() != touch->getId()) return;
    const CellPos cell = cellUnder(touch);
    model_.onTouchMove(touch->getId(), cell);
    redraw();
    localfunc_LayerConnect_fengerShow(touch->getLocation(), cell);
}

void xjqz_layer_connect::localfunc_onTouchEnd(eng::Touch* touch, eng::Event*) {
    if (model_.getTrackedTouch() != touch->getId()) return;
    fingerCircle->setVisible(false);
    showRelease(model_.onTouchEnd(touch->getId()));
}

// A cancel of the drawing touch ends its drag like a release; the model ignores other touches.
void xjqz_layer_connect::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    if (model_.getTrackedTouch() != touch->getId()) return;
    fingerCircle->setVisible(false);
    showRelease(model_.onTouchCancelled(touch->getId()));
}

void xjqz_layer_connect::localfunc_LayerConnect_fengerShow(eng::Vec2 location, CellPos cell) {
    colorlink::ConnectBoardView::showFinger(fingerCircle, location, model_.getCurrentColour(),
                                            model_.fingerOpacity(cell));
}

void xjqz_layer_connect::showRelease(const colorlink::ClassicReleaseResult& result) {
    if (!result.released) {
        redraw();
        return;
    }
    if (result.completionSound > 0) {
        playEffect(connect_keys::kSoundCompletionPrefix + std::to_string(result.completionSound));
        if (result.rippleAt) view_.completionRipple(*result.rippleAt, result.completedColour);
        const auto dots = model_.getDotMap().find(result.completedColour);
        if (dots != model_.getDotMap().end())
            for (CellPos p : dots->second) view_.settleDot(p);
    }
    redraw();
    if (result.guide != colorlink::ClassicGuide::None && result.guideHasMore && isTutorial)
        localfunc_LayerConnect_newGuideNext(true);
    if (result.won) {
        inputBlocker->setTouchEnabled(true);
        localfunc_LayerRoot_setSkipStste(false);
        localfunc_LayerRoot_gameFinish(0.5f);
        return;
    }
    if (!result.wrongBoard) return;
    view_.blinkEmptyCells(result.emptyCells);
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(connect_keys::kFillFull, true)) {
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                            localfunc_LayerConnect_createMistakeLayer();
                                        })));
    } else {
        showWrongBoardLabel();
    }
}

void xjqz_layer_connect::showWrongBoardLabel() {
    board->removeChildByTag(connect_keys::kWrongBoardLabelTag);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    eng::Label* label = gdc->localfunc_gdcGetLocaleLabel(
        gdc->localfunc_gdcGetText(connect_keys::kTextMistakeMessage), boldFontName, 45);
    const eng::Size win = eng::Director::instance().getWinSize();
    label->setPosition(win.width / 2, shareButton ? shareButton->getPositionY() : win.height - 220);
    if (titleLabel) label->setTextColor(titleLabel->getTextColor());
    board->addChild(label, 2, connect_keys::kWrongBoardLabelTag);
}

void xjqz_layer_connect::localfunc_LayerConnect_createMistakeLayer() {
    MistakePopup::Texts texts;
    texts.title = connect_keys::kTextMistakeTitle;
    texts.message = connect_keys::kTextMistakeMessage;
    texts.cancelCaption = connect_keys::kTextMistakeNoMore;
    texts.confirmCaption = connect_keys::kTextMistakeOk;
    MistakePopup::open(
        this, 20, texts, fontName, boldFontName,
        [] { xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(connect_keys::kFillFull, false); }, [] {});
}

// ---- hint, reset, tutorial -------------------------------------------------------------------

void xjqz_layer_connect::localfunc_LayerRoot_useHint() {
    // Nothing to give costs nothing: the choice is made before the payment.
    if (!model_.hasHint()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    localfunc_hint();
}

void xjqz_layer_connect::localfunc_hint() {
    const colorlink::ClassicHintResult result = model_.hint();
    if (!result.given) return;
    for (CellPos p : result.markers) view_.addHintMarker(p);
    showRelease(result.release);
}

void xjqz_layer_connect::localfunc_LayerRoot_resetLevel() {
    model_.resetLevel();
    redraw();
}

void xjqz_layer_connect::localfunc_LayerRoot_skipTeaching() {
    isTutorial = false;
    model_.skipTeaching();
    removeTeachingFinger();
}

void xjqz_layer_connect::localfunc_LayerConnect_newGuideNext(bool press) {
    if (!teachingFinger) {
        localfunc_LayerRoot_createTeachingFinger();
        if (!teachingFinger) return;
        eng::RefPtr<eng::Node> keep(teachingFinger);
        teachingFinger->removeFromParentAndCleanup(false);
        board->addChild(teachingFinger, 10);
    }
    const auto& guides = model_.getGuidePaths();
    if (guides.empty()) return;
    teachingFinger->stopAllActions();
    view_.runGuideDemo(
        teachingFinger, colorlink::guideDemoSteps(guides.begin()->second, model_.size(), press),
        [this](int order) { return localfunc_LayerRoot_playFingerAni(order); },
        [this] { localfunc_LayerConnect_newGuideNext(true); });
}

// ---- level change ----------------------------------------------------------------------------

void xjqz_layer_connect::rebuild() {
    isTutorial = false;
    removeTeachingFinger();
    localfunc_LayerConnect_initChessDataByID();
    board->setPosition(0, 0);
    localfunc_LayerRoot_showButtonBottom(true);
}

void xjqz_layer_connect::localfunc_LayerRoot_nextLevelPrepare() {
    inputBlocker->setTouchEnabled(false);
    rebuild();
}

void xjqz_layer_connect::localfunc_LayerRoot_pushNewLevelDataAction() {
    inputBlocker->setTouchEnabled(false);
    const float w = eng::Director::instance().getWinSize().width;
    board->runAction(eng::Sequence::create(
        eng::EaseSineIn::create(eng::MoveTo::create(0.3f, {-w, 0})), eng::DelayTime::create(0.1f),
        eng::CallFunc::create([this, w] {
            rebuild();
            board->setPosition(w, 0);
            board->runAction(eng::EaseSineOut::create(eng::MoveTo::create(0.3f, {0, 0})));
        })));
}
