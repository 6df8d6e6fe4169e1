// Every game's level reader. The first line names the reader and may give a number (the level id,
// or the entry of a JSON level file). The other lines are the level text itself, or its records'
// strings, one a line: for the readers that look records up by id each record starts with an id
// line; the rolling-ball and sliding-block records come in the reader's order, 8L first. A level a
// reader accepts is played through the game's driver: its moves, hint, undo and reset.
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "puzzles/grid/dashmaze/dash_driver.h"
#include "puzzles/grid/dashmaze/dash_level.h"
#include "puzzles/grid/sokoban/sokoban_driver.h"
#include "puzzles/grid/sokoban/sokoban_level.h"
#include "puzzles/grid/sudoku/sudoku_driver.h"
#include "puzzles/grid/sudoku/sudoku_level.h"
#include "puzzles/grid/waterpipe/pipe_driver.h"
#include "puzzles/grid/waterpipe/pipe_level.h"
#include "puzzles/line/cellfill/fill_driver.h"
#include "puzzles/line/colorlink/connect_driver.h"
#include "puzzles/line/colorlink/wrap_connect_model.h"
#include "puzzles/line/onestroke/one_stroke_driver.h"
#include "puzzles/slide/boxdrop/box_driver.h"
#include "puzzles/slide/boxdrop/box_level.h"
#include "puzzles/slide/hexagon/hex_driver.h"
#include "puzzles/slide/rollingball/rolling_driver.h"
#include "puzzles/slide/rollingball/rolling_level.h"
#include "puzzles/slide/sliding/sliding_driver.h"
#include "puzzles/slide/tangram/tangram_driver.h"
#include "puzzles/slide/word/word_driver.h"

namespace {

// Records made of the lines from `from` on: each an id line, then `width` strings; `fill` copies
// one record's strings in.
template <class Record>
std::map<int, Record> records(const std::vector<std::string>& lines, std::size_t from, std::size_t width,
                              const std::function<void(Record&, const std::string*)>& fill) {
    std::map<int, Record> out;
    for (std::size_t at = from; at + 1 + width <= lines.size(); at += 1 + width)
        fill(out[std::atoi(lines[at].c_str())], &lines[at + 1]);
    return out;
}

template <class Record>
std::function<const Record*(int)> lookup(const std::map<int, Record>& recs) {
    // The returned function refers to the map and does not copy it, so the map must outlive it;
    // the callers below keep theirs in a named local. An unknown id gives nullptr.
    return [&recs](int id) -> const Record* {
        auto it = recs.find(id);
        return it == recs.end() ? nullptr : &it->second;
    };
}

template <std::size_t N>
void copy(std::array<std::string, N>& to, const std::string* from) {
    // `from` must point at no fewer than N strings, so the width given to records() may not be
    // smaller than the array being filled.
    for (std::size_t i = 0; i < N; ++i) to[i] = from[i];
}

// A few moves of an accepted level through its driver: the first move listed each time, with the
// hint, an undo and a reset on the way.
void play(puzzles::GameDriver& driver) {
    for (int step = 0; step < 16 && !driver.won(); ++step) {
        if (step == 4) (void)driver.hint();
        // The list is fetched again for every step because a move or an undo can change it. The
        // step number picks the entry: with 3 moves listed, step 7 takes index 1.
        const std::vector<puzzles::Move> moves = driver.moves();
        // Besides ending the play, this keeps the remainder below from dividing by zero.
        if (moves.empty()) break;
        // Only a move the driver accepted at step 8 is undone, so the undo has a move to take
        // back.
        if (driver.apply(moves[static_cast<std::size_t>(step) % moves.size()]) && step == 8) driver.undo();
    }
    (void)driver.state();
    // State and reset are also exercised when the loop stopped early, whether by a win or by an
    // empty move list.
    driver.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all = fuzz::text(data, size);
    const std::vector<std::string> lines = fuzz::lines(all);
    // fuzz::lines() returns at least one string even for empty input, so the first line exists.
    std::istringstream head(lines[0]);
    std::string reader;
    int number = 1;
    // The default of 1 stays when nothing follows the name: "dash" gives 1 and "dash 12" gives 12.
    // Text that is no number, as in "dash x", stores 0.
    head >> reader >> number;
    const std::size_t cut = all.find('\n');
    // The unsplit text after the first line, for the readers that take a whole level file; empty
    // when there is no line break.
    const std::string rest(cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1));

