// How often the settings file is written while a new player starts the game, solves the first
// colour-link board and looks at the level-complete popup, as the play-through script does it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/app_session.h"
#include "app/runner/scripted_run.h"
#include "build_config.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "tests/support/platform_env.h"

namespace {

// The play-through script up to the popup (its screenshots and screen checks left out).
std::string firstSolveScript() {
    const std::string file =
        std::string(trove_build::kSourceDir) + "/tests/app/scripts/colorlink_first_level.txt";
    const std::string text = eng::fileUtils().readText(file).value_or("");
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.rfind("# Next:", 0) == 0) break;
        if (line.rfind("shot ", 0) == 0 || line == "check") continue;
        out += line + '\n';
    }
    return out;
}

TEST(StoreWrites, AFreshStartThroughAFirstSolveAndItsPopupWritesTheStoreAtMostThreeTimes) {
    testsupport::TempDir dir;
    const std::string script = firstSolveScript();
    ASSERT_NE(script.find("expect xjqz_win_game_over"), std::string::npos);

    // The store of the session's folder, watched from before the launch.
    eng::fileUtils().setWritableDir(dir.path());
    eng::resetSettings();
    int writes = 0;
    eng::settings().setSaveObserver([&writes](const std::string&) { ++writes; });
    {
        RunOptions options;
        options.assets = trove_build::kAssetDir;
        options.writable = dir.path();
        options.headless = true;
        options.seed = 1;
        options.shots = dir.path() + "shots";
        AppSession session(options);
        eng::Director::instance().setFrameSize(options.size);
        std::string error;
        ASSERT_TRUE(session.start(&error)) << error;
        ParsedScript parsed = parseScript(script);
        ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
        std::ostringstream out;
        ScriptRunner runner(session.delegate(), ScriptRunner::Options{options.shots, false}, out, {});
        runner.step();
        const ScriptRunner::Result r = runner.run(std::get<std::vector<ScriptCommand>>(parsed));
        ASSERT_TRUE(r.ok) << r.line << ": " << r.message;
        EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(100, 0),
                  1);
    }
    // The quit has saved what was left.
    eng::settings().setSaveObserver({});
    endBackgroundServices();
    xjqz_game_data_ctrl::destroyInstance();
    ExcelData::destroyInstance();
    eng::resetSettings();
    eng::fileUtils().setWritableDir("");
    RecordProperty("store_writes", writes);
    EXPECT_GE(writes, 1);
    EXPECT_LE(writes, 3);
}

}  // namespace
