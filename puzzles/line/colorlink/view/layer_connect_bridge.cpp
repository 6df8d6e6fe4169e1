#include "puzzles/line/colorlink/view/layer_connect_bridge.h"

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
#include "engine/platform/log.h"
#include "puzzles/line/colorlink/view/connect_keys.h"
#include "puzzles/line/colorlink/view/connect_tables.h"

using colorlink::CellPos;

namespace {

void playEffect(const std::string& name) {
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(name, false);
}

}  // namespace

eng::Scene* LayerConnectBridge::scene(int gameId, int difficulty, int level) {
    eng::Scene* s = eng::Scene::create();
    if (auto* layer = create(gameId, difficulty, level)) s->addChild(layer);
    return s;
}

LayerConnectBridge* LayerConnectBridge::create(int gameId, int difficulty, int level) {
    auto* layer = new LayerConnectBridge();
    if (!layer->init(gameId, difficulty, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerConnectBridge::init(int g, int d, int l) {
    if (!localfunc_LayerRoot_initWithId(g, d, l)) return false;
    localfunc_addPlistFile(connect_keys::kLineSheet);
    isTutorial = d == 7 && l == 1;
    if (isTutorial) localfunc_LayerRoot_setSkipStste(true);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMove(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnd(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    board = eng::Node::create();
    addChild(board, 0);
    analyseData();
    initCellData();
    return true;
}

eng::Vec2 LayerConnectBridge::cellCentre(CellPos cell) const {
    const colorlink::Point c = geometry_.centre(cell);
    return board->convertToWorldSpace({c.x, c.y});
}

CellPos LayerConnectBridge::cellUnder(const eng::Touch* touch) const {
    const eng::Vec2 p = board->convertToNodeSpace(touch->getLocation());
    return geometry_.cellAt({p.x, p.y});
}

// ---- board -----------------------------------------------------------------------------------

void LayerConnectBridge::analyseData() {
    level_ = ConnectTables::level(ConnectTables::Table::Bridge, levelId);
}

void LayerConnectBridge::initCellData() {
    trackedTouch_.reset();
    view_.clear();
    const int deviceClass = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    boardBottom = deviceClass == 3 ? 428.0f : deviceClass == 2 ? 686.0f : 569.0f;
    margin = deviceClass == 3 ? 170.0f : 50.0f;
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!level_ || !model_.build(*level_, isTutorial)) {
        eng::logError("colour link: bridge level ", levelId, " is not played; the board stays empty");
        model_ = colorlink::ConnectCoreModel();
        geometry_ = colorlink::BoardGeometry();
        fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
        return;
    }
    geometry_ = colorlink::BoardGeometry::square(win.width, margin, boardBottom, level_->size);
    colorlink::BoardLayout layout;
    layout.style = colorlink::BoardStyle::Bridge;
    layout.geometry = geometry_;
    layout.windowWidth = win.width;
    layout.margin = margin;
    layout.colours = ConnectTables::boardColours();
    for (const auto& [colour, path] : model_.getSolutionPaths()) {
        layout.dots.emplace_back(path.front(), colour);
        layout.dots.emplace_back(path.back(), colour);
    }
    layout.bridges = model_.getBridgeCells();
    view_.build(board, layout);
    redraw();
    if (isTutorial) newGuideNext(true);
    fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
}

void LayerConnectBridge::redraw() {
    view_.showCore(model_.cellViews());
}

// ---- touches ---------------------------------------------------------------------------------

bool LayerConnectBridge::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // After the win the solved board takes no presses until the next level is built.
    if (trackedTouch_ || model_.isWon()) return false;
    const CellPos cell = cellUnder(touch);
    const colorlink::PressResult press = model_.touchBegan(cell);
    if (!press.accepted) return false;
    trackedTouch_ = touch->getId();
    if (press.guideTaken && teachingFinger) {
        teachingFinger->stopAllActions();
        teachingFinger->setVisible(false);
    }
    if (press.cutSound) playEffect(connect_keys::kSoundCut);
    const auto solution = model_.getSolutionPaths().find(model_.getCurrentColour());
    if (solution != model_.getSolutionPaths().end() && !solution->second.empty())
        view_.pulseDots(solution->second.front(), solution->second.back());
    redraw();
    fengerShow(touch->getLocation(), cell);
    return true;
}

void LayerConnectBridge::onTouchMove(eng::Touch* touch, eng::Event*) {
    if (trackedTouch_ != touch->getId()) return;
    const CellPos cell = cellUnder(touch);
    if (!(cell == colorlink::kNoCell)) model_.touchMove(cell);
    redraw();
    fengerShow(touch->getLocation(), cell);
}

void LayerConnectBridge::onTouchEnd(eng::Touch* touch, eng::Event*) {
    endDrag(touch);
}

// A cancelled drawing touch ends its drag like a release, so the board never stays mid-drag.
void LayerConnectBridge::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    endDrag(touch);
}

void LayerConnectBridge::endDrag(eng::Touch* touch) {
    if (trackedTouch_ != touch->getId()) return;
    trackedTouch_.reset();
    showRelease(model_.touchEnd());
    fengerShow(touch->getLocation(), colorlink::kNoCell);
}

void LayerConnectBridge::fengerShow(eng::Vec2 location, CellPos cell) {
    colorlink::ConnectBoardView::showFinger(fingerCircle, location, model_.getCurrentColour(),
                                            model_.fingerOpacity(cell));
}

void LayerConnectBridge::showRelease(const colorlink::ReleaseResult& result) {
    if (result.completionSound > 0) {
        playEffect(connect_keys::kSoundCompletionPrefix + std::to_string(result.completionSound));
        if (result.rippleAt) view_.completionRipple(*result.rippleAt, result.completedColour);
        const auto solution = model_.getSolutionPaths().find(result.completedColour);
        if (solution != model_.getSolutionPaths().end() && !solution->second.empty()) {
            view_.settleDot(solution->second.front());
            view_.settleDot(solution->second.back());
        }
    }
    redraw();
    if (result.guide != colorlink::GuideOutcome::None && result.guideHasMore && isTutorial)
        newGuideNext(true);
    if (result.won) {
        localfunc_LayerRoot_setSkipStste(false);
        localfunc_LayerRoot_gameFinish(0.5f);
    }
}

// ---- hint, reset, tutorial -------------------------------------------------------------------

void LayerConnectBridge::localfunc_LayerRoot_useHint() {
    // Nothing to give costs nothing: the choice is made before the payment.
    if (!model_.hasHint()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    hint();
}

void LayerConnectBridge::hint() {
    const colorlink::HintResult result = model_.hint();
    if (!result.given) return;
    for (CellPos p : result.markers) view_.addHintMarker(p);
    showRelease(result.release);
}

void LayerConnectBridge::localfunc_LayerRoot_resetLevel() {
    model_.resetLevel();
    redraw();
}

void LayerConnectBridge::localfunc_LayerRoot_skipTeaching() {
    isTutorial = false;
    model_.skipTeaching();
    removeTeachingFinger();
}

void LayerConnectBridge::newGuideNext(bool press) {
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
        [this] { newGuideNext(true); });
}

// ---- level change ----------------------------------------------------------------------------

void LayerConnectBridge::onCircleMove() {
    onCircleMoveEnd();
}

void LayerConnectBridge::onCircleMoveEnd() {
    isTutorial = false;
    removeTeachingFinger();
    board->removeAllChildren();
    analyseData();
    initCellData();
    board->setPosition(0, 0);
}

void LayerConnectBridge::localfunc_LayerRoot_nextLevelPrepare() {
    onCircleMove();
    localfunc_LayerRoot_showButtonBottom(true);
}

void LayerConnectBridge::localfunc_LayerRoot_pushNewLevelDataAction() {
    const float w = eng::Director::instance().getWinSize().width;
    board->runAction(
        eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(0.3f, {-w, 0})),
                              eng::DelayTime::create(0.1f), eng::CallFunc::create([this, w] {
                                  onCircleMoveEnd();
                                  localfunc_LayerRoot_showButtonBottom(true);
                                  board->setPosition(w, 0);
                                  board->runAction(eng::Sequence::create(
                                      eng::EaseSineOut::create(eng::MoveTo::create(0.3f, {0, 0})),
                                      eng::CallFunc::create([this] { onSucessEnd(); })));
                              })));
}