    if (reader == "dash") {
        const auto recs = records<dashmaze::DashRecord>(lines, 1, 8, [](auto& r, const std::string* s) {
            copy(r.strings, s);
            // Index 7 is the highest that the record width of 8 allows.
            r.last = s[7];
        });
        dashmaze::DashDriver driver;
        // The parser's result goes straight to start(), whose false keeps a refused level from
        // being played.
        if (driver.start(dashmaze::parseDashLevel(number, lookup(recs)), number)) play(driver);
        // The solutions are parsed whether or not the level was accepted, so this parser gets
        // input from every record.
        for (const auto& [id, r] : recs) (void)dashmaze::parseDashSolution(r.last);
    } else if (reader == "sudoku") {
        const auto recs = records<sudoku::SudokuRecord>(
            lines, 1, 18, [](auto& r, const std::string* s) { copy(r.strings, s); });
        sudoku::SudokuDriver driver;
        if (driver.start(sudoku::parseSudokuLevel(number, lookup(recs)), number)) play(driver);
        // Every line is tried as a list, the first line and the id lines included.
        for (const auto& l : lines) (void)sudoku::parseList(l);
    } else if (reader == "pipe") {
        const std::string direction = lines.size() > 1 ? lines[1] : std::string();
        const auto recs = records<waterpipe::PipeRecord>(
            lines, 2, 9, [](auto& r, const std::string* s) { copy(r.strings, s); });
        waterpipe::PipeDriver driver;
        if (driver.start(
                waterpipe::parsePipeLevel(number, lookup(recs),
                                          [&](int) { return lines.size() > 1 ? &direction : nullptr; }),
                number))
            play(driver);
    } else if (reader == "sokoban") {
        const auto recs = records<sokoban::SokobanRecord>(lines, 1, 10, [](auto& r, const std::string* s) {
            copy(r.strings, s);
            r.last = s[9];
        });
        sokoban::SokobanDriver driver;
        if (driver.start(sokoban::parseSokobanLevel(number, lookup(recs)))) play(driver);
        // One vector serves all the calls, so each one receives whatever the call before left in
        // it.
        std::vector<bool> pushes;
        for (const auto& [id, r] : recs) (void)sokoban::parseSokobanSolution(r.last, &pushes);
    } else if (reader == "line") {
        const auto recs =
            records<onestroke::LineRow>(lines, 1, 8, [](auto& r, const std::string* s) { copy(r, s); });
        onestroke::OneStrokeDriver driver;
        // The level is declared in the condition, so it exists until play() is over; a refused
        // level is empty and is never dereferenced.
        if (const auto level = onestroke::parseOneStrokeLevel(number, lookup(recs));
            level && driver.start(*level, number))
            play(driver);
    } else if (reader == "ball") {
        rolling::BallRecords recs;
        std::size_t at = 1;
        for (auto& r : recs) {
            if (at + 17 > lines.size()) break;
            r.emplace();
            for (std::size_t i = 0; i < 8; ++i) r->start[i] = lines[at + i], r->answer[i] = lines[at + 8 + i];
            r->par = std::atoi(lines[at + 16].c_str());
            at += 17;
        }
        rolling::RollingDriver driver;
        if (driver.start(rolling::parseLevel(recs, number))) play(driver);
        for (const auto& l : lines) (void)rolling::parseCell(l);
    } else if (reader == "sliding") {
        sliding::RecordRows rows;
        std::size_t at = 1;
        for (auto& r : rows) {
            if (at + 6 > lines.size()) break;
            r.emplace(lines.begin() + static_cast<std::ptrdiff_t>(at),
                      lines.begin() + static_cast<std::ptrdiff_t>(at + 6));
            at += 6;
        }
        sliding::SlidingDriver driver;
        if (driver.start(sliding::parseLevel(rows, number), number)) play(driver);
    } else if (reader == "word") {
        std::array<std::string, 30> strings;
        // Lines beyond the thirtieth are ignored, and missing ones leave empty strings, so the
        // parser gets a full array in either case.
        for (std::size_t i = 0; i < 30 && i + 1 < lines.size(); ++i) strings[i] = lines[i + 1];
        word::WordDriver driver;
        if (driver.start(word::parseLevel(strings, number), number)) play(driver);
    } else if (reader == "boxdrop") {
        boxdrop::BoxDriver driver;
        if (driver.start(boxdrop::parseLevel(rest, number))) play(driver);
    } else if (reader == "fill") {
        cellfill::FillDriver driver;
        if (const auto level = cellfill::parseFillLevel(rest); level && driver.start(*level, number))
            play(driver);
    } else if (reader == "wrap") {
        colorlink::WrapDriver driver;
        if (const auto level = colorlink::parseWrapLevel(rest); level && driver.start(*level, false))
            play(driver);
    } else if (reader == "connect") {
        // The same text is read in both level forms, each with its own driver, so a refusal by one
        // does not keep the other from running.
        colorlink::ClassicDriver classic;
        if (const auto level = colorlink::parseConnectLevel(rest, colorlink::LevelForm::Classic);
            level && classic.start(*level, false))
            play(classic);
        colorlink::BridgeDriver bridge;
        if (const auto level = colorlink::parseConnectLevel(rest, colorlink::LevelForm::WithCells);
            level && bridge.start(*level, false))
            play(bridge);
    } else if (reader == "hexagon") {
        hexagon::HexDriver driver;
        // The number from the first line goes to the parser alone; start() gets a fixed 1, as in
        // the tangram branch.
        if (driver.start(hexagon::parseLevel(rest, number, 1), 1)) play(driver);
    } else if (reader == "tangram") {
        tangram::TangramDriver driver;
        if (driver.start(tangram::parseLevel(rest, number, 1), tangram::Sizes{}, 1)) play(driver);
    }
    // A first line that names no known reader matches no branch and ends here.
    return 0;
}
