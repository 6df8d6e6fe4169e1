// File access of the engine: assets under a settable root, and a writable directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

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
    // The whole file in binary mode; nothing when it cannot be read.
    std::optional<std::vector<unsigned char>> readBytes(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;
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
