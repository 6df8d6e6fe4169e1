/*
 * Turns the touches, hints and resets of the layer base into calls on a shared path model, then
 * has the screen redraw from it. A press asks the model first and reports whether the touch is
 * claimed and whether it draws; drags feed it cells; a release or a given hint ends in
 * showRelease, which goes through sound, ripple, redraw, next guide and win in that order. No path
 * state is kept here, so updateCellState must follow a change to the model.
 */
#include "puzzles/line/colorlink/view/connect_core_layer.h"

#include <string>

#include "puzzles/line/colorlink/view/connect_board_view.h"
#include "puzzles/line/colorlink/view/connect_keys.h"

using colorlink::CellPos;

bool ConnectCoreLayer::initWithBoard(int g, int d, int l, bool tutorial) {
    if (!initConnectLayer(g, d, l, tutorial)) return false;
    board = eng::Node::create();
    board->setDrawRole(eng::DrawRole::State);
    addChild(board, 0);
    buildBoard();
    return true;
}

const std::vector<CellPos>* ConnectCoreLayer::currentGuide() const {
    const auto& guides = core().getGuidePaths();
    return guides.empty() ? nullptr : &guides.begin()->second;
}

ConnectLayerBase::Press ConnectCoreLayer::pressAt(int, eng::Vec2 location) {
    // After the win the solved board takes no presses until the next level is built.
    if (core().isWon()) return {};
    const CellPos position = positionAt(location);
    const colorlink::PressResult press = core().touchBegan(position);
    if (press.accepted) {
        if (press.guideTaken) hideGuideFinger();
        if (press.cutSound) playEffect(connect_keys::kSoundCut);
        const auto solution = core().getSolutionPaths().find(core().getCurrentColour());
        if (solution != core().getSolutionPaths().end() && !solution->second.empty()) {
            pulseDot(solution->second.front());
            pulseDot(solution->second.back());
        }
        updateCellState();
    } else if (!claimsRefusedPress()) {
        return {};
    }
    fengerShow(location, position);
    // A claimed but refused press returns drawing false, so the base passes on neither its moves
    // nor its end.
    return {true, press.accepted};
}

void ConnectCoreLayer::dragTo(int, eng::Vec2 location) {
    const CellPos position = positionAt(location);
    // Off the board the model is not told of the move, while the finger circle still follows the
    // touch.
    if (!(position == colorlink::kNoCell)) core().touchMove(position);
    updateCellState();
    fengerShow(location, position);
}

void ConnectCoreLayer::releaseAt(int, eng::Vec2 location, bool) {
    showRelease(core().touchEnd());
    fengerShow(location, colorlink::kNoCell);
}

void ConnectCoreLayer::fengerShow(eng::Vec2 location, CellPos position) {
    colorlink::ConnectBoardView::showFinger(fingerCircle, location, core().getCurrentColour(),
                                            core().fingerOpacity(position));
}

void ConnectCoreLayer::showRelease(const colorlink::ReleaseResult& result) {
    // With one complete colour the number is 26 + 1 and gmqz_sound27 plays; 0 skips sound, ripple
    // and settling.
    if (result.completionSound > 0) {
        playEffect(connect_keys::kSoundCompletionPrefix + std::to_string(result.completionSound));
        if (result.rippleAt) rippleAt(*result.rippleAt, result.completedColour);
        const auto solution = core().getSolutionPaths().find(result.completedColour);
        if (solution != core().getSolutionPaths().end() && !solution->second.empty()) {
            settleDot(solution->second.front());
            settleDot(solution->second.back());
        }
    }
    updateCellState();
    if (result.guide != colorlink::GuideOutcome::None && result.guideHasMore && isTutorial)
        newGuideNext(true);
    // A win returns before afterRelease. Hints come through here too, so a hint can finish the
    // level just as a drawn path does.
    if (result.won) {
        beforeFinish();
        localfunc_LayerRoot_setSkipStste(false);
        localfunc_LayerRoot_gameFinish(0.5f);
        return;
    }
    afterRelease(result);
}

void ConnectCoreLayer::giveHint() {
    const colorlink::HintResult result = core().hint();
    if (!result.given) return;
    for (CellPos p : result.markers) addHintMarker(p);
    showRelease(result.release);
}

void ConnectCoreLayer::resetBoard() {
    core().resetLevel();
    updateCellState();
}
