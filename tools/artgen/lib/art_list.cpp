/*
 * Reads art lists, a line-based text format, into colours, sheets with frames, and single images.
 * parseList cuts the text into lines, gives each a LineReader that splits it into tokens and knows
 * its position, and acts on the first word. Sheets and colours build up in the shared ArtList, so
 * a colour has to be declared before it is used and a frame belongs to the last sheet line above
 * it. The first fault throws a ListError with file and line. loadLists feeds several files into
 * one list and then runs the checks that need all of them.
 */
#include "tools/artgen/lib/art_list.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace artgen {
namespace {

constexpr int kMaxSide = 4096;

struct Token {
    std::string key;  // empty for a positional word
    std::string value;
};

// Holds the "file:line" position of one line, and its parsing helpers report through fail, so
// their errors carry that position.
class LineReader {
  public:
    LineReader(std::string where) : where_(std::move(where)) {}

    // Being noreturn lets callers end on it without returning a value, as parseDirection and
    // readQuoted do.
    [[noreturn]] void fail(const std::string& message) const { throw ListError(where_ + ": " + message); }
    const std::string& where() const { return where_; }

    // Splits a line into words and key=value pairs; values may be double-quoted with \" \\ \n escapes.
    // A line whose first word starts with # is a comment.
    std::vector<Token> tokenize(std::string_view line) const {
        std::vector<Token> out;
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
                ++i;
                continue;
            }
            // Only a first word can start a comment, because colour values such as fill=#FF0000
            // contain the same sign.
            if (line[i] == '#' && out.empty()) break;
            Token t;
            std::string word;
            bool quoted = false;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                char c = line[i];
                // The first = after at least one character ends the key; later ones belong to the
                // value, so a=b=c gives key a and value b=c. A word that begins with = has no key
                // yet and keeps the sign.
                if (c == '=' && t.key.empty() && !quoted && !word.empty()) {
                    t.key = word;
                    word.clear();
                    ++i;
                    if (i < line.size() && line[i] == '"') {
                        // Remembers that quotes were present, so text="" is accepted as an empty
                        // value while a bare text= fails below.
                        quoted = true;
                        word = readQuoted(line, i);
                        // readQuoted leaves i just past the closing quote, where a blank or the
                        // end of the line must follow; text="a"b is refused.
                        if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                            fail("text after the closing quote of " + t.key);
                        break;
                    }
                    continue;
                }
                if (c == '"') fail("a quote outside a key=\"value\"");
                word += c;
                ++i;
            }
            if (!t.key.empty() && word.empty() && !quoted) fail("no value for " + t.key);
            t.value = word;
            out.push_back(std::move(t));
        }
        return out;
    }

    int parseInt(const std::string& s, const char* what) const {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole string has to be consumed, so "12px" and an empty string fail, as does a
        // number too large for int. Negative numbers pass, which leaves the range to the caller.
        if (ec != std::errc() || p != s.data() + s.size())
            fail(std::string("bad ") + what + " \"" + s + "\"");
        return v;
    }

    float parseFloat(const std::string& s, const char* what) const {
        float v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Unlike parseInt, this refuses negative values itself, since its callers add no range
        // check.
        if (ec != std::errc() || p != s.data() + s.size() || v < 0)
            fail(std::string("bad ") + what + " \"" + s + "\"");
        return v;
    }

  private:
    // Expects i on the opening quote and moves it past the closing one, which is where tokenize
    // goes on. The result has its escapes resolved.
    std::string readQuoted(std::string_view line, std::size_t& i) const {
        std::string out;
        ++i;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') return out;
            if (c == '\\') {
                // A backslash as the last character has nothing to escape, so it falls through to
                // the unterminated quote error.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == 'n')
                    out += '\n';
                else if (e == '"' || e == '\\')
                    out += e;
                else
                    fail(std::string("unknown escape \\") + e);
                continue;
            }
            out += c;
        }
        fail("unterminated quote");
    }

    std::string where_;
};

