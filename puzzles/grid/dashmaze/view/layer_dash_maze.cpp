/*
 * Draws a dash-maze level and replays moves the session has already decided. A finished touch
 * becomes a direction for game_.swipe, and the DashPlay that comes back goes through startPlayback
 * and tickPlayback, which hands its timed events to applyEvent and its outcome to finishPlay.
 * Tiles and trails are indexed by cell and balls by ball number, so wipeData must run before
 * createChessBoard draws again. busy_ locks out swipes, hints and resets while a move, a win or a
 * level change is under way. Delayed calls carry kActionTag so that a new action can cancel them.
 */
#include "puzzles/grid/dashmaze/view/layer_dash_maze.h"
#include "puzzles/common/view/table_records.h"

#include <array>
#include <map>
#include <string>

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
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/touch.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/particle_system.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "frame/level_slide.h"
#include "frame/mistake_popup.h"
#include "puzzles/grid/dashmaze/view/dash_maze_names.h"

using namespace dashmaze;

namespace {

constexpr float kBaseStep = 0.04f;
constexpr int kBoardZ = 0;
constexpr int kStuckLabelZ = 2;
constexpr int kArrowZ = 10;
constexpr int kEffectZ = 10;
constexpr int kPopupZ = 20;
constexpr char kArrowName[] = "arrows";
constexpr char kPaintName[] = "blockBG";
constexpr char kDecorationName[] = "clipper";

struct Theme {
    eng::Color3B face;
    eng::Color3B side;
};
constexpr std::array<Theme, 5> kThemes = {{
    {{255, 193, 51}, {228, 157, 42}},
    {{0, 192, 254}, {0, 142, 198}},
    {{252, 53, 134}, {215, 27, 103}},
    {{250, 138, 13}, {208, 91, 0}},
    {{78, 221, 71}, {32, 184, 25}},
}};
constexpr eng::Color3B kStuckBlink{246, 53, 59};

// The y axis points up, so kUp is +1. Any other value gives a zero vector, which makes bump move
// nothing.
eng::Vec2 unit(int direction) {
    switch (direction) {
        case kUp:
            return {0, 1};
        case kDown:
            return {0, -1};
        case kLeft:
            return {-1, 0};
        case kRight:
            return {1, 0};
        default:
            return {};
    }
}

// Reads the k-th four-byte group of a record as red, green and blue and skips its fourth byte: k =
// 6 reads bytes 24, 25 and 26.
eng::Color3B colourOfInt(const TableRecord* record, int k) {
    if (!record) return eng::Color3B::WHITE;
    const auto at = static_cast<std::size_t>(4 * k);
    return {record->byteAt(at), record->byteAt(at + 1), record->byteAt(at + 2)};
}

// An editor node playing its own timeline from frame 0; once through, it removes itself at its
// last frame.
eng::Node* editorNode(const char* file, bool loop) {
    eng::Node* node = eng::EditorLoader::createNode(file);
    eng::ActionTimeline* timeline = eng::EditorLoader::createTimeline(file);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
    if (!loop) timeline->setLastFrameCallFunc([node] { node->removeFromParent(); });
    return node;
}

float turnRotation(int code) {
    switch (code) {
        case kTurnUp:
            return -90;
        case kTurnDown:
            return 90;
        case kTurnLeft:
            return 180;
        default:
            return 0;
    }
}

}  // namespace

eng::Scene* LayerDashMaze::scene(int gameId, int difficulty, int level) {
    return puzzleScene<LayerDashMaze>(gameId, difficulty, level);
}

LayerDashMaze* LayerDashMaze::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<LayerDashMaze>(gameId, difficulty, level);
}

LayerDashMaze::~LayerDashMaze() = default;

