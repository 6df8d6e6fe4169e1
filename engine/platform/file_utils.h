// File access of the engine: assets under a settable root, and a writable directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The most a reader takes of a file of its kind; a larger file is not read (one log line).
inline constexpr std::size_t kMaxFileBytes = 64u << 20;      // images, sounds, the level tables
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;  // settings, level, editor and sheet files
inline constexpr std::size_t kMaxScriptBytes = 4u << 20;

// What a file read gave: the bytes, or why there are none.
struct FileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::vector<unsigned char> bytes;
    bool ok() const { return status == Status::Ok; }
};

class FileUtils {
  public:
    // Asset files are named relative to this root ("Game_Default/xlsx.dat").
    void setAssetRoot(std::string root);
    const std::string& assetRoot() const { return assetRoot_; }
    // The folder for the player's files; created on demand. Always ends with '/'.
    void setWritableDir(std::string dir);
    std::string writablePath() const;

    // Absolute paths stay as they are; others are looked up under the asset root.
    std::string fullPath(std::string_view name) const;
    bool exists(std::string_view name) const;
    // The whole of a regular file of at most maxBytes. A directory, pipe or device is never read
    // (nor waited on), nor a larger file; those and read errors say so in one log line, a missing
    // file in none.
    FileRead read(std::string_view name, std::size_t maxBytes) const;
    // The same, nothing when the file was not read.
    std::optional<std::vector<unsigned char>> readBytes(std::string_view name,
                                                        std::size_t maxBytes = kMaxFileBytes) const;
    std::optional<std::string> readText(std::string_view name, std::size_t maxBytes = kMaxFileBytes) const;
    // Writes through a temporary file, flush and rename, so readers see the old or the new file.
    bool writeFileAtomic(const std::string& path, std::string_view data) const;
    bool remove(const std::string& path) const;

  private:
    std::string assetRoot_;
    std::string writableDir_;
};

// The process's file utilities; the app and test fixtures set its folders.
FileUtils& fileUtils();

}  // namespace eng
