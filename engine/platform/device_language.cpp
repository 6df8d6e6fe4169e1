/*
 * Turns a locale name into a Language, and answers with the value fixed in one atomic or else the
 * environment's, which is looked up again on each call.
 */
#include "engine/platform/device_language.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace eng {
namespace {

// -1: not set; otherwise the Language value.
std::atomic<int>& setLanguage() {
    static std::atomic<int> language{-1};
    return language;
}

}  // namespace

Language languageOfLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return Language::English;
    // "zh_CN.UTF-8" is cut at '_' to "zh"; a name without a separator is kept whole, since npos
    // takes everything.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return Language::Other;
}

Language deviceLanguage() {
    int set = setLanguage().load();
    if (set >= 0) return static_cast<Language>(set);
    // A variable that is set but empty counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return languageOfLocale(value);
    }
    return Language::English;
}

void setDeviceLanguage(std::optional<Language> language) {
    setLanguage().store(language ? static_cast<int>(*language) : -1);
}

}  // namespace eng
