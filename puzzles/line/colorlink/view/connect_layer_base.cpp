/*
 * Routes touches, hints, tutorial steps and level changes from the frame to the hooks a screen
 * implements. drawingTouch_ holds the id of the one touch that draws: a press sets it, its end or
 * a rebuild clears it, and moves and ends with another id are dropped. The tutorial finger is a
 * child of `board` that runs one action sequence, which starts itself again. Both kinds of level
 * change go through rebuild, which empties and refills the same `board` node, so a screen must not
 * keep pointers to its children across one.
 */
#include "puzzles/line/colorlink/view/connect_layer_base.h"

#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/nodes/label.h"
#include "frame/level_slide.h"
#include "frame/mistake_popup.h"
#include "puzzles/line/colorlink/view/connect_keys.h"

using colorlink::CellPos;

// The sheet is loaded before the screen builds its board, because sprites are then made by frame
// name. On false nothing of this layer's own has been set up.
bool ConnectLayerBase::initConnectLayer(int g, int d, int l, bool tutorial) {
    if (!localfunc_LayerRoot_initWithId(g, d, l)) return false;
    localfunc_addPlistFile(connect_keys::kLineSheet);
    isTutorial = tutorial;
    if (isTutorial) localfunc_LayerRoot_setSkipStste(true);

    listenToTouches({[this](eng::Touch* t, eng::Event*) { return onConnectTouchBegan(t); },
                     [this](eng::Touch* t, eng::Event*) { onConnectTouchMoved(t); },
                     [this](eng::Touch* t, eng::Event*) { onConnectTouchEnded(t, false); },
                     [this](eng::Touch* t, eng::Event*) { onConnectTouchEnded(t, true); }});
    return true;
}

eng::Vec2 ConnectLayerBase::cellCentre(CellPos cell) const {
    return board->convertToWorldSpace(boardCentre(cell));
}

void ConnectLayerBase::playEffect(const std::string& name) {
    ::playEffect(name);
}

// ---- touches ---------------------------------------------------------------------------------

bool ConnectLayerBase::onConnectTouchBegan(eng::Touch* touch) {
    // A second finger never reaches pressAt, so it neither disturbs the path nor clears the
    // wrong-board label.
    if (drawingTouch_) return claimsSecondTouch();
    board->removeChildByTag(connect_keys::kWrongBoardLabelTag);
    const Press press = pressAt(touch->getId(), touch->getLocation());
    // Left empty for a press that is claimed without drawing. An empty optional equals no id, so
    // the later moves and end of that touch fall out at the comparisons below.
    if (press.drawing) drawingTouch_ = touch->getId();
    return press.claimed;
}

void ConnectLayerBase::onConnectTouchMoved(eng::Touch* touch) {
    if (drawingTouch_ != touch->getId()) return;
    dragTo(touch->getId(), touch->getLocation());
}

// A cancel of the drawing touch ends its drag like a release, so the board never stays mid-drag.
void ConnectLayerBase::onConnectTouchEnded(eng::Touch* touch, bool cancelled) {
    if (drawingTouch_ != touch->getId()) return;
    // Cleared before the hook runs, so whatever releaseAt starts already finds the board free for
    // a new press.
    drawingTouch_.reset();
    releaseAt(touch->getId(), touch->getLocation(), cancelled);
}

// ---- hint, reset, tutorial -------------------------------------------------------------------

