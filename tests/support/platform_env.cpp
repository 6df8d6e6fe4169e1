/*
 * Points the engine's process-wide state at test values for the lifetime of a PlatformEnv, whose
 * TempDir supplies the writable folder.
 */
#include "tests/support/platform_env.h"

#include <stdlib.h>

#include <filesystem>

#include "build_config.h"
#include "engine/platform/device_language.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trove_test_XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the buffer must be writable and holds the real
    // name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

PlatformEnv::PlatformEnv(std::int64_t now) : clock_(now) {
    eng::fileUtils().setAssetRoot(trove_build::kAssetDir);
    eng::fileUtils().setWritableDir(dir_.path());
    eng::resetSettings();
    eng::setDeviceLanguage(eng::Language::English);
    eng::random().seed(12345u);
    previousClock_ = eng::setClock(&clock_);
}

PlatformEnv::~PlatformEnv() {
    // This body runs before dir_ and clock_ are destroyed, so the engine lets go of both while
    // they still exist.
    eng::resetSettings();
    eng::setClock(previousClock_);
    eng::setDeviceLanguage(std::nullopt);
    eng::fileUtils().setAssetRoot(trove_build::kAssetDir);
    eng::fileUtils().setWritableDir("");
}

void PlatformEnv::restartSettings() {
    eng::resetSettings();
}

}  // namespace testsupport