// Order matters: colours and level data must be in place before createChessBoard, because
// buildCell and cellCentre read them. The tutorial comes after the load, which decides whether
// this layer teaches.
bool LayerDashMaze::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    board_ = eng::Node::create();
    board_->setDrawRole(eng::DrawRole::State);
    addChild(board_, kBoardZ);
    randomShuffle();
    startParseData(levelId);
    createChessBoard();
    if (game_.teaching()) startTutorialDisplay();

    const eng::Size win = eng::Director::instance().getWinSize();
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    stuckLabel_ = gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextStuck), boldFontName, 42);
    stuckLabel_->setPosition(win.width / 2, shareButton ? shareButton->getPositionY() : win.height / 2);
    if (titleLabel) stuckLabel_->setTextColor(titleLabel->getTextColor());
    stuckLabel_->setVisible(false);
    addChild(stuckLabel_, kStuckLabelZ);

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     {}});
    schedule([this](float dt) { tickPlayback(dt); }, "dashmaze.playback");
    return true;
}

// Loads the level into the session and centres the grid. layout must follow load, because it takes
// the columns and rows from the session's board.
void LayerDashMaze::startParseData(int id) {
    std::map<int, DashRecord> records;
    const DashLevel level = parseDashLevel(id, puzzles::tableRecordLookup<LOCALSTC_rush>(records));
    // Only a layer made on the tutorial level teaches; a level reached by next or the swap does not.
    game_.load(level, firstLevel_ && DashMazeGame::teachesOn(id));
    // Cleared after the first load, so later calls pass false for teaching even on a tutorial
    // level.
    firstLevel_ = false;
    layout();
}

// origin_ is the lower left corner of the centred grid. With 160-point cells, a board of 5 columns
// and 4 rows starts 400 left of and 320 below the window's centre.
void LayerDashMaze::layout() {
    const eng::Size win = eng::Director::instance().getWinSize();
    const DashBoard& b = game_.board();
    origin_ = {win.width / 2 - static_cast<float>(b.cols()) * kCellSize / 2,
               win.height / 2 - static_cast<float>(b.rows()) * kCellSize / 2};
}

// Cells are numbered up a column, then column by column. With 4 rows, cell 6 is column 1, row 2,
// so its centre lies 240 right of and 400 above origin_. An empty board returns origin_, which
// avoids a division by zero.
eng::Vec2 LayerDashMaze::cellCentre(int cell) const {
    const int rows = game_.board().rows();
    if (rows <= 0) return origin_;
    const int col = cell / rows;
    const int row = cell % rows;
    return {origin_.x + kCellSize * static_cast<float>(col) + kCellSize / 2,
            origin_.y + kCellSize * static_cast<float>(row) + kCellSize / 2};
}

eng::Vec2 LayerDashMaze::worldOfCell(int cell) const {
    return board_->convertToWorldSpace(cellCentre(cell));
}

// Sets the colours for the next drawing, so it must come before createChessBoard. A draw of 1 to 5
// becomes index 0 to 4, which has to match the length of kThemes.
void LayerDashMaze::randomShuffle() {
    const Theme& t = kThemes[static_cast<std::size_t>(eng::random().intIn(1, 5) - 1)];
    face_ = t.face;
    side_ = t.side;
}

// Appends to tiles_, trails_ and ballSprites_ without clearing them, so a redraw without wipeData
// would leave the indices out of step with the cells and balls.
void LayerDashMaze::createChessBoard() {
    const DashBoard& b = game_.board();
    for (int cell = 0; cell < b.size(); ++cell) buildCell(cell);
    for (std::size_t i = 0; i < b.balls().size(); ++i) {
        auto* ball = eng::Sprite::create(kImageBallBase);
        // With both cascades off, the side colour does not tint the face and top, and the opacity
        // of 0 during an upward step hides the base alone.
        ball->setCascadeColorEnabled(false);
        ball->setCascadeOpacityEnabled(false);
        ball->setPosition(cellCentre(b.balls()[i]));
        ball->setScale(kTileScale);
        ball->setColor(side_);
        const eng::Vec2 mid{ball->getContentSize().width / 2, ball->getContentSize().height / 2};
        auto* faceSprite = eng::Sprite::create(kImagePaint);
        faceSprite->setPosition(mid);
        faceSprite->setColor(face_);
        faceSprite->setDrawRole(eng::DrawRole::Decoration);  // the ball stands out; its face is its look
        ball->addChild(faceSprite, 1);
        auto* top = eng::Sprite::create(kImageBallTop);
        top->setPosition(mid);
        top->setDrawRole(eng::DrawRole::Decoration);
        ball->addChild(top, 2);
        board_->addChild(ball, 5);
        ballSprites_.push_back(ball);
    }
}

