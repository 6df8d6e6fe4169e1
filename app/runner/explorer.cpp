#include "app/runner/explorer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <sstream>

#include "app/runner/scene_tree.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/node.h"
#include "engine/base/notification_center.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scale9_sprite.h"
#include "engine/ui/widget.h"
#include "frame/frame_keys.h"
#include "frame/screen_status.h"
#include "util/json_read.h"

namespace explorer {
namespace {

constexpr const char* kCoinChanged = "XJ_DIAMOND_CHANGED";
// The store's largest file the check reads.
constexpr std::size_t kMaxStoreBytes = 16u << 20;
// Candidate replays a shrink may run.
constexpr int kShrinkBudget = 160;

// Below this displayed opacity a control cannot be seen.
constexpr std::uint8_t kMinOpacity = 26;

// The arrow of the pages' and the shop's back button.
constexpr const char* kBackArrow = "hmqz_gbl11.png";
// The win popup's button that brings it back over the board it was put aside to show.
constexpr const char* kRestorePopup = "hmqz_gm02.png";

// A control the player can press: its middle and box in design units, and what it shows.
struct Target {
    const eng::ui::Widget* widget = nullptr;
    eng::Rect box;
    std::vector<std::string> images;
    std::vector<std::string> texts;
    // Under a full-window backdrop drawn later (a popup's): a press does not reach it.
    bool covered = false;
    std::string coveredBy;
};

eng::Rect worldBox(const eng::Node& node) {
    const eng::Size s = node.getContentSize();
    const eng::Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({s.width, s.height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
}

void looks(const eng::Node& node, Target& t) {
    if (const auto* s = dynamic_cast<const eng::Sprite*>(&node); s && !s->getSourceName().empty())
        t.images.push_back(s->getSourceName());
    if (const auto* s = dynamic_cast<const eng::ui::Scale9Sprite*>(&node); s && !s->getSourceName().empty())
        t.images.push_back(s->getSourceName());
    if (const auto* l = dynamic_cast<const eng::Label*>(&node); l && !l->getString().empty())
        t.texts.push_back(l->getString());
    for (const eng::Node* c : node.getProtectedChildren())
        if (c->isVisible()) looks(*c, t);
    for (const eng::Node* c : node.getChildren())
        if (c->isVisible()) looks(*c, t);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The children in draw order: by z-order, then order of arrival.
std::vector<const eng::Node*> drawOrder(const eng::Node& node) {
    std::vector<const eng::Node*> children(node.getChildren().begin(), node.getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const eng::Node* a, const eng::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    return children;
}

// The touch-enabled widgets that can be seen, in draw order, and the texts shown.
void collectWidgets(const eng::Node& node, std::vector<const eng::ui::Widget*>& out,
                    std::vector<const eng::Label*>& labels) {
    if (!node.isVisible()) return;
    if (const auto* l = dynamic_cast<const eng::Label*>(&node); l && !l->getString().empty())
        labels.push_back(l);
    for (const eng::Node* c : node.getProtectedChildren())
        if (const auto* l = dynamic_cast<const eng::Label*>(c);
            l && c->isVisible() && !l->getString().empty())
            labels.push_back(l);
    // A faded-out control (a hidden bar's buttons) is not there for the player.
    if (const auto* w = dynamic_cast<const eng::ui::Widget*>(&node);
        w && w->isTouchEnabled() && w->isEnabled() && w->getDisplayedOpacity() >= kMinOpacity)
        out.push_back(w);
    for (const eng::Node* c : drawOrder(node)) collectWidgets(*c, out, labels);
}

std::vector<Target> targets() {
    std::vector<Target> out;
    eng::Director& d = eng::Director::instance();
    const eng::Scene* scene = d.getRunningScene();
    if (!scene) return out;
    const eng::Rect area{{0, 0}, d.getDesignResolutionSize()};
    std::vector<const eng::ui::Widget*> widgets;
    std::vector<const eng::Label*> labels;
    collectWidgets(*scene, widgets, labels);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const eng::ui::Widget& w = *widgets[i];
        Target t;
        t.widget = &w;
        t.box = worldBox(w);
        const eng::Vec2 middle{t.box.midX(), t.box.midY()};
        // Full-window backdrops are not controls.
        const bool backdrop =
            t.box.size.width >= area.size.width * 0.9f && t.box.size.height >= area.size.height * 0.9f;
        if (backdrop || t.box.size.width <= 0 || !area.containsPoint(middle)) continue;
        // A swallowing widget drawn later over the middle takes the press first.
        for (std::size_t j = i + 1; j < widgets.size() && !t.covered; ++j) {
            t.covered = widgets[j]->isSwallowTouches() && !w.isAncestorOf(widgets[j]) &&
                        !widgets[j]->isAncestorOf(&w) && widgets[j]->hitTest(middle);
            if (t.covered)
                t.coveredBy = nodeClassName(*widgets[j]) + " " +
                              std::to_string(static_cast<int>(worldBox(*widgets[j]).size.width)) + "x" +
                              std::to_string(static_cast<int>(worldBox(*widgets[j]).size.height)) +
                              " parent " + nodeClassName(*widgets[j]->getParent());
        }
        looks(w, t);
        // A bare click area laid over an icon (the levels screen's back arrow) shows its parent's
        // image.
        if (t.images.empty() && t.texts.empty() && w.getParent()) {
            const eng::Node& icon = *w.getParent();
            if (const auto* s = dynamic_cast<const eng::Sprite*>(&icon); s && !s->getSourceName().empty())
                t.images.push_back(s->getSourceName());
            for (const eng::Node* c : icon.getProtectedChildren())
                if (const auto* s = dynamic_cast<const eng::ui::Scale9Sprite*>(c);
                    s && c->isVisible() && !s->getSourceName().empty())
                    t.images.push_back(s->getSourceName());
        }
        // A caption written over the button (a sibling of it) names it too.
        for (const eng::Label* l : labels) {
            const eng::Rect b = worldBox(*l);
            if (!w.isAncestorOf(l) && t.box.containsPoint({b.midX(), b.midY()}))
                t.texts.push_back(l->getString());
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The smallest side of a board cell, in design units; smaller pictures are marks on a cell.
constexpr float kMinCellSide = 24;
// The largest side of a cell as a part of the design width; larger pictures are the board itself.
constexpr float kMaxCellPart = 0.4f;

// The cells of the boards on screen: the pictures (sprites, image views, nine-slices) drawn under a
// node marked as game state, cell-sized, once per place.
void collectCells(const eng::Node& node, bool state, float widest, std::vector<eng::Rect>& out) {
    if (!node.isVisible() || node.getDrawRole() == eng::DrawRole::Decoration) return;
    state = state || node.getDrawRole() == eng::DrawRole::State;
    const bool picture = dynamic_cast<const eng::Sprite*>(&node) ||
                         dynamic_cast<const eng::ui::ImageView*>(&node) ||
                         dynamic_cast<const eng::ui::Scale9Sprite*>(&node);
    if (state && picture) {
        const eng::Rect b = worldBox(node);
        const float lo = std::min(b.size.width, b.size.height), hi = std::max(b.size.width, b.size.height);
        const bool known = std::any_of(out.begin(), out.end(), [&](const eng::Rect& r) {
            return std::fabs(r.midX() - b.midX()) < 1 && std::fabs(r.midY() - b.midY()) < 1;
        });
        if (lo >= kMinCellSide && hi <= widest && !known) out.push_back(b);
    }
    for (const eng::Node* c : node.getChildren()) collectCells(*c, state, widest, out);
}

std::vector<eng::Rect> boardCells() {
    std::vector<eng::Rect> out;
    eng::Director& d = eng::Director::instance();
    if (const eng::Scene* scene = d.getRunningScene())
        collectCells(*scene, false, d.getDesignResolutionSize().width * kMaxCellPart, out);
    const eng::Rect area{{0, 0}, d.getDesignResolutionSize()};
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const eng::Rect& r) {
                                 return !area.containsPoint({r.midX(), r.midY()});
                             }),
              out.end());
    return out;
}

// The controls the screens name as acting on the board's steps (reset, hint, undo).
void collectStepControls(const eng::Node& node, std::vector<const eng::Node*>& out) {
    if (const auto* s = dynamic_cast<const ScreenStatus*>(&node))
        for (const eng::Node* c : s->stepControls())
            if (c) out.push_back(c);
    for (const eng::Node* c : node.getChildren()) collectStepControls(*c, out);
}

std::vector<Target> stepTargets(const std::vector<Target>& all) {
    std::vector<const eng::Node*> controls;
    if (const eng::Scene* scene = eng::Director::instance().getRunningScene())
        collectStepControls(*scene, controls);
    std::vector<Target> out;
    for (const Target& t : all)
        if (!t.covered && std::find(controls.begin(), controls.end(), t.widget) != controls.end())
            out.push_back(t);
    return out;
}

// How directly a control leaves its screen (0: it does not): a popup's close first, then the frame's
// home and back controls and captions that name a way out, then the pause control.
int exitRank(const Target& t) {
    int rank = 0;
    for (const std::string& image : t.images) {
        const std::string lower = lowered(image);
        if (lower.find("background") != std::string::npos) continue;
        if (lower.find("close") != std::string::npos) rank = std::max(rank, 4);
        if (image == frame_files::kHomeIcon || image == kBackArrow ||
            lower.find("home") != std::string::npos || lower.find("back") != std::string::npos ||
            lower.find("return") != std::string::npos || lower.find("difficulty") != std::string::npos)
            rank = std::max(rank, 3);
        if (image == frame_files::kPauseIcon || image == kRestorePopup) rank = std::max(rank, 1);
    }
    // A lesson hides the bar; its skip leads on to the board with the bar, as an out-of-moves
    // popup's retry does.
    for (const std::string& text : t.texts)
        if (lowered(text) == "skip" || lowered(text) == "retry") rank = std::max(rank, 1);
    for (const std::string& text : t.texts) {
        const std::string lower = lowered(text);
        for (const char* word :
             {"home", "back", "close", "menu", "difficult", "level", "cancel", "later", "no thanks"})
            if (lower.find(word) != std::string::npos) rank = std::max(rank, 2);
    }
    return rank;
}

std::string rootClass() {
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return "no screen";
    return nodeClassName(*scene->getChildren().front());
}

bool outside() {
    const std::string root = rootClass();
    return root == "xjqz_layer_home" || root == "xjqz_layer_difficultys";
}

bool anyLongStep(const eng::Node& node) {
    if (const auto* s = dynamic_cast<const ScreenStatus*>(&node); s && s->playingLongStep()) return true;
    for (const eng::Node* c : node.getChildren())
        if (anyLongStep(*c)) return true;
    return false;
}

void gatherUnsettled(const eng::Node& node, std::vector<std::string>& out) {
    if (const auto* s = dynamic_cast<const ScreenStatus*>(&node)) {
        for (std::string& line : s->unsettled()) out.push_back(nodeClassName(node) + ": " + line);
    }
    for (const eng::Node* c : node.getChildren()) gatherUnsettled(*c, out);
}

std::string waitFor(ScriptRunner& runner, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i)
        if (!runner.step()) return "the run was ended";
    return {};
}

ScriptCommand command(ScriptOp op, std::vector<float> numbers = {}, std::string word = {}) {
    ScriptCommand c;
    c.op = op;
    c.numbers = std::move(numbers);
    c.word = std::move(word);
    return c;
}

std::string settle(ScriptRunner& runner) {
    // 5 s of rest after the last input, or after a step that takes long by design (a hint's replay)
    // ends, whichever is later; such a step is waited out for at most kLongStepSeconds.
    const int rest = static_cast<int>(std::lround(kSettleSeconds * 60));
    const int longest = rest + static_cast<int>(std::lround(kLongStepSeconds * 60));
    for (int frame = 0, quiet = 0; quiet < rest && frame < longest; ++frame) {
        if (!runner.step()) return "the run was ended";
        const eng::Scene* scene = eng::Director::instance().getRunningScene();
        quiet = scene && anyLongStep(*scene) ? 0 : quiet + 1;
    }
    std::vector<std::string> busy;
    if (const eng::Scene* scene = eng::Director::instance().getRunningScene()) gatherUnsettled(*scene, busy);
    if (busy.empty()) return {};
    std::string message = "the screen did not settle: " + std::to_string(static_cast<int>(kSettleSeconds)) +
                          " s after the last input";
    for (const std::string& b : busy) message += "\n  " + b;
    return message;
}

std::string describe(const Target& t) {
    std::string d = "(" + std::to_string(static_cast<int>(t.box.midX())) + "," +
                    std::to_string(static_cast<int>(t.box.midY())) + ")";
    for (const std::string& i : t.images) d += " " + i;
    for (const std::string& x : t.texts) d += " \"" + x + "\"";
    if (t.covered) d += " covered by " + t.coveredBy;
    return d;
}

std::string buttonsNow() {
    std::string out = "\n  buttons now:";
    for (const Target& t : targets()) out += "\n    " + describe(t);
    return out;
}

std::string leave(ScriptRunner& runner) {
    std::vector<std::pair<float, float>> pressed;
    std::string presses;
    for (int tap = 0; tap <= kWayOutTaps; ++tap) {
        if (outside()) return {};
        if (tap == kWayOutTaps) break;
        // The most direct way-out control; among equals the last drawn (the topmost). One pressed
        // before in this probe counts as less direct.
        // A curtain or a popup sliding in may hide the controls for a moment.
        std::vector<Target> all = targets();
        for (int f = 0; f < static_cast<int>(kWayOutWait * 60) &&
                        std::none_of(all.begin(), all.end(),
                                     [](const Target& t) { return !t.covered && exitRank(t) > 0; });
             ++f) {
            if (!runner.step()) return "the run was ended";
            all = targets();
        }
        if (outside()) return {};
        const Target* pick = nullptr;
        int best = 0;
        for (const Target& t : all) {
            int rank = t.covered ? 0 : exitRank(t) * 2;
            if (rank == 0) continue;
            if (std::find(pressed.begin(), pressed.end(), std::pair{t.box.midX(), t.box.midY()}) ==
                pressed.end())
                ++rank;
            if (rank >= best) {
                best = rank;
                pick = &t;
            }
        }
        if (!pick) {
            std::string message =
                "no way out: " + rootClass() + " shows no home, back, pause or close control";
            for (const Target& t : all) message += "\n  button at " + describe(t);
            return message + presses;
        }
        pressed.emplace_back(pick->box.midX(), pick->box.midY());
        presses += "\n  pressed " + describe(*pick);
        if (std::string e = runner.perform(command(ScriptOp::Tap, {pick->box.midX(), pick->box.midY()}));
            !e.empty())
            return e;
        for (int f = 0; f < static_cast<int>(kWayOutWait * 60) && !outside(); ++f)
            if (!runner.step()) return "the run was ended";
    }
    return "no way out: " + std::to_string(kWayOutTaps) +
           " presses of home, back, pause and close controls left " + rootClass() + " on screen" + presses +
           buttonsNow();
}

std::string intact(ScriptRunner& runner) {
    std::vector<std::string> faults;
    for (const std::string& line : runner.missingAssets()) faults.push_back("logged: " + line);
    const int coins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    ScriptRunner::ExploreWatch& watch = runner.exploreWatch();
    watch.lowestCoins = std::min(watch.lowestCoins, coins);
    if (watch.lowestCoins < 0)
        faults.push_back("the coins went negative: " + std::to_string(watch.lowestCoins));
    for (std::size_t i = 0; i + 1 < watch.grants.size(); ++i)
        for (std::size_t j = i + 1; j < watch.grants.size(); ++j)
            if (watch.grants[i] == watch.grants[j])
                faults.push_back("paid twice: one input granted " + std::to_string(watch.grants[i].second) +
                                 " coins two times");
    watch.grants.clear();
    const std::string store = eng::fileUtils().writablePath() + "settings.json";
    const eng::FileRead file = eng::fileUtils().read(store, kMaxStoreBytes);
    if (file.status == eng::FileRead::Status::Ok) {
        rapidjson::Document doc;
        std::string why;
        if (!util::parseJson(
                doc, std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
                &why))
            faults.push_back("the store does not parse: " + why);
        else if (!doc.IsObject())
            faults.push_back("the store is not an object");
    } else if (file.status != eng::FileRead::Status::Missing) {
        faults.push_back("the store cannot be read");
    }
    if (faults.empty()) return {};
    std::string message = "something broke:";
    for (const std::string& f : faults) message += "\n  " + f;
    return message;
}

// Starts the game again on a copy of the player folder as a kill leaves it, and has the new run
// check that it comes back to the home with the store whole and the coins as they are now.
std::string restart(ScriptRunner& runner) {
    if (!runner.hooks().restart) return "this run cannot start the game again";
    const int coins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    std::string err;
    const int code = runner.hooks().restart("restarted " + std::to_string(coins) + "\nintact\n", &err);
    if (code == 0) return {};
    std::string message =
        "the game started again on the player folder failed (exit code " + std::to_string(code) + ")";
    // The child's own lines without its log and its script's name (a temporary file).
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '[') continue;
        if (const std::size_t at = line.find(".txt:"); at != std::string::npos) {
            const std::size_t colon = line.find(": ", at);
            if (colon != std::string::npos) line = line.substr(colon + 2);
        }
        message += "\n  " + line;
    }
    return message;
}

// The started-again game's check: the home (or a difficulty screen) comes up within a few seconds,
// and the coins are those of the run that was killed.
std::string restarted(ScriptRunner& runner, int coins) {
    for (int f = 0; f < static_cast<int>(kRestartWait * 60) && !outside(); ++f)
        if (!runner.step()) return "the run was ended";
    std::string faults;
    if (!outside()) faults += "\n  " + rootClass() + " came up, not the home";
    const int now = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    if (now != coins)
        faults += "\n  the coins are " + std::to_string(now) + ", before it " + std::to_string(coins);
    return faults.empty() ? std::string() : "after the restart:" + faults;
}

// One input unit: commands that belong together (a background, its wait and the foreground).
using Unit = std::vector<ScriptCommand>;

class Monkey {
  public:
    explicit Monkey(std::uint32_t seed) : random_(seed) {}

