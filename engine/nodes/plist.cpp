/*
 * Parses XML property lists into a tree of PlistValue and converts values to numbers, booleans,
 * points and rectangles. parsePlist finds the top element and parseNode recurses from there,
 * filling one value per element. The first bad element makes every level above it fail too, so a
 * caller gets a whole tree or nothing. Numbers are converted during the parse, while strings stay
 * as written until a caller asks for another form.
 */
#include "engine/nodes/plist.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng {

PlistValue::PlistValue() = default;
PlistValue::~PlistValue() = default;
PlistValue::PlistValue(const PlistValue&) = default;
PlistValue::PlistValue(PlistValue&&) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue&) = default;
PlistValue& PlistValue::operator=(PlistValue&&) noexcept = default;

// Searches in file order, so the first of two equal keys wins. The pointer refers into this
// value's dict and lasts only while that is unchanged.
const PlistValue* PlistValue::find(std::string_view key) const {
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

std::optional<double> PlistValue::asNumber() const {
    switch (type) {
        case Type::Integer:
        case Type::Real:
            return number;
        case Type::Bool:
            return boolean ? 1.0 : 0.0;
        case Type::String: {
            if (text.empty()) return std::nullopt;
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // The whole text has to be a number: "12" passes, "12px" gives nothing.
            if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
            return v;
        }
        default:
            return std::nullopt;
    }
}

std::optional<bool> PlistValue::asBool() const {
    if (type == Type::Bool) return boolean;
    // Numeric strings are settled here, so "0" is false and "2" is true. Other text gives true for
    // the two words below and false for the rest; arrays, dicts, data and dates give nothing.
    if (auto n = asNumber()) return *n != 0;
    if (type == Type::String) return text == "true" || text == "YES";
    return std::nullopt;
}

namespace {

// Bounds the recursion, so a deeply nested document is refused instead of exhausting the stack.
// The top value is at depth 0.
constexpr int kMaxDepth = 64;

// On failure `out` may be partly filled, and callers drop it. `error` may be null.
bool parseNode(const pugi::xml_node& n, PlistValue& out, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        if (error) *error = "nesting too deep";
        return false;
    }
    std::string_view tag = n.name();
    if (tag == "dict") {
        out.type = PlistValue::Type::Dict;
        std::string key;
        // Kept apart from the key's text because an empty key is still a key. A second key before
        // a value replaces the first, and one left over at the end is dropped.
        bool haveKey = false;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            // Skips comments and other nodes that are not elements.
            if (c.type() != pugi::node_element) continue;
            if (std::strcmp(c.name(), "key") == 0) {
                key = c.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) {
                if (error) *error = std::string("a <") + c.name() + "> without a key in a dict";
                return false;
            }
            PlistValue v;
            if (!parseNode(c, v, depth + 1, error)) return false;
            // The moved-from key is not read again before the next <key> assigns it, which
            // clearing haveKey ensures.
            out.dict.emplace_back(std::move(key), std::move(v));
            haveKey = false;
        }
        return true;
    }
    if (tag == "array") {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            PlistValue v;
            if (!parseNode(c, v, depth + 1, error)) return false;
            out.array.push_back(std::move(v));
        }
        return true;
    }
    out.text = n.child_value();
    if (tag == "string") {
        out.type = PlistValue::Type::String;
    } else if (tag == "integer" || tag == "real") {
        out.type = tag == "integer" ? PlistValue::Type::Integer : PlistValue::Type::Real;
        char* end = nullptr;
        out.number = std::strtod(out.text.c_str(), &end);
        // Needs a number only at the start, so trailing white space passes here, unlike in
        // asNumber. Empty text and overflow to infinity are refused.
        if (out.text.empty() || end == out.text.c_str() || !std::isfinite(out.number)) {
            if (error) *error = "a bad number '" + out.text + "'";
            return false;
        }
    } else if (tag == "true" || tag == "false") {
        out.type = PlistValue::Type::Bool;
        out.boolean = tag == "true";
    } else if (tag == "data") {
        out.type = PlistValue::Type::Data;
    } else if (tag == "date") {
        out.type = PlistValue::Type::Date;
    } else {
        if (error) *error = "an unknown element <" + std::string(tag) + ">";
        return false;
    }
    return true;
}

// Splits "{a,b}" into its numbers; spaces allowed around them.
std::optional<std::vector<float>> numbersIn(std::string_view s) {
    std::vector<float> out;
    std::string buf;
    int depth = 0;
    for (char ch : s) {
        if (ch == '{') ++depth;
        // A closing brace with none open fails at once, so "}1,2{" cannot pass by balancing out at
        // the end.
        if (ch == '}' && --depth < 0) return std::nullopt;
        if (ch == '{' || ch == '}' || ch == ',' || std::isspace(static_cast<unsigned char>(ch))) {
            // Any brace, comma or space ends the number being gathered. In "{3, 4}" the comma
            // stores 3, the space finds an empty buffer and the closing brace stores 4.
            if (!buf.empty()) {
                char* end = nullptr;
                float v = std::strtof(buf.c_str(), &end);
                if (end != buf.c_str() + buf.size() || !std::isfinite(v)) return std::nullopt;
                out.push_back(v);
                buf.clear();
            }
            continue;
        }
        // Limits the text to decimal notation; strtof alone would also take hexadecimal, "inf" and
        // "nan".
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.' ||
              ch == 'e' || ch == 'E'))
            return std::nullopt;
        buf.push_back(ch);
    }
    if (!buf.empty() || depth != 0) return std::nullopt;  // unbalanced, or a number after the last brace
    return out;
}

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        if (error) *error = std::string("bad XML: ") + r.description();
        return std::nullopt;
    }
    // The <plist> wrapper is optional: without it, the document's first element is the value.
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node top = root ? root.first_child() : doc.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        if (error) *error = "no plist value";
        return std::nullopt;
    }
    PlistValue v;
    if (!parseNode(top, v, 0, error)) return std::nullopt;
    // Holds its own copies of all strings, so it outlives the XML document.
    return v;
}

std::optional<Vec2> parsePlistPoint(std::string_view text) {
    auto n = numbersIn(text);
    // numbersIn checks only balance and digits, so count and brace are tested here: "3,4" has two
    // numbers but is refused for lack of a brace.
    if (!n || n->size() != 2 || text.find('{') == std::string_view::npos) return std::nullopt;
    return Vec2((*n)[0], (*n)[1]);
}

std::optional<Rect> parsePlistRect(std::string_view text) {
    auto n = numbersIn(text);
    if (!n || n->size() != 4 || text.find('{') == std::string_view::npos) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

}  // namespace eng