void LayerDashMaze::buildCell(int cell) {
    const DashBoard& b = game_.board();
    const eng::Vec2 centre = cellCentre(cell);
    auto* tile = MazeDashBlock::create(kImageBoard);
    tile->setScale(kTileScale);
    tile->setPosition(centre);
    tile->cellIndex = cell;
    tile->blockedDirection = b.blockedDirection(cell);
    // The tile's tint is its own: keys, portals, turns and the paint keep their colours on it.
    tile->setCascadeColorEnabled(false);
    board_->addChild(tile);
    // Pushed before the tile is dressed: the kPainted case below calls setPaintedLook, which finds
    // the tile through tiles_.
    tiles_.push_back(tile);

    // The trail sprite is invisible itself; its connectors bridge the gaps a ball crossed.
    auto* trail = eng::Sprite::create(kImageBoard);
    trail->setScale(kTileScale);
    trail->setPosition(centre);
    trail->setOpacity(0);
    trail->setCascadeOpacityEnabled(false);
    const float w = trail->getContentSize().width;
    const float h = trail->getContentSize().height;
    // Children are laid out in the sprite's unscaled units: 10 / 0.75 is about 13.33, which the
    // 0.75 scale brings back to the 10-point gap.
    const float g = kGap / kTileScale;
    struct Connector {
        int tag;
        bool faceColour;
        float x, y, width, height;
    };
    // Up and down use one strip in the face colour, 17 units longer than the gap so that it
    // overlaps the lower edge of the upper tile. Left and right use two, the side colour in the
    // lowest 16 units and the face colour above it.
    const std::array<Connector, 6> connectors = {{
        {1, true, 0, h, w, g + 17},
        {2, true, 0, 17 - (g + 17), w, g + 17},
        {3, true, -g, 16, g, h - 16},
        {4, false, -g, 0, g, 16},
        {5, true, w, 16, g, h - 16},
        {6, false, w, 0, g, 16},
    }};
    const unsigned bits = b.trail(cell);
    for (const Connector& c : connectors) {
        const eng::Color3B colour = c.faceColour ? face_ : side_;
        auto* rect = eng::LayerColor::create({colour.r, colour.g, colour.b, 255}, c.width, c.height);
        rect->setPosition(c.x, c.y);
        // Tags 1 and 2 double as the direction itself, which relies on kUp being 1 and kDown being
        // 2. The direction then picks the bit of the trail mask.
        const int direction = c.tag <= 2 ? c.tag : c.tag <= 4 ? kLeft : kRight;
        rect->setVisible((bits & (1u << direction)) != 0);
        trail->addChild(rect, 0, c.tag);
    }
    board_->addChild(trail, 1);
    trails_.push_back(trail);

    const eng::Vec2 mid{tile->getContentSize().width / 2, tile->getContentSize().height / 2};
    auto* paint = eng::Sprite::create(kImagePaint);
    paint->setPosition(mid);
    // Added hidden in advance, so painting is a matter of showing and tinting it. It must precede
    // the switch, where kPainted looks it up by name.
    paint->setVisible(false);
    tile->addChild(paint, 1, std::string(kPaintName));

    const int code = b.code(cell);
    auto decorate = [&](eng::Node* node) {
        node->setPosition(mid);
        tile->addChild(node, 2, std::string(kDecorationName));
    };
    switch (code) {
        case kVoid:
            // Hidden rather than left out, so that an index into tiles_ remains the cell number.
            tile->setVisible(false);
            break;
        case kEmpty:
            tile->setColor(empty_);
            break;
        case kPainted:
            setPaintedLook(cell);
            break;
        case kObstacle:
            tile->loadTexture(kImageObstacle);
            break;
        case kWall:
            tile->loadTexture(kImageWall);
            break;
        case kLock:
            tile->loadTexture(kImageLock);
            break;
        case kTurnUp:
        case kTurnDown:
        case kTurnLeft:
        case kTurnRight: {
            tile->setColor(empty_);
            eng::Node* turn = editorNode(kEditorTurnTile, true);
            turn->setScale(1.8f);
            turn->setRotation(turnRotation(code));
            decorate(turn);
            break;
        }
        case kPortal: {
            tile->setColor(empty_);
            auto* portal = eng::Sprite::create(kImagePortal);
            portal->runAction(eng::RepeatForever::create(eng::RotateBy::create(3, 360)));
            decorate(portal);
            break;
        }
        case kKey: {
            tile->setColor(empty_);
            auto* key = eng::Sprite::create(kImageKey);
            // Up 10, down 20 and up 10 add up to zero, so the key bobs every 1.2 s without
            // drifting.
            key->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::MoveBy::create(0.3f, {0, 10}), eng::MoveBy::create(0.6f, {0, -20}),
                                      eng::MoveBy::create(0.3f, {0, 10}))));
            decorate(key);
            break;
        }
        default:
            break;
    }
}

