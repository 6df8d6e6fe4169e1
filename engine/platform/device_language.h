// The device's language as the engine reports it. Headless it comes from the environment (LANG,
// LC_ALL, LC_MESSAGES) unless set; tests set it.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Language { English, Chinese, Other };

// The language of a locale name such as "zh_CN.UTF-8" or "en_US"; English when empty or "C".
Language languageOfLocale(std::string_view locale);
// The set language, else the environment's.
Language deviceLanguage();
// Fixes the language; std::nullopt returns to the environment's.
void setDeviceLanguage(std::optional<Language> language);

}  // namespace eng
