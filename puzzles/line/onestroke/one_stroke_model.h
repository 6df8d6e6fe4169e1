// One-stroke drawing (game 600): numbered nodes on a 7 by 9 grid joined by edges; the player draws
// every edge once in one continuous stroke (an Euler path) ending on the allowed end node.
//
// How a layer drives it:
//   parseOneStrokeLevel(levelId, record lookup) then build(level, levelId, tutorial): tutorial is
//   true when the layer is created on level id 1 or 2, and for level id 2 on every next level.
//   OneStrokeGeometry gives the node centres and the edge bars. Touches: touchBegan(point),
//   touchMoved(point), touchEnded(); after touchEnded() says so, shrink the loose piece for 0.05 s
//   and call finishRelease(). Draw pieces() (each from its node's centre to its other node or to
//   the finger), the pulse marker on pulseNode(), and the hint labels. Results carry the sound,
//   ripple, dead end (popup when "XJ_MODE_FILL_FULL" is on), the solve and the tutorial's finger cue.
//   Undo button: undo(). Hint button: when hasHint(), charge, then hint(); animate the reveal list
//   and call finishHintReveal(); tickHintLabels() every 2 s. resetLevel(); skipTeaching().
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace onestroke {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 9;
inline constexpr int kRowsPerLevel = 9;

struct Point {
    float x = 0;
    float y = 0;
};

struct OneStrokeLevel {
    std::array<int, kColumns * kRows> grid{};  // column * 9 + row, row 0 at the bottom
    std::vector<int> answer;                   // node numbers of the solution stroke
};

// The eight strings of a LOCALSTC_line record: S1..S7 the row's columns, S8 the answer (top row).
using LineRow = std::array<std::string, 8>;
using LineLookup = std::function<const LineRow*(int id)>;

// Leading blanks and a sign, then digits; no digits give 0.
int readRowValue(std::string_view text);

// Level L from records 9L-8 (top row, with the answer) to 9L (bottom row). None, with a log line,
// when a record is missing, the node numbers are not 1..n each once, or the answer names no node,
// steps from a node to itself or draws an edge twice.
std::optional<OneStrokeLevel> parseOneStrokeLevel(int levelId, const LineLookup& lookup);

struct OneStrokeGeometry {
    static constexpr float kCell = 131;
    float originX = 0;
    float originY = 0;

    // The 917 by 1179 grid centred across the window, 70 above the vertical centre.
    static OneStrokeGeometry make(float windowWidth, float windowHeight);
    Point centre(int cellIndex) const;
};

// Clockwise degrees and length of a bar standing on a and reaching b.
struct Bar {
    Point middle;
    float rotation = 0;
    float length = 0;
};
Bar barBetween(Point a, Point b);

struct Node {
    int cellIndex = 0;
    int number = 0;
    Point centre;
    std::vector<int> joined;  // numbers joined by an edge, in order of first appearance in the answer
    std::vector<int> used;    // numbers at the other end of each drawn edge here, in drawing order
};

struct Piece {
    int from = 0;  // node index
    int to = -1;   // node index once fixed over an edge
    Point tip;     // where a loose piece reaches
    bool fixed() const { return to >= 0; }
};

struct TutorialCue {
    enum class Kind { None, Loop, UndoButton, Stop };
    Kind kind = Kind::None;
    int fromNode = -1;  // node indices of a finger loop
    int toNode = -1;
};

struct StrokeResult {
    bool taken = true;
    bool joined = false;   // an edge was drawn: "gmqz_sound66"
    int rippleNode = -1;   // a join that did not finish the stroke
    bool deadEnd = false;  // the node reached has no undrawn edge left while edges remain
    bool solved = false;   // ripples on every node, "gmqz_sound65", finish after 0.5 s
    TutorialCue cue;
};

struct HintLabel {
    int node = 0;             // node number
    std::vector<int> orders;  // 1-based answer positions of the node, as revealed
    int shownIndex = 1;       // 1-based: which order the text shows
    bool shown = false;
    int text = 0;
};

class OneStrokeModel {
  public:
    // The teaching levels: level 1 teaches a stroke, level 2 the undo button.
    static bool teachesOn(int levelId) { return levelId == 1 || levelId == 2; }
    static bool teachesUndoOn(int levelId) { return levelId == 2; }

    bool build(const OneStrokeLevel& level, int levelId, bool tutorial,
               OneStrokeGeometry geometry = OneStrokeGeometry{});
    bool isBuilt() const { return !nodes_.empty(); }
    int levelId() const { return level_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    // Edges as node numbers, in answer order.
    const std::vector<std::pair<int, int>>& edges() const { return edges_; }
    int edgeCount() const { return static_cast<int>(edges_.size()); }
    const std::vector<int>& oddList() const { return odd_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    const std::vector<int>& visited() const { return visited_; }
    int currentIndex() const { return current_; }
    int startNumber() const { return start_; }
    int endNumber() const { return end_; }
    bool isBusy() const { return busy_; }
    bool isSolved() const { return solved_; }
    bool isDrawing() const { return tracking_; }
    // The node the pulse marker stands on, or -1 when hidden.
    int pulseNode() const { return pulse_; }
    // The node in reach (88) of a point with the lowest number, or -1.
    int nodeAt(Point p) const;

    StrokeResult touchBegan(Point p);
    StrokeResult touchMoved(Point p);
    // True when a loose piece is to shrink: call finishRelease() when it has.
    bool touchEnded();
    void finishRelease();

    // False when refused: busy, a finger drawing, no stroke, or tutorial level 2 past its undo step.
    bool undo(TutorialCue* cue = nullptr);

    bool hasHint() const;
    // Node numbers in reveal order; the stroke is cleared and input waits for finishHintReveal().
    std::vector<int> hint();
    void finishHintReveal();
    void tickHintLabels();
    const std::vector<HintLabel>& hintLabels() const { return labels_; }
    int hintCount() const { return hintCount_; }

    // Clears the stroke and shows the revealed numbers again; refused during a reveal or a solve.
    bool resetLevel();
    bool tutorialRunning() const { return tutorial_ && teachesOn(level_); }
    int tutorialStep() const { return step_; }
    int tutorialStartIndex() const { return startIndex_; }
    int tutorialNextIndex() const { return nextIndex_; }
    void skipTeaching() { tutorial_ = false; }
    // The first finger loop of the tutorial that build() started.
    TutorialCue tutorialStartCue() const { return startCue_; }

  private:
    int indexOf(int number) const;
    bool judge(Point p, StrokeResult& result);
    void tutorialJoin(int reached, TutorialCue& cue);
    void clearStroke();
    void showThreeLines();
    void fixOnto(int from, int to);
    void addLabel(int position, bool shown);
    // The taught stretch of a tutorial: the answer's edges from `from` on are to be drawn, in any
    // order or direction that still ends on the answer's last node.
    void teachRest(std::size_t from);
    // The first node number after `from` of a walk over every edge ending on `end`; 0 when none.
    static int nextOnWalk(int from, const std::vector<std::pair<int, int>>& edges, int end);
    TutorialCue taughtCue(int fromNumber);

    OneStrokeLevel source_;
    OneStrokeGeometry geometry_;
    int level_ = 0;
    std::vector<Node> nodes_;
    std::vector<std::pair<int, int>> edges_;
    std::vector<int> odd_;
    std::vector<Piece> pieces_;
    std::vector<int> visited_;
    std::vector<HintLabel> labels_;
    int current_ = -1;
    int start_ = 0;
    int end_ = 0;
    int pulse_ = -1;
    int hintCount_ = 0;
    bool busy_ = false;
    bool solved_ = false;
    bool tracking_ = false;
    bool tutorial_ = false;
    int step_ = -1;
    int startIndex_ = -1;
    int nextIndex_ = -1;
    TutorialCue startCue_;
    std::vector<std::pair<int, int>> taught_;  // taught edges not drawn yet; empty outside a taught stretch
    int taughtEnd_ = 0;
};

}  // namespace onestroke