// Loads the board picture again before tinting, so the result does not depend on what the tile
// showed before. Cells out of range are ignored, and a second call changes nothing.
void LayerDashMaze::setPaintedLook(int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= tiles_.size()) return;
    MazeDashBlock* tile = tiles_[static_cast<std::size_t>(cell)];
    tile->loadTexture(kImageBoard);
    tile->setColor(side_);
    if (eng::Node* paint = tile->getChildByName(kPaintName)) {
        paint->setVisible(true);
        paint->setColor(face_);
    }
}

void LayerDashMaze::clearDecoration(int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= tiles_.size()) return;
    if (eng::Node* deco = tiles_[static_cast<std::size_t>(cell)]->getChildByName(kDecorationName)) {
        deco->stopAllActions();
        deco->removeFromParent();
    }
}

// Reveals the bridge on the side the ball leaves by, the animated counterpart of the trail bits in
// buildCell, so the tags here must match the table there. Other directions select no tags.
void LayerDashMaze::showConnectors(int cell, int direction, float delay) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= trails_.size()) return;
    eng::Sprite* trail = trails_[static_cast<std::size_t>(cell)];
    std::vector<int> tags;
    if (direction == kUp) tags = {1};
    if (direction == kDown) tags = {2};
    if (direction == kLeft) tags = {3, 4};
    if (direction == kRight) tags = {5, 6};
    for (int tag : tags) {
        if (eng::Node* c = trail->getChildByTag(tag))
            c->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create()));
    }
}

// Empties the board and leaves busy_ set; the caller must clear it once the new board is drawn, or
// input stays locked. Playback is dropped first, so no pending event reaches a sprite that is
// gone.
void LayerDashMaze::wipeData() {
    busy_ = true;
    playback_ = Playback();
    stopAllActionsByTag(kActionTag);
    // Tiles, trails, balls, and the blink overlays and wall effects left from the last move.
    board_->removeAllChildren();
    ballSprites_.clear();
    trails_.clear();
    tiles_.clear();
}

bool LayerDashMaze::onTouchBegan(eng::Touch* touch, eng::Event*) {
    touchStart_ = touch->getLocation();
    return true;
}

void LayerDashMaze::onTouchMoved(eng::Touch* touch, eng::Event*) {
    touchEnd_ = touch->getLocation();
}

