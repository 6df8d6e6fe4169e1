/*
 * Plays script commands against the running app, one fixed frame at a time. run() passes each
 * command to execute(), which sends touches, events and host callbacks and advances frames through
 * step(). A non-empty text from execute() is an error that fails the run, while its `stop` flag
 * ends the run without failing it. Two watches, started with the runner, collect missing assets
 * and requested sounds, and the checks turn these and the screen findings into faults. The touch,
 * the background state, the sound mark and the frame count carry over from one command to the
 * next.
 */
#include "app/runner/script_runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "app/runner/explorer.h"
#include "app/runner/scene_tree.h"
#include "app/runner/sound_watch.h"
#include "core/app_delegate.h"
#include "core/event_helper.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/scene.h"
#include "engine/platform/background_work.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/edit_box.h"
#include "services/bridge_jni.h"

namespace {
// All touches share this one id, so there can be one touch at a time; `down_` guards that.
constexpr int kFinger = 0;
constexpr std::chrono::seconds kRequestWait{10};

// Sixty frames make a second, rounded to the nearest: 0.25 gives 15, 0.004 gives 0. The parser's
// limit of 3600 seconds gives 216000, well within an int.
int framesOf(float seconds) {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * 60));
}
}  // namespace

// Keeps the missing-asset lines logged while the runner lives; every line still reaches the sink
// that was installed before.
struct ScriptRunner::AssetWatch {
    // The installed sink holds `this`, so the watch must stay at its address and take the sink out
    // before it dies.
    AssetWatch() {
        previous = eng::wrapLogSink([this](eng::LogSink next) -> eng::LogSink {
            return [this, next = std::move(next)](eng::LogLevel level, std::string_view line) {
                // substr shortens its count on a line shorter than the prefix, so short lines
                // simply compare unequal.
                if (line.substr(0, eng::kMissingAssetPrefix.size()) == eng::kMissingAssetPrefix) {
                    // Lines may be logged from other threads. The lock ends with this block,
                    // before the line is passed on, so the next sink runs without it.
                    std::lock_guard<std::mutex> lock(mutex);
                    lines.emplace_back(line);
                }
                // An empty sink cannot be called, so without one the line goes to stderr.
                if (next)
                    next(level, line);
                else
                    eng::logToStderr(level, line);
            };
        });
    }
    // Puts back the sink found at construction, so a sink set over this one later goes too; undo
    // such layers newest first.
    ~AssetWatch() { eng::setLogSink(previous); }
    // Returns a copy made under the lock, so callers can go through it while logging continues.
    std::vector<std::string> seen() const {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

    eng::LogSink previous;
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

ScriptRunner::ScriptRunner(xjqz_app_delegate& delegate, std::string shotsDir, std::ostream& out, Hooks hooks)
    : ScriptRunner(delegate, Options{std::move(shotsDir), false}, out, std::move(hooks)) {}

ScriptRunner::ScriptRunner(xjqz_app_delegate& delegate, Options options, std::ostream& out, Hooks hooks)
    : delegate_(delegate),
      options_(std::move(options)),
      out_(out),
      hooks_(std::move(hooks)),
      assets_(std::make_unique<AssetWatch>()),
      sounds_(std::make_unique<SoundWatch>()) {}

// Defined here, where AssetWatch is a complete type, as deleting it through its unique_ptr
// requires.
ScriptRunner::~ScriptRunner() = default;

std::vector<std::string> ScriptRunner::missingAssets() const {
    return assets_->seen();
}

// Runs one command outside run(): it is not added to `played_`, a Check does nothing, and the
// caller is not told of a stop.
std::string ScriptRunner::perform(const ScriptCommand& c) {
    bool stop = false;
    return execute(c, stop);
}

// Logged lines are not cleared after a check, so an asset missed once is reported by every later
// check as well. Without a draw hook the contrasts go unchecked.
std::vector<std::string> ScriptRunner::checkScreen() const {
    std::vector<std::string> faults;
    for (const std::string& line : missingAssets()) faults.push_back("logged: " + line);
    for (std::string& line : sounds_->missingFiles()) faults.push_back(std::move(line));
    eng::Director& director = eng::Director::instance();
    // The leading `::` is needed: inside the class the plain name means this method.
    for (const ScreenFinding& f :
         ::checkScreen(director.getRunningScene(), director.getDesignResolutionSize(),
                       director.getFrameSize(), hooks_.draw))
        faults.push_back(f.path + ": " + f.message);
    return faults;
}

std::vector<std::string> ScriptRunner::soundFaults() const {
    std::vector<std::string> faults = sounds_->missingFiles();
    // A window's mixer also logs the files it cannot decode.
    const std::string audio = std::string(eng::kMissingAssetPrefix) + "audio: ";
    // Keeps the lines where "audio: " directly follows the missing-asset prefix; other missing
    // assets are left to the screen check.
    for (const std::string& line : assets_->seen())
        if (line.starts_with(audio)) faults.push_back("logged: " + line);
    return faults;
}

// Prints every effect requested so far but compares just those since the previous sounds. With 5
// requested and a mark of 3 it prints five names and compares the last two.
std::string ScriptRunner::listSounds(const ScriptCommand& c) {
    const std::vector<std::string> requested = sounds_->requested();
    for (const std::string& path : requested) out_ << "sound " << effectNameOf(path) << '\n';
    out_ << std::flush;
    const std::size_t from = soundsListed_;
    // The mark moves before any comparison, so a bare listing or a mismatch also uses up the
    // effects up to here.
    soundsListed_ = requested.size();
    // No names means nothing to compare, not that silence is expected.
    if (c.data.empty()) return {};
    std::vector<std::string> expected, got;
    std::istringstream words(c.data);
    for (std::string w; words >> w;) expected.push_back(w);
    for (std::size_t i = from; i < requested.size(); ++i) got.push_back(effectNameOf(requested[i]));
    // Order and repeats count: "pop win" does not match "win pop", nor "pop pop" a single "pop".
    if (got == expected) return {};
    auto join = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
        return names.empty() ? std::string("none") : text;
    };
    return "the effects requested since the last sounds were " + join(got) + ", not " + join(expected);
}

bool ScriptRunner::step() {
    // A request in flight is answered before the next frame, so a script that talks to a local
    // server replays identically however fast the server is.
    eng::waitForProcessHttpClient(kRequestWait);
    eng::BackgroundWork::waitIdle(kRequestWait);
    // Likewise a store write on its way: whether it failed shows in the same frame every time.
    eng::settings().waitWritten();
    // The step is a constant rather than measured time, so the same script advances the scene by
    // the same amounts on a slow machine.
    eng::Director::instance().step(kStep);
    ++frames_;
    // False asks to end the run. The frame has already been played and counted by then.
    return !hooks_.afterFrame || hooks_.afterFrame();
}

// Gives up at the first frame that asks to end; a count of 0 plays nothing and succeeds.
bool ScriptRunner::steps(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!step()) return false;
    return true;
}

