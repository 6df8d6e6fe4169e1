#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/support/platform_env.h"

namespace {

namespace fs = std::filesystem;
using Status = eng::FileRead::Status;

class FileReadTest : public testsupport::PlatformTest {
  protected:
    void SetUp() override {
        previous_ =
            eng::setLogSink([this](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { eng::setLogSink(previous_); }
    std::string path(const char* name) const { return env.writableDir() + name; }
    std::vector<std::string> lines;

  private:
    eng::LogSink previous_;
};

TEST_F(FileReadTest, ARegularFileIsReadWhole) {
    const std::string text("a\0b\xff", 4);
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(path("f.bin"), text));
    const eng::FileRead r = eng::fileUtils().read(path("f.bin"), 4);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), text);
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(path("empty"), ""));
    EXPECT_EQ(eng::fileUtils().readText(path("empty"), 0), "");
    EXPECT_TRUE(lines.empty());
}

// The buffer is sized from the file's size: reading 1 MiB holds 1 MiB, not twice that.
TEST_F(FileReadTest, TheBufferIsSizedFromTheFile) {
    const std::string text(1u << 20, 'q');
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(path("big.bin"), text));
    const eng::FileRead r = eng::fileUtils().read(path("big.bin"), 2u << 20);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.bytes.size(), text.size());
    EXPECT_EQ(r.bytes.capacity(), text.size());
}

// None of these is read, and none blocks: a pipe without a writer, a device without an end.
TEST_F(FileReadTest, DirectoriesPipesAndDevicesAreNotRead) {
    fs::create_directory(path("dir"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path("zero"));
    fs::create_symlink("/dev/null", path("null"));
    for (const char* name : {"dir", "fifo", "zero", "null"}) {
        SCOPED_TRACE(name);
        lines.clear();
        EXPECT_EQ(eng::fileUtils().read(path(name), eng::kMaxFileBytes).status, Status::NotRegular);
        EXPECT_FALSE(eng::fileUtils().readText(path(name)));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("is not a regular file"), std::string::npos) << lines[0];
    }
}

TEST_F(FileReadTest, AFileAboveTheCapIsNotReadAndSaysSo) {
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(path("f"), "12345"));
    EXPECT_EQ(eng::fileUtils().read(path("f"), 5).status, Status::Ok);
    EXPECT_EQ(eng::fileUtils().read(path("f"), 4).status, Status::TooLarge);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is larger than 4 bytes"), std::string::npos) << lines[0];
    // A sparse file far above the cap is refused before anything is read.
    fs::resize_file(path("f"), std::uintmax_t{1} << 40);
    EXPECT_FALSE(eng::fileUtils().readBytes(path("f")));
}

TEST_F(FileReadTest, MissingFilesAreQuietAndFailedReadsAreNamed) {
    EXPECT_EQ(eng::fileUtils().read(path("absent"), 10).status, Status::Missing);
    EXPECT_EQ(eng::fileUtils().read(path("absent/below"), 10).status, Status::Missing);
    EXPECT_TRUE(lines.empty());
    // A regular file whose reading fails (the kernel answers every read of address 0 with EIO).
    fs::create_symlink("/proc/self/mem", path("mem"));
    EXPECT_EQ(eng::fileUtils().read(path("mem"), 10).status, Status::Unreadable);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot read"), std::string::npos) << lines[0];
}

// A relative player folder names a folder of the working folder, for reads as for writes, and keeps
// naming it when the working folder changes later.
TEST_F(FileReadTest, ARelativeWritableFolderIsTakenFromTheWorkingFolderWhenSet) {
    const fs::path before = fs::current_path();
    fs::current_path(env.writableDir());
    eng::fileUtils().setWritableDir("player");
    const std::string dir = eng::fileUtils().writablePath();
    fs::current_path(before);
    EXPECT_EQ(dir, env.writableDir() + "player/");
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(dir + "settings.json", "{}"));
    EXPECT_TRUE(fs::is_regular_file(env.writableDir() + "player/settings.json"));
    const eng::FileRead back = eng::fileUtils().read(eng::fileUtils().writablePath() + "settings.json", 10);
    EXPECT_EQ(back.status, Status::Ok);
}

}  // namespace
