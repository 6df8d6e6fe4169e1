/*
 * Resolves asset names to paths, reads whole files under a size cap and replaces files through a
 * temporary one. The folder setters store absolute paths, and exists and read resolve their names
 * through fullPath. The read itself happens in one place, which reports a status; readBytes and
 * readText reduce that to a value or nothing. Writing and removing take their path as given,
 * without the asset root. No lock guards the two folders, so they must be set before other threads
 * use them.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "build_config.h"
#include "engine/platform/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// A relative folder is taken from the working folder once, when it is set: later names under it
// must not be looked up under the asset root, nor follow a change of the working folder.
std::string absoluteFolder(std::string dir) {
    // Empty stays empty, because the lookups take it to mean that the default folder applies.
    if (dir.empty() || dir.front() == '/') return dir;
    std::error_code ec;
    const fs::path p = fs::absolute(dir, ec);
    return ec ? dir : p.string();
}
}  // namespace

void FileUtils::setAssetRoot(std::string root) {
    assetRoot_ = absoluteFolder(std::move(root));
}

void FileUtils::setWritableDir(std::string dir) {
    dir = absoluteFolder(std::move(dir));
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    writableDir_ = std::move(dir);
}

std::string FileUtils::writablePath() const {
    std::string dir = writableDir_.empty() ? std::string("/tmp/quibbletrove/") : writableDir_;
    std::error_code ec;
    // An error here is dropped and the path returned anyway; a folder that could not be made shows
    // up when the caller opens a file in it.
    fs::create_directories(dir, ec);
    return dir;
}

std::string FileUtils::fullPath(std::string_view name) const {
    if (!name.empty() && name.front() == '/') return std::string(name);
    std::string root = assetRoot_.empty() ? std::string(trove_build::kAssetDir) : assetRoot_;
    if (!root.empty() && root.back() != '/') root.push_back('/');
    return root + std::string(name);
}

bool FileUtils::exists(std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(fullPath(name), ec);
}

FileRead FileUtils::read(std::string_view name, std::size_t maxBytes) const {
    FileRead out;
    const std::string path = fullPath(name);
    // Not blocking: opening a pipe without a writer would otherwise wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a file, so it counts as missing too. The
        // status is still Missing from its default.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.status = FileRead::Status::Unreadable;
        logWarn("cannot read '", path, "': ", std::strerror(errno));
        return out;
    }
    struct stat st {};
    // Tested on the open descriptor rather than the path, so the file checked is the file read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.status = FileRead::Status::NotRegular;
        logWarn("'", path, "' is not a regular file; not read");
        return out;
    }
    // Closes the descriptor, so the caller must return at once.
    auto tooLarge = [&] {
        ::close(fd);
        out.bytes.clear();
        out.status = FileRead::Status::TooLarge;
        logWarn("'", path, "' is larger than ", maxBytes, " bytes; not read");
        return out;
    };
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    // The buffer is sized from fstat; a small probe after it finds the end, so a file that grows
    // meanwhile is still read whole up to the cap, and no read allocates twice its size.
    out.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    char probe[4096];
    // For a 10-byte file the first read fills the buffer, and the probe then gets 0 and ends the
    // loop. If the file grew by 5, the probe gets 5, they are appended, got and the size are both
    // 15, and the probe runs again.
    for (;;) {
        const bool inBuffer = got < out.bytes.size();
        const ssize_t n = inBuffer ? ::read(fd, out.bytes.data() + got, out.bytes.size() - got)
                                   : ::read(fd, probe, sizeof probe);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            out.bytes.clear();
            out.status = FileRead::Status::Unreadable;
            logWarn("cannot read '", path, "': ", std::strerror(error));
            return out;
        }
        if (n == 0) break;
        if (!inBuffer) {
            // Checked before the append, so the buffer never grows past the cap.
            if (got + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
            out.bytes.insert(out.bytes.end(), probe, probe + n);
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return tooLarge();
    // A file that shrank after fstat ends early; this cuts off the unread tail of the buffer.
    out.bytes.resize(got);
    out.status = FileRead::Status::Ok;
    return out;
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(std::string_view name,
                                                               std::size_t maxBytes) const {
    FileRead r = read(name, maxBytes);
    // An empty file is Ok and gives an empty vector, not nullopt.
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<std::string> FileUtils::readText(std::string_view name, std::size_t maxBytes) const {
    FileRead r = read(name, maxBytes);
    if (!r.ok()) return std::nullopt;
    return std::string(r.bytes.begin(), r.bytes.end());
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view data) const {
    // Beside the target, so that the rename stays within one file system.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        logWarn("cannot write ", tmp);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // Each call stands left of && so that it runs even after a failure; fclose in particular must
    // release the stream. The fsync comes before the rename so the new name does not point at data
    // not yet written out.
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
    // False both when nothing was there and when the removal failed.
    return fs::remove(path, ec);
}

FileUtils& fileUtils() {
    static FileUtils f;
    return f;
}

}  // namespace eng
