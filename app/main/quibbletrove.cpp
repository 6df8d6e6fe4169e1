// The game: a desktop window on the sample pack, or a headless scripted run (app/runner).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/app_session.h"
#include "app/runner/run_options.h"
#include "app/runner/scripted_run.h"
#include "engine/base/director.h"

#ifdef TROVE_HAVE_SDL
#include "app/sdl/game_shell.h"
#endif

namespace {

int run(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    RunOptions options;
    if (auto error = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::cerr << "quibbletrove: " << *error << '\n' << runOptionsUsage();
        return kExitStartFailed;
    }
    if (options.help) {
        std::cout << runOptionsUsage();
        return 0;
    }
#ifdef TROVE_HAVE_SDL
    const int code = runGameWithSdl(options, start);
    endBackgroundServices();
    return code;
#else
    // Without SDL2 only headless runs exist, and their scripts take no screenshots.
    (void)start;
    if (!options.headless) {
        std::cerr
            << "quibbletrove: built without SDL2, so there is no window (scripts/deps.sh --window, then "
               "rebuild; or use --headless)\n";
        return kExitStartFailed;
    }
    int code = 0;
    {
        AppSession session(options);
        eng::Director::instance().setFrameSize(options.size);
        std::string error;
        if (!session.start(&error)) {
            std::cerr << "quibbletrove: " << error << '\n';
            code = kExitStartFailed;
        } else if (options.scripted()) {
            code = runScriptFile(session, {}, std::cout, std::cerr);
        } else {
            for (std::uint64_t i = 0; i < std::max<std::uint64_t>(options.frames, 1); ++i)
                eng::Director::instance().step(ScriptRunner::kStep);
        }
    }
    endBackgroundServices();
    return code;
#endif
}

}  // namespace

// The backend's push thread never stops, so the process leaves without running static destructors
// under it; every setting is already on disk, and the streams are flushed here.
int main(int argc, char** argv) {
    const int code = run(argc, argv);
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
}