// Measures the swipe from the start to the last moved point. A touch without movement leaves the
// end at (0, 0) and goes to the session as direction 0.
void LayerDashMaze::onTouchEnded(eng::Touch*, eng::Event*) {
    const eng::Vec2 end = touchEnd_;
    // Cleared before the busy_ test, so a swipe made during playback does not lend its end point
    // to a later tap.
    touchEnd_ = {};
    if (busy_) return;
    const bool noEnd = end.x == 0 && end.y == 0;
    const int direction =
        noEnd ? 0 : DashMazeGame::swipeDirection(end.x - touchStart_.x, end.y - touchStart_.y);
    // Read before swipe, which can end the teaching or move it to another step.
    const bool wasTeaching = game_.teaching();
    const int stepBefore = game_.teachingStepIndex();
    DashPlay p = game_.swipe(direction);
    if (p.dropped) {
        if (const char* sound = moveSoundName(p.sound)) playEffect(sound);
        return;
    }
    if (!isDirection(direction)) return;
    stuckLabel_->setVisible(false);
    // Cancels a mistake popup still waiting out its 0.5 s after a stuck position.
    stopAllActionsByTag(kActionTag);
    if (wasTeaching) {
        if (p.teachingEnded)
            localfunc_LayerRoot_setSkipStste(false);
        else if (game_.teachingStepIndex() != stepBefore)
            showTeachingStep();
    }
    if (const char* sound = moveSoundName(p.sound)) playEffect(sound);
    startPlayback({std::move(p)}, false);
}

// Replaces any earlier playback. An empty list returns before busy_ is set, since no tick would
// come to clear it.
void LayerDashMaze::startPlayback(std::vector<DashPlay> plays, bool hint) {
    playback_ = Playback();
    playback_.plays = std::move(plays);
    playback_.hint = hint;
    if (playback_.plays.empty()) return;
    busy_ = true;
    // Fires the events due at time 0 now instead of a frame later.
    tickPlayback(0);
}

// Advances the clock and fires whatever is due. A play ends once its events have all fired and its
// duration has passed, so one long frame can finish several plays in a single call.
void LayerDashMaze::tickPlayback(float dt) {
    if (playback_.play >= playback_.plays.size()) return;
    playback_.elapsed += dt;
    // Events fire once the clock reaches their tick; the small margin absorbs float steps.
    constexpr double kMargin = 1e-4;
    while (playback_.play < playback_.plays.size()) {
        const DashPlay& current = playback_.plays[playback_.play];
        const auto& events = current.move.events;
        while (playback_.event < events.size() &&
               events[playback_.event].time * kSecondsPerTick <= playback_.elapsed + kMargin) {
            applyEvent(events[playback_.event]);
            ++playback_.event;
        }
        if (playback_.event < events.size() ||
            current.move.duration * kSecondsPerTick > playback_.elapsed + kMargin)
            return;
        // The remainder carries over: with 0.215 s on the clock, a play of 0.2 s passes 0.015 s to
        // the next, so a chain of moves does not fall behind.
        playback_.elapsed -= current.move.duration * kSecondsPerTick;
        // A copy, because resetting playback_ below destroys the play that current refers to.
        const DashPlay done = current;
        ++playback_.play;
        playback_.event = 0;
        if (playback_.play >= playback_.plays.size()) {
            playback_ = Playback();
            // Released before finishPlay, which takes the lock again on a win.
            busy_ = false;
        }
        finishPlay(done);
        if (playback_.plays.empty()) return;
    }
}