    Unit next() {
        // Now and then the game is killed and started again on its player folder.
        if (uniform(0, kRestartOdds - 1) == 0) return {command(ScriptOp::Restart)};
        const std::vector<Target> all = targets();
        const std::vector<eng::Rect> cells = boardCells();
        Unit u = cells.empty() ? anywhere(all) : onBoard(all, cells);
        // Most inputs follow the last one closely, some after a pause.
        if (uniform(0, 2) == 0)
            u.push_back(command(ScriptOp::Wait, {static_cast<float>(uniform(1, 30)) / 60}));
        return u;
    }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

  private:
    static float round(float v) { return std::round(v); }
    ScriptCommand tapOn(const std::vector<Target>& all) {
        const Target& t = all[static_cast<std::size_t>(uniform(0, static_cast<int>(all.size()) - 1))];
        return command(ScriptOp::Tap, {round(t.box.midX()), round(t.box.midY())});
    }

    // A screen without a board: taps on its buttons and anywhere, drags anywhere.
    Unit anywhere(const std::vector<Target>& all) {
        const eng::Size area = eng::Director::instance().getDesignResolutionSize();
        const int roll = uniform(0, 99);
        Unit u;
        if (roll < 42 && !all.empty()) {
            u.push_back(tapOn(all));
        } else if (roll < 60) {
            u.push_back(command(ScriptOp::Tap, point(area)));
        } else if (roll < 80) {
            u.push_back(looseDrag(area));
        } else {
            common(all, area, roll, u);
        }
        return u;
    }

