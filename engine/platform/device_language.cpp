#include "engine/platform/device_language.h"

#include <cstdlib>
#include <mutex>

namespace eng {
namespace {

std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& overrideValue() {
    static std::optional<std::string> v;
    return v;
}

}  // namespace

std::string deviceLanguage() {
    {
        std::lock_guard<std::mutex> lock(overrideMutex());
        if (overrideValue()) return *overrideValue();
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return {};
}

bool deviceLanguageIsChinese() {
    const std::string lang = deviceLanguage();
    return lang.size() >= 2 && (lang[0] == 'z' || lang[0] == 'Z') && (lang[1] == 'h' || lang[1] == 'H');
}

void setDeviceLanguageOverride(std::optional<std::string> language) {
    std::lock_guard<std::mutex> lock(overrideMutex());
    overrideValue() = std::move(language);
}

}  // namespace eng