ScriptRunner::Result ScriptRunner::run(const std::vector<ScriptCommand>& script) {
    Result r;
    // Fills the result and returns false when there are faults; otherwise leaves the result alone.
    auto checked = [&](int line, bool soundsOnly) {
        std::vector<std::string> faults = soundsOnly ? soundFaults() : checkScreen();
        if (faults.empty()) return true;
        r.ok = false;
        r.line = line;
        r.message = std::string(soundsOnly ? "the sound check" : "the screen check") + " found " +
                    std::to_string(faults.size()) + " fault" + (faults.size() == 1 ? "" : "s");
        r.faults = std::move(faults);
        return false;
    };
    // The line blamed by the closing check, 0 when the script is empty.
    int last = 0;
    bool failed = false;
    for (const ScriptCommand& c : script) {
        last = c.line;
        // Recorded before it runs, so the list includes a command that fails.
        played_.push_back(c);
        bool stop = false;
        std::string error = execute(c, stop);
        if (!error.empty()) {
            r.ok = false;
            r.line = c.line;
            r.message = std::move(error);
            failed = true;
            break;
        }
        // A shot is written before its screen is checked, so a failing screen can be looked at.
        if ((c.op == ScriptOp::Check || (c.op == ScriptOp::Shot && options_.checkScreens)) &&
            !checked(c.line, false)) {
            failed = true;
            break;
        }
        // Reached once the names have matched or none were given; this looks for sound files that
        // were missing.
        if (c.op == ScriptOp::Sounds && !checked(c.line, true)) {
            failed = true;
            break;
        }
        // Comes after the checks and leaves `failed` false, so a script ended by quit still gets
        // the closing check.
        if (stop) break;
    }
    // Skipped after a failure, which would otherwise have its line and message overwritten.
    if (!failed && options_.checkScreens) checked(last, false);
    // The runner's total: a second run() on the same runner goes on from the first one's count.
    r.frames = frames_;
    return r;
}

