#include "app/runner/scripted_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/file_utils.h"

std::optional<std::string> readScriptFile(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::filesystem::path path =
        file.empty() ? std::filesystem::path() : std::filesystem::absolute(file, ec);
    eng::FileRead r = path.empty() || ec ? eng::FileRead{eng::FileRead::Status::Missing, {}}
                                         : eng::fileUtils().read(path.string(), eng::kMaxScriptBytes);
    switch (r.status) {
        case eng::FileRead::Status::Ok:
            return std::string(r.bytes.begin(), r.bytes.end());
        case eng::FileRead::Status::Missing:
            error = "cannot read the script: no such file";
            break;
        case eng::FileRead::Status::NotRegular:
            error = "cannot read the script: it is not a regular file";
            break;
        case eng::FileRead::Status::TooLarge:
            error = "cannot read the script: it is larger than " + std::to_string(eng::kMaxScriptBytes) +
                    " bytes";
            break;
        case eng::FileRead::Status::Unreadable:
            error = "cannot read the script";
            break;
    }
    return std::nullopt;
}

namespace {

extern "C" char** environ;

// The options a replay of this run starts with; a restart leaves out the puzzle, as a player opens
// the game again from its icon.
std::string launchArgs(const RunOptions& o, bool puzzle = true) {
    std::ostringstream a;
    a << "--seed " << o.seed.value_or(1) << " --size " << o.size.width << 'x' << o.size.height;
    if (puzzle && o.game)
        a << " --game " << *o.game << " --difficulty " << *o.difficulty << " --level " << *o.level;
    return a.str();
}

// Runs this executable headless on a script with `dir`/data as its player folder (which the caller
// fills or leaves empty); its exit code (128 + the signal when it died) and its standard error.
// `dir` is removed afterwards.
int runChild(const RunOptions& o, const std::filesystem::path& dir, const std::string& launchArgs,
             const std::string& script, std::string* err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string scriptFile = (dir / "replay.txt").string(), errFile = (dir / "stderr.txt").string();
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args{"quibbletrove", "--headless",
                                  "--assets",     o.assets,
                                  "--writable",   (dir / "data").string(),
                                  "--shots",      (dir / "shots").string()};
    std::istringstream launch(launchArgs);
    for (std::string w; launch >> w;) args.push_back(w);
    args.insert(args.end(), {"--script", scriptFile});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int code = -1;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid)
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (err) {
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        *err = text.str();
    }
    fs::remove_all(dir, ec);
    return code;
}

// A fresh folder for a child run, or empty when it cannot be made.
std::filesystem::path childDir(const char* kind) {
    namespace fs = std::filesystem;
    static std::atomic<int> count{0};
    std::error_code ec;
    const fs::path dir =
        fs::temp_directory_path(ec) / (std::string("quibbletrove-") + kind + "-" + std::to_string(getpid()) +
                                       "-" + std::to_string(count++));
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data", ec);
    return ec ? fs::path() : dir;
}

// Runs this executable on a script as a new player in a fresh folder (a run that started from a
// prepared player's folder replays differently).
int replayScript(const RunOptions& o, const std::string& script, std::string* err) {
    const std::filesystem::path dir = childDir("replay");
    if (dir.empty()) return -1;
    return runChild(o, dir, launchArgs(o), script, err);
}

// Runs this executable on a script in a copy of the player folder `writable` as it is at this moment:
// what a kill of this run leaves on disk (nothing is flushed or shut down first). The copy lets this
// run go on with its own folder while the restarted game plays on its twin.
int restartScript(const RunOptions& o, const std::string& writable, const std::string& script,
                  std::string* err) {
    namespace fs = std::filesystem;
    const fs::path dir = childDir("restart");
    if (dir.empty()) return -1;
    std::error_code ec;
    fs::copy(writable, dir / "data", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        if (err) *err = "cannot copy the player folder: " + ec.message();
        fs::remove_all(dir, ec);
        return -1;
    }
    return runChild(o, dir, launchArgs(o, false), script, err);
}

}  // namespace

int runScriptFile(AppSession& session, ScriptRunner::Hooks hooks, std::ostream& out, std::ostream& err) {
    const RunOptions& options = session.options();
    // --explore without a script is a script of one explore command.
    const std::string file = options.script.empty() ? "explore" : options.script;
    std::string error;
    const std::optional<std::string> text =
        options.script.empty()
            ? std::optional<std::string>("explore " + std::to_string(options.explore) + "\n")
            : readScriptFile(file, error);
    if (!text) {
        err << file << ": " << error << '\n';
        return kExitScriptFailed;
    }
    ParsedScript parsed = parseScript(*text);
    if (const auto* e = std::get_if<ScriptError>(&parsed)) {
        err << file << ':' << e->line << ": " << e->message << '\n';
        return kExitScriptFailed;
    }
    // The run's clock moves on with every frame, before whatever the caller does after one.
    hooks.afterFrame = [&session, after = std::move(hooks.afterFrame)] {
        session.frameDone();
        return !after || after();
    };
    if (!hooks.replay)
        hooks.replay = [options = session.options()](const std::string& script, std::string* why) {
            return replayScript(options, script, why);
        };
    if (!hooks.restart)
        hooks.restart = [options = session.options(), writable = session.writableDir()](
                            const std::string& script, std::string* why) {
            return restartScript(options, writable, script, why);
        };
    ScriptRunner runner(session.delegate(),
                        ScriptRunner::Options{session.options().shots, session.options().check}, out,
                        std::move(hooks));
    runner.setLaunch({launchArgs(session.options()), session.options().seed.value_or(1)});
    // The first frame runs the scene that the launch (or the puzzle switch) put up.
    runner.step();
    ScriptRunner::Result r = runner.run(std::get<std::vector<ScriptCommand>>(parsed));
    if (!r.ok) {
        err << file << ':' << r.line << ": " << r.message << '\n';
        for (const std::string& fault : r.faults) err << file << ':' << r.line << ": " << fault << '\n';
        return r.faults.empty() ? kExitScriptFailed : kExitCheckFailed;
    }
    return 0;
}