// Returns -1 for anything but a hex digit, which parseColour turns into an error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a # literal or a name declared earlier. Names are resolved at once against what the list
// holds so far, so a colour line further down does not help.
Colour parseColour(const std::string& s, const ArtList& list, const LineReader& in) {
    if (s.empty() || s[0] != '#') {
        auto it = list.colours.find(s);
        if (it == list.colours.end()) in.fail("unknown colour \"" + s + "\"");
        return it->second;
    }
    if (s.size() != 7 && s.size() != 9) in.fail("colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
    // Alpha starts opaque and stays so for the six-digit form.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Each step turns two digits after the # into one byte. For #FF8000, k = 0, 2 and 4 give 255,
    // 128 and 0, and k = 6 ends the loop with alpha still 255; the eight-digit form takes that
    // fourth step.
    for (std::size_t k = 0; k + 1 < s.size(); k += 2) {
        int hi = hexDigit(s[k + 1]), lo = hexDigit(s[k + 2]);
        if (hi < 0 || lo < 0) in.fail("colour \"" + s + "\" has a non-hex digit");
        bytes[k / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Shape parseShape(const std::string& s, const LineReader& in) {
    static const std::map<std::string, Shape> kShapes = {
        {"rect", Shape::Rect},         {"panel", Shape::Panel},     {"nine", Shape::Nine},
        {"circle", Shape::Circle},     {"ring", Shape::Ring},       {"coin", Shape::Coin},
        {"star", Shape::Star},         {"arrow", Shape::Arrow},     {"icon", Shape::Icon},
        {"button", Shape::Button},     {"hexagon", Shape::Hexagon}, {"finger", Shape::Finger},
        {"outline", Shape::Outline},   {"glyph", Shape::Glyph},     {"corner", Shape::Corner},
        {"dots", Shape::Dots},         {"fade", Shape::Fade},       {"pipe", Shape::Pipe},
        {"triangle", Shape::Triangle}, {"rays", Shape::Rays},       {"lattice", Shape::Lattice},
        {"lock", Shape::Lock},         {"key", Shape::Key},         {"hexagon-flat", Shape::HexagonFlat},
        {"bricks", Shape::Bricks},     {"planks", Shape::Planks},   {"crate", Shape::Crate},
    };
    auto it = kShapes.find(s);
    if (it == kShapes.end()) in.fail("unknown shape \"" + s + "\"");
    return it->second;
}

Direction parseDirection(const std::string& s, const LineReader& in) {
    if (s == "right") return Direction::Right;
    if (s == "left") return Direction::Left;
    if (s == "up") return Direction::Up;
    if (s == "down") return Direction::Down;
    in.fail("unknown direction \"" + s + "\" (right, left, up or down)");
}

bool endsWith(const std::string& s, std::string_view tail) {
    // The string must be longer than the tail, so a bare ".png" is refused. This also means that a
    // path which passes has a first character for checkPath to look at.
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Accepts relative paths with forward slashes and the given ending. Absolute paths, backslashes
// and any empty, . or .. part are refused, so a name cannot climb out of the directory it is
// joined to.
void checkPath(const std::string& path, std::string_view ext, const LineReader& in) {
    if (!endsWith(path, ext)) in.fail("\"" + path + "\" does not end in " + std::string(ext));
    if (path.front() == '/' || path.find('\\') != std::string::npos)
        in.fail("\"" + path + "\" is not relative");
    std::size_t start = 0;
    while (start <= path.size()) {
        // Walks the parts between slashes: "ui/../a.png" yields "ui", then "..", and fails there.
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            in.fail("\"" + path + "\" has an empty, . or .. part");
        start = end + 1;
    }
}

// Parses the form that frame and image lines share: kind, name, size and shape by position, then
// key=value options in any order. The caller makes sure there is at least one token, which the
// error message reads.
Item parseItem(const std::vector<Token>& tokens, const ArtList& list, const LineReader& in,
               std::string_view ext) {
    if (tokens.size() < 4 || !tokens[1].key.empty() || !tokens[2].key.empty() || !tokens[3].key.empty())
        in.fail(tokens[0].value + " needs a name, a size WxH and a shape");
    Item item;
    item.where = in.where();
    item.name = tokens[1].value;
    checkPath(item.name, ext, in);
    const std::string& size = tokens[2].value;
    // Splits at the first x, so 120x46 gives 120 and 46. In 12x3x4 the height would be "3x4",
    // which parseInt refuses.
    std::size_t x = size.find('x');
    if (x == std::string::npos) in.fail("size \"" + size + "\" is not WxH");
    item.width = in.parseInt(size.substr(0, x), "width");
    item.height = in.parseInt(size.substr(x + 1), "height");
    if (item.width < 1 || item.height < 1 || item.width > kMaxSide || item.height > kMaxSide)
        in.fail("size \"" + size + "\" is outside 1.." + std::to_string(kMaxSide));
    item.shape = parseShape(tokens[3].value, in);
    // A key given twice overwrites the earlier value, so the last one counts.
    for (std::size_t k = 4; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.key.empty()) in.fail("\"" + t.value + "\" is not key=value");
        if (t.key == "fill")
            item.fill = parseColour(t.value, list, in);
        else if (t.key == "border")
            item.border = parseColour(t.value, list, in);
        else if (t.key == "border-width")
            item.borderWidth = in.parseFloat(t.value, "border-width");
        else if (t.key == "radius")
            item.radius = in.parseFloat(t.value, "radius");
        else if (t.key == "shadow") {
            // The words none and darker are tested before colour names, so a declared colour with
            // one of these names cannot be used as a shadow.
            if (t.value == "none") {
                item.shadowKind = Item::ShadowKind::None;
            } else if (t.value == "darker") {
                item.shadowKind = Item::ShadowKind::Darker;
            } else {
                item.shadowKind = Item::ShadowKind::Colour;
                item.shadow = parseColour(t.value, list, in);
            }
        } else if (t.key == "text")
            item.text = t.value;
        else if (t.key == "text-colour")
            item.textColour = parseColour(t.value, list, in);
        else if (t.key == "text-size")
            item.textSize = in.parseFloat(t.value, "text-size");
        else if (t.key == "strike")
            item.strike = parseColour(t.value, list, in);
        else if (t.key == "open") {
            // The letters may come in any order, and an empty quoted value passes as well.
            if (t.value.find_first_not_of("udlr") != std::string::npos)
                in.fail("open=\"" + t.value + "\" may hold only u, d, l and r");
            item.open = t.value;
        } else if (t.key == "dir")
            item.dir = parseDirection(t.value, in);
        else
            in.fail("unknown key \"" + t.key + "\"");
    }
    return item;
}

}  // namespace

// Cuts off the length of ".plist" without looking at it, so the path must already have that
// ending, as checkPath ensures for sheets. "ui/main.plist" becomes "ui/main.png".
std::string atlasPathOf(const std::string& plistPath) {
    return plistPath.substr(0, plistPath.size() - std::string_view(".plist").size()) + ".png";
}

// Adds to the list it is given, so several texts can build one list. After a throw, the entries
// from the lines before the fault remain in it.
void parseList(std::string_view text, const std::string& fileName, ArtList& list) {
    // Starts empty on each call, so a sheet does not stay open from one file to the next; frames
    // need a sheet line in their own file.
    Sheet* current = nullptr;
    int lineNo = 0;
    std::size_t pos = 0;
    // The <= lets the last line through without a newline at its end. A text that ends in a
    // newline gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Moves on before any continue below, as a skipped line would otherwise be read forever.
        pos = end + 1;
        ++lineNo;
        LineReader in(fileName + ":" + std::to_string(lineNo));
        std::vector<Token> tokens = in.tokenize(line);
        if (tokens.empty()) continue;
        if (!tokens[0].key.empty()) in.fail("a line starts with colour, sheet, frame or image");
        const std::string& kind = tokens[0].value;
        if (kind == "colour") {
            if (tokens.size() != 3 || !tokens[1].key.empty() || !tokens[2].key.empty())
                in.fail("colour needs a name and a #RRGGBB value");
            // parseColour takes a leading # as a literal, so such a name could not be looked up.
            if (tokens[1].value[0] == '#') in.fail("a colour name cannot start with #");
            if (tokens[2].value.empty() || tokens[2].value[0] != '#') in.fail("colour needs a #RRGGBB value");
            // Declaring a name again replaces its value for the lines that follow; items already
            // parsed hold their own resolved colour.
            list.colours[tokens[1].value] = parseColour(tokens[2].value, list, in);
        } else if (kind == "sheet") {
            if (tokens.size() < 2 || !tokens[1].key.empty()) in.fail("sheet needs a .plist path");
            checkPath(tokens[1].value, ".plist", in);
            // A path seen before reopens its sheet, so frames can be added to it from several
            // places or files. It keeps its padding unless this line gives a new one; a new sheet
            // starts with 2.
            current = nullptr;
            for (Sheet& s : list.sheets)
                if (s.path == tokens[1].value) current = &s;
            if (!current) {
                list.sheets.push_back({tokens[1].value, 2, {}, in.where()});
                // Taken after the push_back, since adding a sheet may move the others and leave an
                // older pointer dangling.
                current = &list.sheets.back();
            }
            for (std::size_t k = 2; k < tokens.size(); ++k) {
                if (tokens[k].key != "padding") in.fail("sheet takes only padding=N");
                current->padding = in.parseInt(tokens[k].value, "padding");
                if (current->padding < 0 || current->padding > 64) in.fail("padding is outside 0..64");
            }
        } else if (kind == "frame") {
            if (!current) in.fail("frame before any sheet line");
            Item item = parseItem(tokens, list, in, ".png");
            // Searches all sheets, not just the current one, so a frame name is unique across the
            // whole list. The message gives the place of the first use.
            for (const Sheet& s : list.sheets)
                for (const Item& f : s.frames)
                    if (f.name == item.name)
                        in.fail("frame \"" + item.name + "\" is already in " + s.path + " (" + f.where + ")");
            current->frames.push_back(std::move(item));
        } else if (kind == "image") {
            Item item = parseItem(tokens, list, in, ".png");
            for (const Item& other : list.images)
                if (other.name == item.name)
                    in.fail("image \"" + item.name + "\" is already at " + other.where);
            // Covers sheets declared before the image. An image that comes before its sheet is
            // caught at the end of loadLists.
            for (const Sheet& s : list.sheets)
                if (atlasPathOf(s.path) == item.name)
                    in.fail("image \"" + item.name + "\" is the atlas of " + s.path);
            list.images.push_back(std::move(item));
        } else {
            in.fail("unknown line kind \"" + kind + "\" (colour, sheet, frame or image)");
        }
    }
}

// Parses the files in the order given, which matters because colours from one file can be used in
// those after it.
ArtList loadLists(const std::vector<std::string>& paths) {
    ArtList list;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw ListError(path + ": cannot open the list");
        std::stringstream buffer;
        buffer << in.rdbuf();
        parseList(buffer.str(), path, list);
    }
    // Waits until all files are read, because a later file may still add frames to a sheet or
    // declare the sheet whose atlas an earlier image would overwrite.
    for (const Sheet& s : list.sheets) {
        if (s.frames.empty()) throw ListError(s.where + ": sheet " + s.path + " has no frames");
        for (const Item& img : list.images)
            if (img.name == atlasPathOf(s.path))
                throw ListError(img.where + ": image \"" + img.name + "\" is the atlas of " + s.path);
    }
    return list;
}

}  // namespace artgen
