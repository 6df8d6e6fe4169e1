// A reader of XML property lists (the format sheet-packing tools write their frame lists in).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace eng {

struct PlistValue {
    enum class Type { String, Integer, Real, Bool, Array, Dict, Data, Date };
    // Defined where the type is complete: the members hold vectors of the type itself.
    PlistValue();
    ~PlistValue();
    PlistValue(const PlistValue&);
    PlistValue(PlistValue&&) noexcept;
    PlistValue& operator=(const PlistValue&);
    PlistValue& operator=(PlistValue&&) noexcept;

    Type type = Type::String;
    std::string text;  // strings, dates and data as written; numbers as written too
    double number = 0;
    bool boolean = false;
    std::vector<PlistValue> array;
    std::vector<std::pair<std::string, PlistValue>> dict;

    const PlistValue* find(std::string_view key) const;
    bool isDict() const { return type == Type::Dict; }
    // Reads strings, integers, reals and booleans as a number.
    std::optional<double> asNumber() const;
    std::optional<bool> asBool() const;
    const std::string* asString() const { return type == Type::String ? &text : nullptr; }
};

// The document's top value; nothing (and `error` set) when the XML or the plist structure is bad.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error);

// "{x,y}" and "{{x,y},{w,h}}", with optional spaces; nothing for anything else.
std::optional<Vec2> parsePlistPoint(std::string_view text);
std::optional<Rect> parsePlistRect(std::string_view text);

}  // namespace eng
