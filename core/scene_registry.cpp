/*
 * Resolves a game id and difficulty to a puzzle screen, and keeps a builder and a level check for
 * each screen in two arrays indexed by the enum value. A caller first resolves the screen, then
 * looks up its entries, and gets a null pointer where none was registered. The single registry is
 * created on the first call of instance().
 */
#include "core/scene_registry.h"

std::optional<PuzzleScreen> puzzleScreenFor(int gameId, int difficulty) {
    switch (gameId) {
        // The ranges are tested in turn: 8 gives the bridge, 10 the wrap and 11 the hexagon board,
        // while 6, 200 or a negative value matches none and reaches classic.
        case 100:
            if (difficulty == 7 || difficulty == 8) return PuzzleScreen::ConnectBridge;
            if (difficulty == 9 || difficulty == 10) return PuzzleScreen::ConnectWrap;
            if (difficulty >= 11 && difficulty <= 199) return PuzzleScreen::ConnectHexagon;
            return PuzzleScreen::ConnectClassic;
        case 200:
            return PuzzleScreen::HexagonPieces;
        case 300:
            return PuzzleScreen::RollingBall;
        case 400:
            return PuzzleScreen::Tangram;
        case 500:
            return PuzzleScreen::BoxDrop;
        case 600:
            return PuzzleScreen::OneStroke;
        case 700:
            return PuzzleScreen::CellFill;
        case 800:
            return PuzzleScreen::WordConnect;
        case 900:
            return PuzzleScreen::SlidingBlocks;
        case 1000:
            return PuzzleScreen::WaterPipes;
        case 1100:
            return PuzzleScreen::NumberGrid;
        case 1200:
            return PuzzleScreen::BoxPushing;
        case 1300:
            return PuzzleScreen::DashMaze;
        default:
            return std::nullopt;
    }
}

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::setBuilder(PuzzleScreen screen, SceneBuilder builder) {
    // Replaces an earlier builder; passing an empty function unregisters the screen.
    builders_[static_cast<std::size_t>(screen)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::builder(PuzzleScreen screen) const {
    const SceneBuilder& b = builders_[static_cast<std::size_t>(screen)];
    // The pointer refers to the slot itself, so a later setBuilder() or clear() changes what its
    // holder would call.
    return b ? &b : nullptr;
}

void SceneRegistry::setLevelCheck(PuzzleScreen screen, LevelCheck check) {
    checks_[static_cast<std::size_t>(screen)] = std::move(check);
}

const LevelCheck* SceneRegistry::levelCheck(PuzzleScreen screen) const {
    const LevelCheck& c = checks_[static_cast<std::size_t>(screen)];
    return c ? &c : nullptr;
}

void SceneRegistry::clear() {
    for (auto& b : builders_) b = nullptr;
    for (auto& c : checks_) c = nullptr;
}
