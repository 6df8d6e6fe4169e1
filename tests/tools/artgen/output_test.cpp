/*
 * Runs the art generator from list text to finished files and reads the results back. A list is
 * parsed or loaded, generate draws it and returns each output as a path with its bytes, and byPath
 * finds one by name. parsePlist then yields the frame rects of a sheet and decode the pixels of a
 * PNG, so a test can look up a frame's rect and check the atlas at that spot. Some tests draw
 * small lists of their own; others load the lists in the source tree and check what the screens
 * rely on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <string>
#include <vector>

#include "build_config.h"
#include "tools/artgen/lib/art_list.h"
#include "tools/artgen/lib/draw.h"
#include "tools/artgen/lib/generate.h"
#include "tools/artgen/lib/packer.h"
#include "tools/artgen/lib/png_io.h"
#include "tools/artgen/lib/text.h"

namespace {

namespace fs = std::filesystem;
using artgen::Rect;

// Both fonts must be installed at these paths, since Fonts throws on a file it cannot find.
const std::string kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The texture is a bare file name without its directory, so a caller adds the directory to find
// the atlas. Width and height stay 0 if the size field cannot be read.
struct ParsedSheet {
    std::map<std::string, Rect> frames;
    std::string texture;
    int width = 0, height = 0;
};

// Reads "{{2,3},{40,50}}" as x 2, y 3, width 40, height 50. Spaces or a minus sign do not match;
// such text is recorded as a failure and gives a zero rect, so the rest of the plist is still
// read.
Rect parseRect(const std::string& s) {
    std::smatch m;
    static const std::regex kRect(R"(\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\})");
    if (!std::regex_match(s, m, kRect)) ADD_FAILURE() << "not a rect: " << s;
    if (m.empty()) return {};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// Reads a sheet-packer plist back: frame rects, checking the fields every frame must carry.
ParsedSheet parsePlist(const std::vector<std::uint8_t>& bytes) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
    ParsedSheet out;
    pugi::xml_node root = doc.child("plist").child("dict");
    // A plist dict is a flat row of key, value, key, value. The value is therefore the node right
    // after its key, and the maps turn that row into a lookup by name.
    std::map<std::string, pugi::xml_node> top;
    for (pugi::xml_node k = root.child("key"); k; k = k.next_sibling("key"))
        top[k.text().get()] = k.next_sibling();
    // A missing "frames" entry is a null node without children, so the loop does not run and the
    // result has no frames.
    for (pugi::xml_node k = top["frames"].child("key"); k; k = k.next_sibling("key")) {
        std::map<std::string, pugi::xml_node> fields;
        // The first dict after the key is this frame's own.
        for (pugi::xml_node f = k.next_sibling("dict").child("key"); f; f = f.next_sibling("key"))
            fields[f.text().get()] = f.next_sibling();
        Rect r = parseRect(fields["frame"].text().get());
        // Booleans are empty elements such as <false/>, so the value is the element's name, not
        // its text.
        EXPECT_STREQ(fields["rotated"].name(), "false");
        EXPECT_STREQ(fields["offset"].text().get(), "{0,0}");
        EXPECT_EQ(fields["sourceSize"].text().get(),
                  "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}");
        // With the zero offset and the equal source size, this means that no frame is trimmed: its
        // rect covers the whole picture as listed.
        Rect source = parseRect(fields["sourceColorRect"].text().get());
        EXPECT_EQ(source.x, 0);
        EXPECT_EQ(source.w, r.w);
        out.frames[k.text().get()] = r;
    }
    std::map<std::string, pugi::xml_node> meta;
    for (pugi::xml_node k = top["metadata"].child("key"); k; k = k.next_sibling("key"))
        meta[k.text().get()] = k.next_sibling();
    EXPECT_EQ(meta["format"].text().as_int(), 2);
    out.texture = meta["textureFileName"].text().get();
    EXPECT_EQ(out.texture, meta["realTextureFileName"].text().get());
    // "{512,256}" gives width 512 and height 256.
    std::sscanf(meta["size"].text().get(), "{%d,%d}", &out.width, &out.height);
    return out;
}

// Gives each test an empty directory named after it, so that tests in one run do not see each
// other's files.
class ArtOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("artgen_output_test_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; old files would upset the counts of
        // written files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Goes through the disk because readPng takes a path. The same name serves every call, and the
    // file is removed afterwards so that no picture is left among a test's own files.
    artgen::Image decode(const artgen::OutputFile& f) {
        fs::path p = dir_ / "decode.png";
        artgen::writeFiles({{"decode.png", f.bytes}}, dir_.string());
        artgen::Image img = artgen::readPng(p.string());
        fs::remove(p);
        return img;
    }

    fs::path dir_;
};

// Pixels are stored row by row, four bytes each, alpha last. In an image 10 wide, the pixel (2, 1)
// has its alpha at (1 * 10 + 2) * 4 + 3 = 51. The position is not checked, so it must lie inside
// the image.
std::uint8_t alphaAt(const artgen::Image& img, int x, int y) {
    return img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
}

// The pointers lead into the given vector, which must outlive the map and keep its size. Callers
// store the result with auto, which drops the const and allows operator[]; that gives a null
// pointer for an unknown path, hence the count checks before it.
const std::map<std::string, const artgen::OutputFile*> byPath(const std::vector<artgen::OutputFile>& files) {
    std::map<std::string, const artgen::OutputFile*> out;
    for (const auto& f : files) out[f.path] = &f;
    return out;
}

// The names hold an ampersand on purpose: it has to be escaped in the XML and still come back as
// "a&b.png".
TEST_F(ArtOutput, SheetPlistParsesBackToThePackedRectsAndShapesAreDrawnThere) {
    artgen::ArtList list;
    artgen::parseList(R"(sheet Game_PngPlist/t&s.plist padding=2
frame a&b.png 150x150 circle fill=#4FA3FF
frame bar.png 300x40 rect fill=#FF0000
frame star.png 90x90 star fill=#FFD84D
frame tall.png 20x200 panel fill=#3DDC97
frame label.png 200x90 button fill=#3DDC97 text="Play"
image Game_Default/qz_lp_coin_001.png 84x84 coin fill=#FFC233
)",
                      "t.art", list);
    artgen::Fonts fonts({kLatin});
    auto files = artgen::generate(list, fonts);
    auto paths = byPath(files);
    // The plist and atlas of the one sheet, and the single image.
    ASSERT_EQ(files.size(), 3u);
    ASSERT_TRUE(paths.count("Game_PngPlist/t&s.plist"));
    ASSERT_TRUE(paths.count("Game_PngPlist/t&s.png"));

    ParsedSheet sheet = parsePlist(paths["Game_PngPlist/t&s.plist"]->bytes);
    EXPECT_EQ(sheet.texture, "t&s.png");
    std::vector<artgen::Size> sizes;
    for (const auto& f : list.sheets[0].frames) sizes.push_back({f.width, f.height});
    // Packs the same sizes again with the sheet's padding of 2. The rects in the plist must equal
    // these one for one, so this padding has to follow the sheet line above.
    artgen::Packing packing = artgen::packShelves(sizes, 2);
    EXPECT_EQ(sheet.width, packing.width);
    EXPECT_EQ(sheet.height, packing.height);
    // Stops here on a wrong count, before frames are looked up by name.
    ASSERT_EQ(sheet.frames.size(), list.sheets[0].frames.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Rect& got = sheet.frames.at(list.sheets[0].frames[i].name);
        EXPECT_EQ(got.x, packing.rects[i].x);
        EXPECT_EQ(got.y, packing.rects[i].y);
        EXPECT_EQ(got.w, packing.rects[i].w);
        EXPECT_EQ(got.h, packing.rects[i].h);
    }

    artgen::Image atlas = decode(*paths["Game_PngPlist/t&s.png"]);
    EXPECT_EQ(atlas.width, sheet.width);
    EXPECT_EQ(atlas.height, sheet.height);
    for (const auto& [name, r] : sheet.frames) {
        // Every shape in this sheet covers its own centre, so one opaque pixel there shows that
        // the frame was drawn at its rect.
        EXPECT_EQ(alphaAt(atlas, r.x + r.w / 2, r.y + r.h / 2), 255) << name << " centre";
        // The pixel diagonally before a frame's corner belongs to the padding. This needs padding
        // along the atlas's outer edge too, since a frame at 0 would make the index negative.
        EXPECT_EQ(alphaAt(atlas, r.x - 1, r.y - 1), 0) << name << " padding";
    }
    const Rect& circle = sheet.frames.at("a&b.png");
    // The circle has radius 75 around (75, 75). The point (2, 2) is about 103 away and must be
    // clear; (75, 1) is 74 away and must be filled.
    EXPECT_EQ(alphaAt(atlas, circle.x + 2, circle.y + 2), 0) << "outside the circle";
    EXPECT_EQ(alphaAt(atlas, circle.x + 75, circle.y + 1), 255) << "top of the circle";
    const Rect& bar = sheet.frames.at("bar.png");
    // First byte of a pixel well inside the bar, which must be the pure red of its fill.
    std::size_t px = (static_cast<std::size_t>(bar.y + 20) * static_cast<std::size_t>(atlas.width) +
                      static_cast<std::size_t>(bar.x + 5)) *
                     4;
    EXPECT_EQ(atlas.rgba[px], 255);
    EXPECT_EQ(atlas.rgba[px + 1], 0);
    EXPECT_EQ(atlas.rgba[px + 2], 0);

    artgen::Image coin = decode(*paths["Game_Default/qz_lp_coin_001.png"]);
    EXPECT_EQ(coin.width, 84);
    EXPECT_EQ(coin.height, 84);
    EXPECT_EQ(alphaAt(coin, 42, 42), 255);
    EXPECT_EQ(alphaAt(coin, 0, 0), 0);
}

// The first image is the control: the same fill without text, which must show no white at all.
TEST_F(ArtOutput, LabelsAreDrawnInTheTextColour) {
    artgen::ArtList list;
    artgen::parseList(
        "image plain.png 200x90 button fill=#102030\n"
        "image label.png 200x90 button fill=#102030 text=\"Play\" text-colour=#FFFFFF\n"
        "image cjk.png 120x120 icon fill=#102030 text=\"关卡\"\n",
        "t.art", list);
    artgen::Fonts fonts({kLatin, kCjk});
    auto files = artgen::generate(list, fonts);
    // Counts opaque pixels that are nearly white. Each channel of the fill 102030 is far below
    // 200, so what is counted comes from the label.
    auto whitePixels = [&](const artgen::OutputFile& f) {
        artgen::Image img = decode(f);
        int n = 0;
        for (std::size_t i = 0; i < img.rgba.size(); i += 4)
            if (img.rgba[i] > 200 && img.rgba[i + 1] > 200 && img.rgba[i + 2] > 200 && img.rgba[i + 3] == 255)
                ++n;
        return n;
    };
    EXPECT_EQ(whitePixels(files[0]), 0);
    // A low bar, 200 of 18000 pixels: enough to prove that letters were drawn without depending on
    // their exact outline.
    EXPECT_GT(whitePixels(files[1]), 200);
    // This line names no text colour, so the check also needs the default to be light. Its
    // characters come from the second font, as the first has no glyph for them.
    EXPECT_GT(whitePixels(files[2]), 200);
}

TEST_F(ArtOutput, MissingGlyphNamesTheCharacterAndTheLine) {
    artgen::ArtList list;
    artgen::parseList("image a.png 10x10 rect\nimage b.png 120x120 icon text=\"关\"\n", "t.art", list);
    artgen::Fonts latinOnly({kLatin});
    try {
        artgen::generate(list, latinOnly);
        FAIL() << "a CJK glyph drew without a CJK font";
    } catch (const artgen::ListError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("t.art:2: "));
        // The code point of the character in the label.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("U+5173"));
    }
    // A font file that is not there fails at construction, before anything is drawn.
    EXPECT_THROW(artgen::Fonts({(dir_ / "no-such-font.ttf").string()}), std::runtime_error);
}

// writeFiles returns how many files it wrote: both at first, none when the bytes are the same,
// then only the changed one. It also makes the directories a/b.
TEST_F(ArtOutput, UnchangedFilesAreNotRewritten) {
    std::vector<artgen::OutputFile> files = {{"a/b/c.png", {1, 2, 3}}, {"d.plist", {4}}};
    EXPECT_EQ(artgen::writeFiles(files, dir_.string()), 2);
    EXPECT_EQ(artgen::writeFiles(files, dir_.string()), 0);
    files[1].bytes = {5, 6};
    EXPECT_EQ(artgen::writeFiles(files, dir_.string()), 1);
    // Two bytes where there was one: the new content is on disk.
    EXPECT_EQ(fs::file_size(dir_ / "d.plist"), 2u);
}

// Both runs share one Fonts object, so anything the first run left in it that changed the drawing
// would show as well.
TEST_F(ArtOutput, OutputIsTheSameOnEveryRun) {
    artgen::ArtList list;
    artgen::parseList(
        "sheet s.plist\nframe a.png 64x64 star fill=#FFD84D\nframe b.png 90x40 button text=\"Go\"\n", "t.art",
        list);
    artgen::Fonts fonts({kLatin});
    auto first = artgen::generate(list, fonts);
    auto second = artgen::generate(list, fonts);
    // Checked first because the loop indexes both vectors by the first one's size.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].path;
}

// The lists in the source tree: they load, draw, and hold the frames the start-up, frame and
// home screens ask for.
TEST_F(ArtOutput, SeedListsDrawAndHoldTheStartUpFrames) {
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(fs::path(trove_build::kSourceDir) / "assets" / "art"))
        if (e.path().extension() == ".art") paths.push_back(e.path().string());
    // Directory order is unspecified, and the order of the lists decides the order in which sheets
    // and frames are added.
    std::sort(paths.begin(), paths.end());
    // Stops with a clear failure when no list was found, instead of complaining about each absent
    // frame.
    ASSERT_FALSE(paths.empty());
    artgen::ArtList list = artgen::loadLists(paths);
    artgen::Fonts fonts({kLatin, kCjk});
    auto files = artgen::generate(list, fonts);
    auto byName = byPath(files);

    // A minimum, not the full content: more frames in a sheet do not fail the test.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"Game_PngPlist/hmqz_gbl.plist",
         {"hmqz_gbl02.png", "hmqz_gbl03.png", "hmqz_gbl04.png", "hmqz_gbl05.png", "hmqz_gbl06.png",
          "hmqz_gbl07.png", "hmqz_gbl12.png", "hmqz_gbl14.png", "hmqz_gbl15.png", "hmqz_gbl25.png",
          "hmqz_gbl26.png", "hmqz_gbl27.png", "hmqz_gbl33.png", "hmqz_gbl34.png", "hmqz_gbl35.png"}},
        {"Game_Dialog/UI_ModeIcon/qz_Plist.plist",
         {"Game_Dialog/UI_ModeIcon/qz_gameMode_100.png", "Game_Dialog/UI_ModeIcon/qz_gameMode_1300.png"}},
        {"Game_PngPlist/gmqz_line.plist", {"gmqz_line03.png", "gmqz_line17.png", "gmqz_line18.png"}},
        {"Game_PngPlist/gmqz_hrd.plist", {"gmqz_hrd06.png", "gmqz_hrd07.png"}},
    };
    for (const auto& [plist, frames] : wanted) {
        // Must come before operator[] below, which would give a null pointer for an absent sheet.
        ASSERT_TRUE(byName.count(plist)) << plist;
        ParsedSheet sheet = parsePlist(byName[plist]->bytes);
        for (const std::string& f : frames) EXPECT_TRUE(sheet.frames.count(f)) << plist << " lacks " << f;
    }
    for (const char* image :
         {"Game_Default/hmqz_gbl083.png", "Game_Default/qz_lp_coin_001.png", "Game_Default/qz_pz_finger1.png",
          "Game_Default/qz_pz_finger2.png", "Game_Image/rush/rush_board.png"})
        EXPECT_TRUE(byName.count(image)) << image;
    // Sliding blocks and dash-maze tiles are laid out as 200 x 200.
    ParsedSheet hrd = parsePlist(byName["Game_PngPlist/gmqz_hrd.plist"]->bytes);
    EXPECT_EQ(hrd.frames.at("gmqz_hrd07.png").w, 200);
    EXPECT_EQ(hrd.frames.at("gmqz_hrd07.png").h, 200);
    EXPECT_EQ(decode(*byName["Game_Image/rush/rush_board.png"]).width, 200);
    EXPECT_EQ(decode(*byName["Game_Default/qz_pz_finger1.png"]).height, 358);
}

}  // namespace

namespace {

// Three cases: a button with no shadow key gets a darker lower edge by default, shadow=none leaves
// it flat, and a panel gets the edge in the colour it asks for.
TEST_F(ArtOutput, ButtonsShadeTheirLowerEdgeUnlessToldNot) {
    artgen::ArtList list;
    artgen::parseList(
        "image a.png 200x100 button fill=#4FA3E0\n"
        "image b.png 200x100 button fill=#4FA3E0 shadow=none\n"
        "image c.png 200x100 panel fill=#4FA3E0 shadow=#000000\n",
        "t.art", list);
    artgen::Fonts fonts({kLatin});
    auto files = artgen::generate(list, fonts);
    auto pixel = [](const artgen::Image& img, int x, int y) {
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                                           static_cast<std::size_t>(x)) *
                                          4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    artgen::Image shaded = decode(files[0]), flat = decode(files[1]), black = decode(files[2]);
    EXPECT_EQ(pixel(shaded, 100, 50), (std::vector<int>{0x4F, 0xA3, 0xE0, 255}));
    // Row 98 of 100 lies in the lower edge, while row 50 above is plain fill.
    std::vector<int> lip = pixel(shaded, 100, 98);
    EXPECT_EQ(lip[3], 255);
    // Only blue, the fill's strongest channel, is compared: the exact amount of darkening is left
    // open.
    EXPECT_LT(lip[2], 0xE0) << "the lower edge is the fill darkened";
    EXPECT_EQ(pixel(flat, 100, 98), (std::vector<int>{0x4F, 0xA3, 0xE0, 255}));
    EXPECT_EQ(pixel(black, 100, 98), (std::vector<int>{0, 0, 0, 255}));
}

}  // namespace

namespace {

// The screens place and turn some seed frames by numbers that assume their shape: the sliding
// blocks' hint arrow points left before the layer turns it, and the bridge lanes are bands across
// the middle of frames that reach the neighbouring cells.
TEST_F(ArtOutput, SeedFramesHaveTheShapesTheScreensTurnAndPlace) {
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(fs::path(trove_build::kSourceDir) / "assets" / "art"))
        if (e.path().extension() == ".art") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    artgen::ArtList list = artgen::loadLists(paths);
    artgen::Fonts fonts({kLatin, kCjk});
    auto files = artgen::generate(list, fonts);
    auto byName = byPath(files);
    // Reads one sheet and puts its decoded atlas into the second argument, as the rects mean
    // nothing without it. The directory is fixed, so it works only for sheets in Game_PngPlist.
    auto sheet = [&](const std::string& plist, artgen::Image& atlas) {
        ParsedSheet s = parsePlist(byName.at(plist)->bytes);
        atlas = decode(*byName.at("Game_PngPlist/" + s.texture));
        return s;
    };
    // Counts the pixels of one column that are more than half opaque, so faint smoothed edges do
    // not count. The column is given from the frame's left edge.
    auto opaqueInColumn = [](const artgen::Image& img, const Rect& r, int x) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y) n += alphaAt(img, r.x + x, y) > 128 ? 1 : 0;
        return n;
    };

    artgen::Image hrd;
    // A copy, not a reference: the sheet it comes from is a temporary that is gone after this
    // statement.
    const Rect arrow = sheet("Game_PngPlist/gmqz_hrd.plist", hrd).frames.at("gmqz_hrd03.png");
    // Near its left end the arrow is its narrowing tip, near its right end the full shaft.
    EXPECT_LT(opaqueInColumn(hrd, arrow, arrow.w / 10), opaqueInColumn(hrd, arrow, 9 * arrow.w / 10))
        << "the arrow's tip is on its left";

    artgen::Image line;
    const ParsedSheet lines = sheet("Game_PngPlist/gmqz_line.plist", line);
    // Lanes that run sideways: 150 high, filled at row 75, the middle, and clear at row 20. The
    // band must therefore start somewhere between those rows.
    for (const char* name : {"gmqz_line07.png", "gmqz_line09.png"}) {
        const Rect r = lines.frames.at(name);
        EXPECT_GE(r.w, 190) << name << " reaches the neighbour's middle";
        EXPECT_EQ(r.h, 150) << name;
        EXPECT_EQ(alphaAt(line, r.x + r.w / 2, r.y + 75), 255) << name << " band across the middle";
        EXPECT_EQ(alphaAt(line, r.x + r.w / 2, r.y + 20), 0) << name << " clear above the band";
    }
    // The same test turned by a quarter: the band now runs down the frame, filled at column 75 and
    // clear at column 20.
    for (const char* name : {"gmqz_line10.png", "gmqz_line11.png"}) {
        const Rect r = lines.frames.at(name);
        EXPECT_EQ(r.w, 150) << name;
        EXPECT_GE(r.h, 150) << name << " reaches the neighbour's middle";
        EXPECT_EQ(alphaAt(line, r.x + 75, r.y + r.h / 2), 255) << name << " band down the middle";
        EXPECT_EQ(alphaAt(line, r.x + 20, r.y + r.h / 2), 0) << name << " clear beside the band";
    }

    // The word game's trail is drawn from short pieces of this picture overlapping by a few units:
    // a band with square ends joins them into one stroke, where rounded ends left a string of beads.
    const artgen::Image trail = decode(*byName.at("Game_Default/qz_word_line.png"));
    // Checks all four corners, since a rounded end would leave at least one of them clear.
    for (int x : {0, trail.width - 1})
        for (int y : {0, trail.height - 1})
            EXPECT_EQ(alphaAt(trail, x, y), 255) << "the word trail's corner (" << x << ", " << y << ")";

    // The box-dropping frame reaches 10 units past the board on every side, its corners drawn at one
    // unit a pixel: the ring's rounded corner covers the pixel just outside the board's square corner.
    artgen::Image fk;
    const Rect frame = sheet("Game_PngPlist/gmqz_fk.plist", fk).frames.at("gmqz_fk10.png");
    // The ring takes pixels 0 to 9 on the near side, so 9 is the last one before the board. Its
    // mirror is w - 1 - 9 = w - 10: in a frame 120 wide, columns 9 and 110.
    for (int x : {9, frame.w - 10})
        for (int y : {9, frame.h - 10})
            EXPECT_EQ(alphaAt(fk, frame.x + x, frame.y + y), 255)
                << "the board's corner (" << x << ", " << y << ")";
}

// The settings page's switches: the off icon is another colour (3:1 or more against the on icon)
// and another shape (it is struck through).
TEST_F(ArtOutput, SwitchIconsDifferOnAndOffInColourAndShape) {
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(fs::path(trove_build::kSourceDir) / "assets" / "art"))
        if (e.path().extension() == ".art") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    artgen::ArtList list = artgen::loadLists(paths);
    artgen::Fonts fonts({kLatin, kCjk});
    auto files = artgen::generate(list, fonts);
    auto byName = byPath(files);
    const ParsedSheet s = parsePlist(byName.at("Game_PngPlist/hmqz_szz.plist")->bytes);
    const artgen::Image atlas = decode(*byName.at("Game_PngPlist/" + s.texture));
    // One byte of an atlas pixel, with c from 0 for red to 3 for alpha.
    auto at = [&](int x, int y, int c) {
        return atlas.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width) +
                           static_cast<std::size_t>(x)) *
                              4 +
                          static_cast<std::size_t>(c)];
    };
    // Undoes the sRGB curve, taking a byte value to linear light from 0 to 1. Luminance has to be
    // summed from linear values, or the contrast ratio below would be wrong.
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The mean relative luminance of the icon's opaque pixels, and its mask.
    auto look = [&](const std::string& frame, std::vector<bool>& mask) {
        const Rect r = s.frames.at(frame);
        double sum = 0;
        int n = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const bool opaque = at(r.x + x, r.y + y, 3) > 128;
                // Added before the transparent pixels are skipped, so the mask has an entry for
                // each pixel of the frame and two masks can be compared index by index.
                mask.push_back(opaque);
                if (!opaque) continue;
                // The weights add up to 1, so a white pixel counts as 1 and a black one as 0.
                sum += 0.2126 * linear(at(r.x + x, r.y + y, 0)) + 0.7152 * linear(at(r.x + x, r.y + y, 1)) +
                       0.0722 * linear(at(r.x + x, r.y + y, 2));
                ++n;
            }
        // An icon without opaque pixels gives 0 instead of dividing by zero.
        return n ? sum / n : 0.0;
    };
    // Each pair is the on icon, then the off icon.
    for (const auto& [on, off] : std::vector<std::pair<std::string, std::string>>{
             {"hmqz_szz08.png", "hmqz_szz09.png"}, {"hmqz_szz05.png", "hmqz_szz06.png"}}) {
        std::vector<bool> onMask, offMask;
        const double a = look(on, onMask), b = look(off, offMask);
        // Contrast ratio, lighter over darker, so it does not matter which icon is the bright one.
        // Luminances of 0.70 and 0.20 give 0.75 / 0.25 = 3, the least that passes.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << on << " against " << off;
        // The loop below indexes both masks by the first one's size.
        ASSERT_EQ(onMask.size(), offMask.size());
        int onlyOff = 0;
        // Counts pixels filled in the off icon and clear in the on icon, which is what a stroke
        // across it adds.
        for (std::size_t i = 0; i < onMask.size(); ++i) onlyOff += offMask[i] && !onMask[i];
        // More than a fiftieth of the frame: in a 100 x 100 icon, over 200 pixels. A few stray
        // edge pixels are not enough.
        EXPECT_GT(onlyOff, static_cast<int>(onMask.size() / 50)) << off << " is struck through";
    }
}

// Wall tiles laid side by side or stacked continue their brick bond without a seam: the picture's
// opposite edges are the same, and they are mortar, half a joint each. A crate's frame and brace
// leave the boards under it to be seen.
TEST(ArtShapes, BricksTileWithoutASeamAndACrateShowsTheBoardsUnderIt) {
    // Needs no fixture: drawItem returns a canvas in memory and nothing is written to disk.
    artgen::ArtList list;
    artgen::parseList(
        "image w.png 200x200 bricks fill=#C0C0C0 border=#404040 border-width=10\n"
        "image c.png 170x170 crate fill=#B4B4B4 border=#505050 border-width=5\n",
        "test.art", list);
    ASSERT_EQ(list.images.size(), 2u);
    artgen::Fonts fonts({kLatin});
    const artgen::Canvas bricks = artgen::drawItem(list.images[0], fonts);
    const artgen::Colour mortar{0x40, 0x40, 0x40, 255}, brick{0xC0, 0xC0, 0xC0, 255};
    int mortarOnEdges = 0;
    // Compares the first and last pixel of each row and of each column, which are the ones that
    // meet when two tiles touch.
    for (int k = 0; k < 200; ++k) {
        EXPECT_EQ(bricks.pixel(0, k), bricks.pixel(199, k)) << "left and right edges at row " << k;
        EXPECT_EQ(bricks.pixel(k, 0), bricks.pixel(k, 199)) << "top and bottom edges at column " << k;
        mortarOnEdges += bricks.pixel(k, 0) == mortar;
    }
    // All of the top row is mortar. The bottom row was just found equal to it, so together they
    // make one joint.
    EXPECT_EQ(mortarOnEdges, 200);
    // Half a course down, a brick's middle and the joint between two bricks.
    EXPECT_EQ(bricks.pixel(50, 25), brick);
    // With joints at column 0 and column 100, a brick's middle in this row is at 50.
    EXPECT_EQ(bricks.pixel(100, 25), mortar);
    // Half a brick on from the joint at column 100.
    EXPECT_EQ(bricks.pixel(150, 75), mortar) << "the next course is shifted by half a brick";

    const artgen::Canvas crate = artgen::drawItem(list.images[1], fonts);
    EXPECT_EQ(crate.pixel(85, 85).a, 255) << "the brace crosses the middle";
    // This point and (120, 120) lie on the diagonal from the top left corner to the bottom right,
    // so a brace drawn along that diagonal would fail here.
    EXPECT_EQ(crate.pixel(50, 50).a, 0) << "clear above the brace";
    EXPECT_EQ(crate.pixel(120, 120).a, 0) << "clear below the brace";
    // Halfway down the left side, so the frame has to be more than 10 pixels wide.
    EXPECT_EQ(crate.pixel(10, 85).a, 255) << "the frame";
}

}  // namespace
