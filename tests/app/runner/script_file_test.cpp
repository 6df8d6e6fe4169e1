#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/runner/scripted_run.h"
#include "engine/platform/file_utils.h"
#include "tests/support/platform_env.h"

namespace {

namespace fs = std::filesystem;

// A script that is not a regular file is refused at once: a folder used to run nothing and
// succeed, /dev/zero used to be read for ever.
TEST(ScriptFile, OnlyARegularFileOfAScriptsSizeIsRead) {
    testsupport::TempDir dir;
    const std::string d = dir.path();
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(d + "play.txt", "wait 1\n"));
    fs::create_directory(d + "folder");
    ASSERT_EQ(::mkfifo((d + "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(d + "huge.txt", ""));
    fs::resize_file(d + "huge.txt", eng::kMaxScriptBytes + 1);
    struct Case {
        std::string file;
        const char* error;
    };
    const Case cases[] = {
        {d + "folder", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {d + "fifo", "not a regular file"},
        {d + "absent.txt", "cannot read the script: no such file"},
        {"", "cannot read the script: no such file"},
        {d + "huge.txt", "larger than"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readScriptFile(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    }
    std::string error;
    EXPECT_EQ(readScriptFile(d + "play.txt", error), "wait 1\n");
    // A relative name is taken from the working folder, not from the asset pack.
    const fs::path before = fs::current_path();
    fs::current_path(d);
    EXPECT_EQ(readScriptFile("play.txt", error), "wait 1\n");
    fs::current_path(before);
}

}  // namespace