void LayerDashMaze::applyEvent(const DashEvent& e) {
    using Kind = DashEvent::Kind;
    if (const char* sound = eventSoundName(e)) playEffect(sound);
    auto ball = [this, &e]() -> eng::Sprite* {
        if (e.ball < 0 || static_cast<std::size_t>(e.ball) >= ballSprites_.size()) return nullptr;
        return ballSprites_[static_cast<std::size_t>(e.ball)];
    };
    switch (e.kind) {
        case Kind::Step:
            if (eng::Sprite* b = ball()) {
                // An upward step hides the base and leaves the face and top visible; a step in
                // another direction brings it back.
                b->setOpacity(e.direction == kUp ? 0 : 255);
                b->stopAllActions();
                b->runAction(eng::MoveTo::create(static_cast<float>(e.duration * kSecondsPerTick),
                                                 cellCentre(e.target)));
            }
            showConnectors(e.cell, e.direction, kBaseStep / 3);
            break;
        case Kind::Arrive:
            if (e.code == kKey) {
                // A separate copy on the layer grows and fades, because the key on the tile is
                // removed just below.
                auto* key = eng::Sprite::create(kImageKey);
                key->setPosition(worldOfCell(e.cell));
                addChild(key, kEffectZ);
                key->runAction(eng::Sequence::create(
                    eng::Spawn::create(eng::ScaleTo::create(0.4f, 2), eng::FadeOut::create(0.4f)),
                    eng::RemoveSelf::create()));
            }
            clearDecoration(e.cell);
            setPaintedLook(e.cell);
            // Entering a portal paints both ends and puts the ball at the other one without a
            // slide.
            if (e.code == kPortal && e.target >= 0) {
                clearDecoration(e.target);
                setPaintedLook(e.target);
                if (eng::Sprite* b = ball()) {
                    b->stopAllActions();
                    b->setPosition(cellCentre(e.target));
                }
                // The tile holds its own copy of the blocked direction, taken in buildCell, so it
                // is read again from the board here.
                if (static_cast<std::size_t>(e.target) < tiles_.size())
                    tiles_[static_cast<std::size_t>(e.target)]->blockedDirection =
                        game_.board().blockedDirection(e.target);
            }
            break;
        case Kind::Bump:
            bump(e.direction);
            break;
        case Kind::WallBreak: {
            doShakeAction(board_, {0, 0}, 5);
            if (e.cell >= 0 && static_cast<std::size_t>(e.cell) < tiles_.size()) {
                MazeDashBlock* tile = tiles_[static_cast<std::size_t>(e.cell)];
                tile->loadTexture(kImageBoard);
                tile->setColor(empty_);
            }
            eng::Node* effect = editorNode(kEditorWallBreak, false);
            effect->setPosition(cellCentre(e.cell));
            board_->addChild(effect, kEffectZ);
            auto* sparks = eng::ParticleSystem::create(kParticleWall);
            sparks->setPosition(cellCentre(e.cell));
            sparks->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
            const eng::Color4F orange{255 / 255.0f, 135 / 255.0f, 60 / 255.0f, 1};
            sparks->setStartColor(orange);
            sparks->setEndColor(orange);
            sparks->setAutoRemoveOnFinish(true);
            board_->addChild(sparks, kEffectZ + 1);
            break;
        }
        case Kind::Unlock: {
            if (e.cell >= 0 && static_cast<std::size_t>(e.cell) < tiles_.size()) {
                MazeDashBlock* tile = tiles_[static_cast<std::size_t>(e.cell)];
                tile->loadTexture(kImageBoard);
                tile->setColor(empty_);
            }
            // The tile already looks like a plain cell, so this copy plays the lock's exit: 0.22 s
            // and 0.18 s of scaling fill the 0.4 s fade.
            auto* lock = eng::Sprite::create(kImageLock);
            lock->setPosition(worldOfCell(e.cell));
            addChild(lock, kEffectZ);
            lock->runAction(eng::Sequence::create(
                eng::Spawn::create(eng::Sequence::create(eng::ScaleTo::create(0.22f, 0.8f),
                                                         eng::ScaleTo::create(0.18f, 1.2f)),
                                   eng::FadeOut::create(0.4f)),
                eng::RemoveSelf::create()));
            break;
        }
        case Kind::Stop:
            // Snaps the ball to its cell, so a move cut short by frame timing leaves no offset.
            if (eng::Sprite* b = ball()) {
                b->stopAllActions();
                b->setPosition(cellCentre(e.cell));
            }
            break;
    }
}

void LayerDashMaze::finishPlay(const DashPlay& p) {
    if (p.outcome == DashOutcome::Solved) {
        // Set again after tickPlayback released it, so no swipe, hint or reset can cancel the
        // delayed finish, which shares kActionTag.
        busy_ = true;
        playEffect(kSoundSolved);
        for (eng::Sprite* b : ballSprites_) b->stopAllActions();
        runAfter(0.5f, [this] {
            if (levelId == kTutorialLevelId && skipButton && skipButton->isVisible())
                localfunc_LayerRoot_setSkipStste(false);
            localfunc_LayerRoot_gameFinish(0.5f);
        });
    } else if (p.outcome == DashOutcome::Stuck) {
        showStuck();
    }
}

