// The art list: which sprite sheets and standalone images the build draws, and how each frame looks.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Colour&) const = default;
};

// clang-format off
enum class Shape {
    Rect, Panel, Nine, Outline, Corner, Circle, Ring, Coin, Star, Arrow, Icon, Glyph, Button, Hexagon, Finger,
    Lock, Key, Dots, Fade, Pipe, Triangle, Rays, Lattice, HexagonFlat, Bricks, Planks, Crate
};
// clang-format on
enum class Direction { Right, Left, Up, Down };

// One frame of a sheet or one standalone image. Unset optional colours have alpha 0.
struct Item {
    std::string name;  // frame name as the game asks for it, or the image path under the asset root
    int width = 0, height = 0;
    Shape shape = Shape::Rect;
    Colour fill;
    Colour border{0, 0, 0, 0};
    float borderWidth = -1;  // < 0: the shape's default
    float radius = -1;       // corner radius; < 0: the shape's default
    // Drop shadow: none, a given colour, or the fill darkened; buttons and icons darken by default.
    enum class ShadowKind { Default, None, Darker, Colour } shadowKind = ShadowKind::Default;
    Colour shadow{0, 0, 0, 0};
    std::string text;  // UTF-8 glyph or short label
    Colour textColour;
    float textSize = 0;         // pixel size; 0 fits the text to the shape
    Colour strike{0, 0, 0, 0};  // a slash from the lower left to the upper right over it all (an "off" icon)
    Direction dir = Direction::Right;
    std::string open = "ud";  // pipe openings: u, d, l, r
    std::string where;        // "file:line" of its declaration
};

struct Sheet {
    std::string path;  // the .plist path under the asset root; the atlas is the same path with .png
    int padding = 2;
    std::vector<Item> frames;
    std::string where;
};

struct ArtList {
    std::vector<Sheet> sheets;
    std::vector<Item> images;
    std::map<std::string, Colour> colours;  // named colours, shared by all files of one list
};

// A list that cannot be read; what() starts with "file:line: " (just "file: " when it cannot be opened).
class ListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Adds the declarations of one list file to `list`. Sheets named again in a later file gain frames.
void parseList(std::string_view text, const std::string& fileName, ArtList& list);
ArtList loadLists(const std::vector<std::string>& paths);

std::string atlasPathOf(const std::string& plistPath);

}  // namespace artgen
