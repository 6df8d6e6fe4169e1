// The device's language as the engine reports it: from the environment (LANG, LC_ALL) on the
// desktop, replaceable by tests.
#pragma once

#include <optional>
#include <string>

namespace eng {

// The language tag, e.g. "zh_CN.UTF-8" or "en_US.UTF-8"; "" when unknown.
std::string deviceLanguage();
bool deviceLanguageIsChinese();
// Replaces the answer of deviceLanguage() (nullopt restores the environment's).
void setDeviceLanguageOverride(std::optional<std::string> language);

}  // namespace eng