// Blinks unpainted cells with temporary overlays above the tiles and balls, then lets the setting
// choose between popup and label. After the last play busy_ is already false, so the player can
// act while the cells blink.
void LayerDashMaze::showStuck() {
    const DashBoard& b = game_.board();
    for (int cell = 0; cell < b.size() && static_cast<std::size_t>(cell) < tiles_.size(); ++cell) {
        // Looks for plain empty cells alone; turn tiles, portals and keys not yet reached get no
        // overlay.
        if (b.code(cell) != kEmpty) continue;
        auto* overlay = MazeDashBlock::create(kImageBoard);
        overlay->setScale(kTileScale);
        overlay->setColor(kStuckBlink);
        overlay->cellIndex = cell;
        overlay->setPosition(tiles_[static_cast<std::size_t>(cell)]->getPosition());
        board_->addChild(overlay, kEffectZ);
        overlay->runAction(eng::Sequence::create(eng::Blink::create(1, 5), eng::RemoveSelf::create()));
    }
    if (eng::settings().getBool(kMistakePopupKey, true))
        runAfter(0.5f, [this] { createMistakeLayer(); });
    else
        stuckLabel_->setVisible(true);
}

// Both buttons reset the level. The cancel button first stores false for the popup setting, so the
// next stuck position shows the label instead.
void LayerDashMaze::createMistakeLayer() {
    playEffect(sounds::kMistake);
    MistakePopup::Texts texts;
    texts.title = kTextMistakeTitle;
    texts.message = kTextStuck;
    texts.cancelCaption = kTextNeverAgain;
    texts.confirmCaption = kTextRetry;
    MistakePopup::open(
        this, kPopupZ, texts, fontName, boldFontName,
        [this] {
            eng::settings().setBool(kMistakePopupKey, false);
            localfunc_LayerRoot_resetLevel();
        },
        [this] { localfunc_LayerRoot_resetLevel(); });
}

// Nudges the board 7 points in the given direction and back within 0.1 s. The moves are relative,
// so without stopping and zeroing first, an interrupted nudge would leave the board off its place.
void LayerDashMaze::bump(int direction) {
    board_->stopAllActions();
    board_->setPosition(0, 0);
    const eng::Vec2 d = unit(direction) * 7.0f;
    board_->runAction(eng::Sequence::create(eng::MoveBy::create(0.08f, d),
                                            eng::EaseSineIn::create(eng::MoveBy::create(0.02f, d * -1.0f))));
}

// Five shrinking swings to the right and back: at strength 5 they are 30, 25, 20, 15 and 10
// points, 0.4 s in all. Each pair cancels out, so the node ends at the given position.
void LayerDashMaze::doShakeAction(eng::Node* node, eng::Vec2 position, float strength) {
    node->stopAllActions();
    node->setPosition(position);
    std::vector<eng::FiniteTimeAction*> moves;
    for (int k = 6; k >= 2; --k) {
        moves.push_back(eng::MoveBy::create(0.04f, {static_cast<float>(k) * strength, 0}));
        moves.push_back(eng::MoveBy::create(0.04f, {-static_cast<float>(k) * strength, 0}));
    }
    node->runAction(eng::Sequence::create(moves));
}

// The tag is what lets stopAllActionsByTag(kActionTag) call off delayed work before it acts on a
// changed board.
void LayerDashMaze::runAfter(float delay, std::function<void()> fn) {
    eng::runAfter(this, delay, std::move(fn))->setTag(kActionTag);
}

