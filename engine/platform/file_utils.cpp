#include "engine/platform/file_utils.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "build_config.h"
#include "engine/platform/log.h"

namespace eng {
namespace fs = std::filesystem;

void FileUtils::setAssetRoot(std::string root) {
    assetRoot_ = std::move(root);
}

void FileUtils::setWritableDir(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    writableDir_ = std::move(dir);
}

std::string FileUtils::writablePath() const {
    std::string dir = writableDir_.empty() ? std::string("/tmp/quibbletrove/") : writableDir_;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

std::string FileUtils::fullPath(std::string_view name) const {
    if (!name.empty() && name.front() == '/') return std::string(name);
    std::string root = assetRoot_.empty() ? std::string(qt_build::kAssetDir) : assetRoot_;
    if (!root.empty() && root.back() != '/') root.push_back('/');
    return root + std::string(name);
}

bool FileUtils::exists(std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(fullPath(name), ec);
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(std::string_view name) const {
    std::FILE* f = std::fopen(fullPath(name).c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<unsigned char> data;
    // One read of the known size; the loop also covers files that grow or report no size.
    long size = (std::fseek(f, 0, SEEK_END) == 0) ? std::ftell(f) : -1;
    std::rewind(f);
    data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
    data.resize(got);
    unsigned char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        data.insert(data.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

std::optional<std::string> FileUtils::readText(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view data) const {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        logWarn("cannot write ", tmp);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        logWarn("cannot replace ", path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::remove(const std::string& path) const {
    std::error_code ec;
    return fs::remove(path, ec);
}

FileUtils& fileUtils() {
    static FileUtils f;
    return f;
}

}  // namespace eng
