// The word-connect model behind the common driver shape. A move is a swipe: the wheel positions
// touched in order, then the check of the word they spell. The listed swipes spell each answer
// and bonus word once (found or not) and every two-letter pair. The game's hint shows the letters
// of the first answer not found or hinted yet; the driver's hint shows them and proposes the swipe
// of that answer. The stored solution swipes the answers in order. The game's reset button only
// shuffles the wheel, so the driver's reset opens the level again with no progress (the same
// wheel, from a generator seeded with the level id).
#pragma once

#include <memory>

#include "puzzles/common/game_driver.h"
#include "puzzles/common/random_source.h"
#include "puzzles/slide/word/word_board.h"

namespace word {

class WordDriver : public puzzles::GameDriver {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;
    // Starts a parsed level; false when it is empty.
    bool start(const Level& level, int levelId);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return board_ && board_->gameOver(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override { start(level_, levelId_); }
    std::string state() const override;

  private:
    // The wheel positions that spell `w` on the board's wheel; empty when it cannot be spelled.
    std::vector<int> swipeOf(const std::string& w) const;

    Level level_;
    int levelId_ = 0;
    std::unique_ptr<Board> board_;
};

}  // namespace word