// A refused hint leaves the screen as it was: the label, delayed calls and board are touched only
// after the session has given one.
void LayerDashMaze::localfunc_LayerRoot_useHint() {
    if (busy_ || !game_.hintAvailable()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    DashHint hint = game_.useHint();
    if (!hint.given) return;
    stuckLabel_->setVisible(false);
    stopAllActionsByTag(kActionTag);
    if (hint.resetFirst) {
        wipeData();
        createChessBoard();
        // wipeData set the lock, and startPlayback would not clear it if the hint held no moves.
        busy_ = false;
    }
    startPlayback(std::move(hint.moves), true);
}

// The label goes away even when a running move refuses the reset. randomShuffle is not called, so
// a retry keeps the level's colours.
void LayerDashMaze::localfunc_LayerRoot_resetLevel() {
    if (game_.over()) return;
    stuckLabel_->setVisible(false);
    if (busy_) return;
    if (!game_.reset()) return;
    stopAllActionsByTag(kActionTag);
    wipeData();
    createChessBoard();
    busy_ = false;
    if (game_.teaching()) showTeachingStep();
}

void LayerDashMaze::localfunc_LayerRoot_nextLevelPrepare() {
    wipeData();
    randomShuffle();
    // A bump or shake cut off halfway would leave the new board displaced.
    board_->stopAllActions();
    board_->setPosition(0, 0);
    startParseData(levelId);
    createChessBoard();
    busy_ = false;
}

// Does the same rebuild as localfunc_LayerRoot_nextLevelPrepare, but inside a slide: board_
// leaves, is emptied and refilled, and is handed back as the incoming node. The lock is released
// by settled and not by rebuild, so no swipe starts before the slide has settled.
void LayerDashMaze::localfunc_LayerRoot_pushNewLevelDataAction() {
    busy_ = true;
    stopAllActionsByTag(kActionTag);
    board_->stopAllActions();
    board_->setPosition(0, 0);
    LevelSlide::Steps slide;
    slide.outgoing = {board_};
    slide.rebuild = [this]() -> std::vector<eng::Node*> {
        wipeData();
        randomShuffle();
        board_->stopAllActions();
        board_->setPosition(0, 0);
        startParseData(levelId);
        createChessBoard();
        return {board_};
    };
    slide.settled = [this] { busy_ = false; };
    slide.settleAfter = 0.35f;
    slide.arriveEasedIn = true;
    slide.tag = kActionTag;
    LevelSlide::run(this, std::move(slide));
}

// Places the arrow 200 above the hint node, or above bottomBarHeight when there is none. The
// finger must be created before showTeachingStep, which would otherwise turn the arrow without a
// demo.
void LayerDashMaze::startTutorialDisplay() {
    localfunc_LayerRoot_setSkipStste(true);
    const eng::Size win = eng::Director::instance().getWinSize();
    float y = bottomBarHeight;
    if (hintNode) y = hintNode->convertToWorldSpace({0, 0}).y;
    auto* arrow = eng::Sprite::create(kImageArrow);
    arrow->setPosition(win.width / 2, y + 200);
    const auto* colours = ExcelData::getInstance()->find<LOCALSTC_sokobanColorInfo>(2);
    arrow->setColor(colourOfInt(colours, 6));
    addChild(arrow, kArrowZ, std::string(kArrowName));
    localfunc_LayerRoot_createTeachingFinger();
    showTeachingStep();
}

// Finger offsets are relative to the arrow: with the arrow at x 320, a fingerFromX of -50 starts
// the demo at 270. An index without a step, or an arrow already removed, changes nothing.
void LayerDashMaze::showTeachingStep() {
    const DashTeachingStep* step = DashMazeGame::teachingStep(game_.teachingStepIndex());
    auto* arrow = getChildByName(kArrowName);
    if (!step || !arrow) return;
    arrow->setRotation(static_cast<float>(step->arrowRotation));
    if (!teachingFinger) return;
    const eng::Vec2 at = arrow->getPosition();
    const eng::Vec2 from{at.x + static_cast<float>(step->fingerFromX),
                         at.y + static_cast<float>(step->fingerFromY)};
    const eng::Vec2 to{at.x + static_cast<float>(step->fingerToX),
                       at.y + static_cast<float>(step->fingerToY)};
    runFingerDemo(from, eng::MoveTo::create(0.2f, to));
}

// With the arrow gone, a later showTeachingStep finds no child of that name and returns early.
void LayerDashMaze::localfunc_LayerRoot_skipTeaching() {
    game_.skipTeaching();
    removeTeachingFinger();
    removeChildByName(kArrowName);
}