    // A screen with a board: a good part of the input is aimed at its cells (taps, swipes of one or
    // two cells along a row or a column), and a swipe is often followed by a reset, hint or undo
    // while its move still plays.
    Unit onBoard(const std::vector<Target>& all, const std::vector<eng::Rect>& cells) {
        const eng::Size area = eng::Director::instance().getDesignResolutionSize();
        const int roll = uniform(0, 99);
        Unit u;
        const eng::Rect& cell =
            cells[static_cast<std::size_t>(uniform(0, static_cast<int>(cells.size()) - 1))];
        if (roll < 30 && !all.empty()) {
            u.push_back(tapOn(all));
        } else if (roll < 38) {
            u.push_back(command(ScriptOp::Tap, {round(cell.midX()), round(cell.midY())}));
        } else if (roll < 58) {
            const bool row = uniform(0, 1) == 0;
            const float span = static_cast<float>(uniform(1, 2) * (uniform(0, 1) == 0 ? -1 : 1));
            const float fromX = round(cell.midX()), fromY = round(cell.midY());
            const float toX = row ? fromX + span * cell.size.width : fromX;
            const float toY = row ? fromY : fromY + span * cell.size.height;
            u.push_back(command(ScriptOp::Drag, {fromX, fromY, std::clamp(round(toX), 0.0f, area.width),
                                                 std::clamp(round(toY), 0.0f, area.height),
                                                 static_cast<float>(uniform(2, 12)) / 60}));
            const std::vector<Target> steps = stepTargets(all);
            if (!steps.empty() && uniform(0, 1) == 0) {
                // 0.05 to 0.6 s later, half the time within the first 0.2 s (a swap's own move).
                const int frames = uniform(0, 1) == 0 ? uniform(3, 12) : uniform(3, 36);
                u.push_back(command(ScriptOp::Wait, {static_cast<float>(frames) / 60}));
                u.push_back(tapOn(steps));
            }
        } else if (roll < 64) {
            u.push_back(command(ScriptOp::Tap, point(area)));
        } else if (roll < 72) {
            u.push_back(looseDrag(area));
        } else {
            common(all, area, 80 + (roll - 72) * 20 / 28, u);
        }
        return u;
    }