// Returns an empty text on success. The numbers are read without a size test, so commands not made
// by parseScript must carry the counts it enforces.
std::string ScriptRunner::execute(const ScriptCommand& c, bool& stop) {
    explorer::beforeCommand(*this);
    eng::Director& director = eng::Director::instance();
    eng::EventDispatcher& touches = director.getEventDispatcher();
    const std::vector<float>& n = c.numbers;
    // Takes a pair starting at `i`: for a drag, 0 is the start and 2 the end.
    auto point = [&](std::size_t i) { return eng::Vec2(n[i], n[i + 1]); };
    // Plays frames and says whether to go on. A stop reaches the caller through the reference, so
    // cases with nothing left to do ignore the answer.
    auto frames = [&](int count) {
        if (!steps(count)) stop = true;
        return !stop;
    };
    switch (c.op) {
        case ScriptOp::Wait:
            frames(framesOf(n[0]));
            break;
        case ScriptOp::Tap:
            if (down_) return "a touch is already down";
            touches.touchBegan(kFinger, point(0));
            // The scene sees the finger down for one frame before it lifts, and one more frame
            // plays after that, so a tap takes two. On a stop the lift is not sent.
            if (!frames(1)) break;
            touches.touchEnded(kFinger, point(0));
            frames(1);
            break;
        case ScriptOp::Drag: {
            if (down_) return "a touch is already down";
            const eng::Vec2 from = point(0), to = point(2);
            // At least one move, so even a drag of 0 seconds reaches its end point. A drag from x
            // 0 to 100 in 0.05 seconds has 3 moves, near 33, 67 and 100, and takes 5 frames with
            // those for the press and the lift.
            const int count = std::max(1, framesOf(n.size() > 4 ? n[4] : kDefaultDragSeconds));
            touches.touchBegan(kFinger, from);
            if (!frames(1)) break;
            for (int k = 1; k <= count; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(count);
                touches.touchMoved(kFinger, from + (to - from) * f);
                // A break would leave just this loop and go on to lift the finger, hence the
                // return.
                if (!frames(1)) return {};
            }
            touches.touchEnded(kFinger, to);
            frames(1);
            break;
        }
        case ScriptOp::Down:
            if (down_) return "a touch is already down";
            // No frame is played by down, move or up; the script adds waits where the scene needs
            // time between them.
            touches.touchBegan(kFinger, point(0));
            down_ = true;
            break;
        case ScriptOp::Move:
            if (!down_) return "no touch is down (use down X Y first)";
            touches.touchMoved(kFinger, point(0));
            break;
        case ScriptOp::Up:
            if (!down_) return "no touch is down (use down X Y first)";
            // The lift uses its own coordinates, which need not be those of the last move.
            touches.touchEnded(kFinger, point(0));
            down_ = false;
            break;
        case ScriptOp::Shot: {
            if (!hooks_.shot) return "this build takes no screenshots (built without SDL2)";
            std::error_code ec;
            // With the error code passed in, a failure is reported rather than thrown; a folder
            // that already exists is no error.
            std::filesystem::create_directories(options_.shotsDir, ec);
            if (ec) return "cannot make the shots folder '" + options_.shotsDir + "': " + ec.message();
            std::string file = c.word;
            // "menu.png" stays as it is, while "level.2" has the extension ".2" and becomes
            // "level.2.png".
            if (std::filesystem::path(file).extension() != ".png") file += ".png";
            const std::string path = (std::filesystem::path(options_.shotsDir) / file).string();
            std::string why;
            if (!hooks_.shot(path, &why)) return "cannot write " + path + ": " + why;
            break;
        }
        case ScriptOp::Tree:
            if (!director.getRunningScene()) return "no scene is running";
            out_ << sceneTreeText(director.getRunningScene()) << std::flush;
            break;
        case ScriptOp::Check:  // in run(), which keeps the faults
            break;
        case ScriptOp::Expect:
            if (!director.getRunningScene()) return "no scene is running";
            // A plain, case-sensitive search of the whole tree text, so a match may fall in any
            // part of it.
            if (sceneTreeText(director.getRunningScene()).find(c.data) == std::string::npos)
                return "the running scene's tree has no '" + c.data + "'";
            break;
        case ScriptOp::Absent:
            // Having no scene is an error here too, so absent cannot pass just because nothing is
            // running.
            if (!director.getRunningScene()) return "no scene is running";
            if (sceneTreeText(director.getRunningScene()).find(c.data) != std::string::npos)
                return "the running scene's tree still has '" + c.data + "'";
            break;
        case ScriptOp::Event:
            xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(c.word, c.data, 0);
            break;
        case ScriptOp::Host:
            // A word outside this chain does nothing; the parser has already refused those.
            if (c.word == "video-finished")
                BridgeJNI::OnVungleVideoFinished(true);
            else if (c.word == "video-cancelled")
                BridgeJNI::OnVungleVideoFinished(false);
            else if (c.word == "ad-hidden")
                BridgeJNI::OnHideAd();
            else if (c.word == "token")
                BridgeJNI::OnFacebookToken(c.data.c_str());
            else if (c.word == "token-failed")
                BridgeJNI::OnFacebookToken(nullptr);
            else if (c.word == "back")
                BridgeJNI::OnBackPressed();
            break;
        case ScriptOp::Background:
            if (inBackground_) return "the app is already in the background";
            // The flag makes the two calls alternate, so the delegate is not sent to the
            // background twice in a row. Frames still play if the script waits in between.
            inBackground_ = true;
            delegate_.applicationDidEnterBackground();
            break;
        case ScriptOp::Foreground:
            if (!inBackground_) return "the app is not in the background";
            inBackground_ = false;
            delegate_.applicationWillEnterForeground();
            break;
        case ScriptOp::Type:
        case ScriptOp::Enter: {
            // Looked up afresh for each command, since the frames in between may have closed the
            // box or changed the scene.
            eng::ui::EditBox* box = eng::ui::EditBox::editingIn(director.getRunningScene());
            if (!box) return "no edit box is being edited (tap one first)";
            if (c.op == ScriptOp::Type)
                box->insertText(c.data);
            else
                box->pressReturn();
            break;
        }
        case ScriptOp::Sounds:
            return listSounds(c);
        case ScriptOp::Quit:
            stop = true;
            break;
        case ScriptOp::Settle:
        case ScriptOp::Leave:
        case ScriptOp::Intact:
        case ScriptOp::Open:
        case ScriptOp::Explore:
        case ScriptOp::Restart:
        case ScriptOp::Restarted:
            // All seven share one handler, and the text it returns is treated as an error like any
            // other.
            return explorer::execute(*this, c);
    }
    return {};
}