void ConnectLayerBase::localfunc_LayerRoot_useHint() {
    // Nothing to give costs nothing: the choice is made before the payment.
    if (!boardHasHint()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    giveHint();
}

void ConnectLayerBase::localfunc_LayerRoot_resetLevel() {
    resetBoard();
}

void ConnectLayerBase::localfunc_LayerRoot_skipTeaching() {
    // With the flag down, a later release no longer asks for the next guide and so cannot bring
    // the finger back.
    isTutorial = false;
    skipBoardTeaching();
    removeTeachingFinger();
}

void ConnectLayerBase::hideGuideFinger() {
    if (!teachingFinger) return;
    // Hiding alone would not last: a running demonstration shows the finger again at its next
    // Place step.
    teachingFinger->stopAllActions();
    teachingFinger->setVisible(false);
}

// Turns the steps of the current guide into one action sequence on the finger. The finger is made
// at the first call and reused until it is removed.
void ConnectLayerBase::newGuideNext(bool press) {
    if (!teachingFinger) {
        localfunc_LayerRoot_createTeachingFinger();
        if (!teachingFinger) return;
        // Leaving its parent drops that parent's reference, so `keep` holds the finger alive until
        // the board owns it. As a child of the board it can take boardCentre values directly as
        // positions.
        eng::RefPtr<eng::Node> keep(teachingFinger);
        teachingFinger->removeFromParentAndCleanup(false);
        board->addChild(teachingFinger, 10);
    }
    const std::vector<CellPos>* guide = currentGuide();
    if (guide == nullptr || guide->empty()) return;
    // Ends the previous demonstration, so two sequences never move the finger at once.
    teachingFinger->stopAllActions();
    eng::Node* finger = teachingFinger;
    using Kind = colorlink::DemoStep::Kind;
    std::vector<eng::FiniteTimeAction*> actions;
    // The frame animation is created when its step is reached and runs beside the sequence, which
    // goes on to its next step without waiting for it. A null animation is skipped.
    auto playFrames = [this, finger](int order) {
        return eng::CallFunc::create([this, finger, order] {
            if (eng::FiniteTimeAction* a = localfunc_LayerRoot_playFingerAni(order)) finger->runAction(a);
        });
    };
    for (const colorlink::DemoStep& step : colorlink::guideDemoSteps(*guide, boardSize(), press)) {
        switch (step.kind) {
            case Kind::Place: {
                const eng::Vec2 at = boardCentre(step.cell);
                actions.push_back(eng::CallFunc::create([finger, at] {
                    finger->setPosition(at);
                    finger->setVisible(true);
                }));
                break;
            }
            case Kind::PressFrames:
                actions.push_back(playFrames(1));
                break;
            case Kind::ReleaseFrames:
                actions.push_back(playFrames(2));
                break;
            case Kind::Wait:
                actions.push_back(eng::DelayTime::create(step.seconds));
                break;
            case Kind::MoveTo:
                // Target positions are computed now, while the sequence is built, so a
                // demonstration keeps to the board layout of this moment.
                actions.push_back(eng::MoveTo::create(step.seconds, boardCentre(step.cell)));
                break;
            case Kind::Hide:
                actions.push_back(eng::Hide::create());
                break;
            case Kind::Restart:
                // Calls back instead of repeating the sequence, so each round reads currentGuide
                // afresh and follows a guide that has changed.
                actions.push_back(eng::CallFunc::create([this] { newGuideNext(true); }));
                break;
        }
    }
    if (!actions.empty()) finger->runAction(eng::Sequence::create(actions));
}

// ---- wrong board -----------------------------------------------------------------------------

void ConnectLayerBase::showWrongBoardFollowUp() {
    // The choice is made now, not after the delay; a setting never stored counts as true.
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(connect_keys::kFillFull, true)) {
        runAction(eng::delayThenCall(0.5f, [this] { createMistakeLayer(); }));
    } else {
        showWrongBoardLabel();
    }
}

void ConnectLayerBase::showWrongBoardLabel() {
    // Repeated wrong boards would otherwise stack labels under the same tag.
    board->removeChildByTag(connect_keys::kWrongBoardLabelTag);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    eng::Label* label = gdc->localfunc_gdcGetLocaleLabel(
        gdc->localfunc_gdcGetText(connect_keys::kTextMistakeMessage), boldFontName, 45);
    const eng::Size win = eng::Director::instance().getWinSize();
    // Without a share button the label sits 220 below the top: a window 1280 high gives y = 1060.
    // These are window measures on a child of `board`, so they fit while the board is at (0, 0).
    label->setPosition(win.width / 2, shareButton ? shareButton->getPositionY() : win.height - 220);
    if (titleLabel) label->setTextColor(titleLabel->getTextColor());
    board->addChild(label, 2, connect_keys::kWrongBoardLabelTag);
}

// All four texts of the colour-link mistake popup, the message included, are in the bold font.
void ConnectLayerBase::createMistakeLayer() {
    MistakePopup::Texts texts;
    texts.title = connect_keys::kTextMistakeTitle;
    texts.message = connect_keys::kTextMistakeMessage;
    texts.cancelCaption = connect_keys::kTextMistakeNoMore;
    texts.confirmCaption = connect_keys::kTextMistakeOk;
    // The first callback stores false, so later wrong boards show the label in place of this
    // popup; the second does nothing.
    MistakePopup::open(
        this, 20, texts, boldFontName, boldFontName,
        [] { xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(connect_keys::kFillFull, false); }, [] {});
}

// ---- level change ----------------------------------------------------------------------------

void ConnectLayerBase::rebuild() {
    // Only the level first opened can be a tutorial. The finger may be a child of `board`, so it
    // is removed before the children are.
    isTutorial = false;
    removeTeachingFinger();
    // A finger still down from the old level must not draw on the new one; its remaining moves are
    // ignored.
    drawingTouch_.reset();
    board->removeAllChildren();
    buildBoard();
    board->setPosition(0, 0);
    localfunc_LayerRoot_showButtonBottom(true);
}

void ConnectLayerBase::localfunc_LayerRoot_nextLevelPrepare() {
    beforeLevelChange();
    rebuild();
}

void ConnectLayerBase::localfunc_LayerRoot_pushNewLevelDataAction() {
    // Runs before the slide is set up, so the hook still sees the old board.
    beforeLevelChange();
    LevelSlide::Steps slide;
    slide.outgoing = {board};
    // The same node slides out and comes back in: once refilled it is put at the origin and
    // returned as the incoming board.
    slide.rebuild = [this]() -> std::vector<eng::Node*> {
        rebuild();
        board->setPosition(0, 0);
        return {board};
    };
    LevelSlide::run(this, std::move(slide));
}