    // A drag anywhere: along a row or a column by up to 300 units, or across the screen.
    ScriptCommand looseDrag(eng::Size area) {
        std::vector<float> from = point(area), to = point(area);
        const int kind = uniform(0, 2);
        if (kind == 0) to[1] = from[1];  // along a row
        if (kind == 1) to[0] = from[0];  // along a column
        if (kind != 2) {
            const int axis = kind == 0 ? 0 : 1;
            to[static_cast<std::size_t>(axis)] =
                from[static_cast<std::size_t>(axis)] + static_cast<float>(uniform(-300, 300));
        }
        from.insert(from.end(), to.begin(), to.end());
        from.push_back(static_cast<float>(uniform(1, 40)) / 60);
        return command(ScriptOp::Drag, from);
    }

    // The rest of the mix (a roll of 80 to 99): waits, background and foreground, the host's
    // callbacks, two presses in quick succession.
    void common(const std::vector<Target>& all, eng::Size area, int roll, Unit& u) {
        if (roll < 85) {
            u.push_back(command(ScriptOp::Wait, {static_cast<float>(uniform(1, 120)) / 60}));
        } else if (roll < 88) {
            u.push_back(command(ScriptOp::Background));
            u.push_back(command(ScriptOp::Wait, {static_cast<float>(uniform(0, 60)) / 60}));
            u.push_back(command(ScriptOp::Foreground));
        } else if (roll < 94) {
            static constexpr const char* kHost[] = {"video-finished", "video-cancelled", "ad-hidden", "back"};
            u.push_back(command(ScriptOp::Host, {}, kHost[uniform(0, 3)]));
        } else {
            // Two presses in quick succession, the second while the first one's animation runs.
            for (int i = 0; i < 2 && !all.empty(); ++i) u.push_back(tapOn(all));
            if (u.empty()) u.push_back(command(ScriptOp::Tap, point(area)));
        }
    }
    std::vector<float> point(eng::Size area) {
        return {static_cast<float>(uniform(0, static_cast<int>(area.width))),
                static_cast<float>(uniform(0, static_cast<int>(area.height)))};
    }
    std::mt19937 random_;
};

std::string textOf(const std::vector<ScriptCommand>& prefix, const std::vector<Unit>& units,
                   const ScriptCommand& check, const std::string& args, const std::string& note) {
    std::ostringstream out;
    out << "# args: " << args << '\n';
    std::istringstream lines(note);
    for (std::string line; std::getline(lines, line);) out << "# " << line << '\n';
    for (const ScriptCommand& c : prefix) out << scriptLine(c) << '\n';
    // The coin grants are counted from the first check on.
    out << "intact\n";
    for (const Unit& u : units)
        for (const ScriptCommand& c : u) out << scriptLine(c) << '\n';
    out << scriptLine(check) << '\n';
    return out.str();
}

// The lines that name a failure, which a replay must repeat to count as the same failure: the
// message without the presses and buttons it lists.
std::vector<std::string> signatureOf(const std::string& message) {
    std::vector<std::string> lines;
    std::istringstream in(message);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  pressed ", 0) != 0 && line.rfind("  button", 0) != 0 && line.rfind("    (", 0) != 0)
            lines.push_back(line);
    return lines;
}

}  // namespace

void beforeCommand(ScriptRunner& runner) {
    if (runner.watchingGrants()) ++runner.exploreWatch().command;
}

std::string execute(ScriptRunner& runner, const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Settle:
            return settle(runner);
        case ScriptOp::Leave:
            return leave(runner);
        case ScriptOp::Intact:
            return intact(runner);
        case ScriptOp::Restart:
            return restart(runner);
        case ScriptOp::Restarted:
            return restarted(runner, static_cast<int>(c.numbers[0]));
        case ScriptOp::Open: {
            const int g = static_cast<int>(c.numbers[0]), d = static_cast<int>(c.numbers[1]),
                      l = static_cast<int>(c.numbers[2]);
            xjqz_game_data_ctrl::getInstance()->localfunc_gdcChangeSceneByGameId(g, d, l);
            return {};
        }
        case ScriptOp::Explore: {
            const std::uint32_t seed =
                c.numbers.size() > 1 ? static_cast<std::uint32_t>(c.numbers[1]) : runner.launch().seed;
            std::optional<Finding> f = explore(runner, c.numbers[0], seed);
            if (!f) return {};
            std::ostringstream out;
            out << "explore seed " << seed << " found after " << f->explored << " inputs: " << f->message
                << "\n"
                << "-- replay script (" << f->inputs << " inputs" << (f->shrunk ? ", shrunk" : ", not shrunk")
                << "); save it as tests/app/scripts/NAME.txt --\n"
                << f->script << "-- end of script --";
            return out.str();
        }
        default:
            return "not an explorer command";
    }
}

std::optional<Finding> explore(ScriptRunner& runner, float seconds, std::uint32_t seed) {
    std::vector<ScriptCommand> prefix = runner.played();
    if (!prefix.empty()) prefix.pop_back();  // the explore command itself
    Monkey monkey(seed);
    std::vector<Unit> units;
    const std::uint64_t frames = static_cast<std::uint64_t>(std::lround(seconds * 60));
    std::uint64_t spent = 0;
    const auto framesNow = [] { return eng::Director::instance().getTotalFrames(); };
    const std::uint64_t start = framesNow();
    // A puzzle run goes back to its puzzle after each way-out check.
    std::optional<ScriptCommand> reopen;
    {
        const std::string& launch = runner.launch().args;
        if (outside() && prefix.empty() && launch.find("--game ") != std::string::npos) {
            Finding f;
            f.message = "the puzzle of '" + launch + "' did not open: " + rootClass() + " runs";
            f.script = "# args: " + launch + "\nexplore " + std::to_string(seconds) + "\n";
            return f;
        }
        if (!outside() && prefix.empty()) {
            const std::string& args = runner.launch().args;
            int g = 0, d = 0, l = 0;
            const auto at = [&](const char* flag, int& v) {
                const std::size_t p = args.find(flag);
                if (p != std::string::npos) v = std::atoi(args.c_str() + p + std::string(flag).size());
                return p != std::string::npos;
            };
            if (at("--game ", g) && at("--difficulty ", d) && at("--level ", l))
                reopen = command(ScriptOp::Open,
                                 {static_cast<float>(g), static_cast<float>(d), static_cast<float>(l)});
        }
    }
    runner.exploreWatch().grants.clear();
    auto fail = [&](const std::string& message, const ScriptCommand& check) {
        Finding f;
        f.message = message;
        f.explored = 0;
        for (const Unit& u : units) f.explored += u.size();
        const std::string args = runner.launch().args;
        const std::string note =
            "explore seed " + std::to_string(seed) + " found: " + message.substr(0, message.find('\n'));
        std::vector<Unit> kept = units;
        if (runner.hooks().replay) {
            const std::vector<std::string> signature = signatureOf(message);
            auto fails = [&](const std::vector<Unit>& candidate) {
                std::string err;
                const int code = runner.hooks().replay(textOf(prefix, candidate, check, args, note), &err);
                return code != 0 &&
                       std::all_of(signature.begin(), signature.end(), [&](const std::string& line) {
                           return err.find(line) != std::string::npos;
                       });
            };
            // The whole list must fail on replay before it can be shrunk.
            if (fails(kept)) {
                kept = shrinkInputs(kept, fails, kShrinkBudget);
                f.shrunk = true;
            }
        }
        for (const Unit& u : kept) f.inputs += u.size();
        f.script = textOf(prefix, kept, check, args, note);
        return f;
    };
    while (spent < frames) {
        const int burst = monkey.uniform(6, 14);
        for (int i = 0; i < burst; ++i) {
            Unit u = monkey.next();
            units.push_back(u);
            for (const ScriptCommand& c : u)
                if (std::string e = runner.perform(c); !e.empty()) return fail(e, command(ScriptOp::Intact));
            const ScriptCommand check = command(ScriptOp::Intact);
            if (std::string e = intact(runner); !e.empty()) return fail(e, check);
            units.back().push_back(check);
        }
        for (ScriptOp op : {ScriptOp::Settle, ScriptOp::Intact, ScriptOp::Leave}) {
            const ScriptCommand check = command(op);
            if (std::string e = runner.perform(check); !e.empty()) return fail(e, check);
            units.push_back({check});
        }
        if (reopen) {
            runner.perform(*reopen);
            if (std::string e = waitFor(runner, 1); !e.empty()) return std::nullopt;
            units.push_back({*reopen, command(ScriptOp::Wait, {1})});
        }
        spent = framesNow() - start;
    }
    // The run ends with the screen at rest, so whatever follows (the screen check at a script's end)
    // sees it as a player would, not in the middle of the last way out's animation.
    if (std::string e = runner.perform(command(ScriptOp::Settle)); !e.empty())
        return fail(e, command(ScriptOp::Settle));
    return std::nullopt;
}

}  // namespace explorer

ScriptRunner::ExploreWatch::ExploreWatch() {
    lowestCoins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    eng::NotificationCenter::instance().addObserver(this, explorer::kCoinChanged, [this](eng::Ref*) {
        const int amount = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetAddCoin();
        if (amount > 0) grants.emplace_back(command, amount);
        lowestCoins = std::min(lowestCoins, xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin());
    });
}

ScriptRunner::ExploreWatch::~ExploreWatch() {
    eng::NotificationCenter::instance().removeAllObservers(this);
}

ScriptRunner::ExploreWatch& ScriptRunner::exploreWatch() {
    if (!exploreWatch_) exploreWatch_ = std::make_unique<ExploreWatch>();
    return *exploreWatch_;
}
