/*
 * Checks how art list text becomes an ArtList, and that a bad line is refused with its position.
 * Most tests hand text straight to parseList, which adds to the list it is given; the last one
 * goes through loadLists and real files. Errors arrive as ListError, whose text starts with
 * "file:line: ", so the tests compare that prefix as well as a part of the message. The error
 * cases are rows of one parameterised test, each row holding a text, the expected position and a
 * piece of the message.
 */
#include "tools/artgen/lib/art_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using artgen::ArtList;
using artgen::ListError;
using artgen::Shape;

// Parses into a new list each time, so nothing carries over between calls. The file name serves as
// the label in positions and errors.
ArtList parse(const std::string& text, const std::string& file = "a.art") {
    ArtList list;
    artgen::parseList(text, file, list);
    return list;
}

TEST(ArtList, ReadsSheetsFramesImagesAndColours) {
    ArtList list = parse(R"(# a comment
colour accent #4FA3FF

sheet Game_PngPlist/hmqz_gbl.plist padding=3
frame hmqz_gbl07.png 150x150 circle fill=accent
frame Game_Dialog/UI_ModeIcon/qz_gameMode_100.png 200x120 button fill=#FF000080 border=#FFFFFF border-width=4 text="Go \"on\"\nnow" text-colour=accent text-size=30 radius=10 shadow=#000000
image Game_Default/qz_pz_finger1.png 210x358 finger
image Game_Image/rush/rush_key.png 20x30 arrow dir=up
)");
    ASSERT_EQ(list.sheets.size(), 1u);
    const auto& sheet = list.sheets[0];
    EXPECT_EQ(sheet.path, "Game_PngPlist/hmqz_gbl.plist");
    EXPECT_EQ(sheet.padding, 3);
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[0].name, "hmqz_gbl07.png");
    EXPECT_EQ(sheet.frames[0].shape, Shape::Circle);
    // The named colour was resolved while parsing, and six digits mean full alpha.
    EXPECT_EQ(sheet.frames[0].fill, (artgen::Colour{0x4F, 0xA3, 0xFF, 255}));
    EXPECT_EQ(sheet.frames[0].where, "a.art:5");
    const auto& b = sheet.frames[1];
    EXPECT_EQ(b.name, "Game_Dialog/UI_ModeIcon/qz_gameMode_100.png");
    EXPECT_EQ(b.width, 200);
    EXPECT_EQ(b.height, 120);
    // With eight digits the last pair is the alpha: FF 00 00 80.
    EXPECT_EQ(b.fill, (artgen::Colour{255, 0, 0, 0x80}));
    EXPECT_EQ(b.border, (artgen::Colour{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(b.borderWidth, 4);
    // The raw literal leaves the backslashes in, so it is the list parser that turns them into a
    // quote and a line break.
    EXPECT_EQ(b.text, "Go \"on\"\nnow");
    EXPECT_EQ(b.textColour, (artgen::Colour{0x4F, 0xA3, 0xFF, 255}));
    EXPECT_FLOAT_EQ(b.textSize, 30);
    EXPECT_FLOAT_EQ(b.radius, 10);
    ASSERT_EQ(list.images.size(), 2u);
    EXPECT_EQ(list.images[0].name, "Game_Default/qz_pz_finger1.png");
    EXPECT_EQ(list.images[1].dir, artgen::Direction::Up);
}

TEST(ArtList, SheetNamedAgainInAnotherFileGainsFrames) {
    ArtList list;
    artgen::parseList("sheet s.plist\nframe a.png 1x1 rect\n", "one.art", list);
    artgen::parseList("colour c #010203\nsheet s.plist\nframe b.png 2x2 rect fill=c\n", "two.art", list);
    ASSERT_EQ(list.sheets.size(), 1u);
    ASSERT_EQ(list.sheets[0].frames.size(), 2u);
    EXPECT_EQ(list.sheets[0].frames[1].where, "two.art:3");
}

struct BadLine {
    std::string text;
    std::string where;    // expected "file:line" prefix
    std::string message;  // a part of the message
};

// Lets gtest print the message for a failed case instead of the bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.message;
}

// "unknown shape \"blob\"" becomes "unknown_shape_blob_1": readable, unique, and a valid test name.
std::string caseName(const ::testing::TestParamInfo<BadLine>& param) {
    // Runs of other characters shrink to one underscore, and leading ones vanish: "#RRGGBB" at
    // index 7 gives "RRGGBB_7".
    std::string out;
    for (char ch : param.param.message)
        if (std::isalnum(static_cast<unsigned char>(ch)))
            out += ch;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    if (!out.empty() && out.back() != '_') out += '_';
    // The index keeps names apart when rows share a message: the two "outside 1..4096" rows become
    // outside_1_4096_3 and outside_1_4096_4.
    return out + std::to_string(param.index);
}

class ArtListErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ArtListErrors, NameTheFileAndLine) {
    const BadLine& c = GetParam();
    try {
        parse(c.text, "list.art");
        FAIL() << "no error for: " << c.text;
    } catch (const ListError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith(c.where + ": "));
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
}

const std::string kSheet = "sheet s.plist\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, ArtListErrors,
    ::testing::Values(
        BadLine{"frame a.png 10x10 rect\n", "list.art:1", "before any sheet"},
        BadLine{kSheet + "\nframe a.png 10x10 blob\n", "list.art:3", "unknown shape \"blob\""},
        BadLine{kSheet + "frame a.png 10by10 rect\n", "list.art:2", "not WxH"},
        BadLine{kSheet + "frame a.png 0x10 rect\n", "list.art:2", "outside 1..4096"},
        BadLine{kSheet + "frame a.png 10x5000 rect\n", "list.art:2", "outside 1..4096"},
        BadLine{kSheet + "frame a.png 10xq rect\n", "list.art:2", "bad height"},
        BadLine{kSheet + "frame a.png 10x10\n", "list.art:2", "needs a name, a size"},
        BadLine{kSheet + "frame a.png 10x10 rect fill=#12345\n", "list.art:2", "#RRGGBB"},
        BadLine{kSheet + "frame a.png 10x10 rect fill=#GG0000\n", "list.art:2", "non-hex"},
        BadLine{kSheet + "frame a.png 10x10 rect fill=sky\n", "list.art:2", "unknown colour \"sky\""},
        BadLine{kSheet + "frame a.png 10x10 rect colour=#FFFFFF\n", "list.art:2", "unknown key"},
        BadLine{kSheet + "frame a.png 10x10 rect text=\"open\n", "list.art:2", "unterminated"},
        BadLine{kSheet + "frame a.png 10x10 rect text=\"a\"b\n", "list.art:2", "after the closing"},
        BadLine{kSheet + "frame a.png 10x10 rect fill=\n", "list.art:2", "no value"},
        BadLine{kSheet + "frame a.png 10x10 rect loose\n", "list.art:2", "not key=value"},
        BadLine{kSheet + "frame a.png 10x10 arrow dir=north\n", "list.art:2", "unknown direction"},
        BadLine{kSheet + "frame a.png 10x10 pipe open=ux\n", "list.art:2", "only u, d, l and r"},
        BadLine{kSheet + "frame a.png 10x10 rect border-width=-2\n", "list.art:2", "bad border-width"},
        BadLine{kSheet + "frame a.jpg 10x10 rect\n", "list.art:2", "does not end in .png"},
        BadLine{"sheet s.png\n", "list.art:1", "does not end in .plist"},
        BadLine{"sheet s.plist padding=99\n", "list.art:1", "padding"},
        BadLine{"image ../out.png 4x4 rect\n", "list.art:1", ".. part"},
        BadLine{"image /abs/out.png 4x4 rect\n", "list.art:1", "not relative"},
        BadLine{"image a//b.png 4x4 rect\n", "list.art:1", "empty"},
        BadLine{kSheet + "frame a.png 1x1 rect\nsheet t.plist\nframe a.png 2x2 rect\n", "list.art:4",
                "already in s.plist (list.art:2)"},
        BadLine{"image a.png 1x1 rect\nimage a.png 1x1 rect\n", "list.art:2", "already at list.art:1"},
        BadLine{kSheet + "frame x.png 1x1 rect\nimage s.png 1x1 rect\n", "list.art:3", "atlas of s.plist"},
        BadLine{"colour #abc #FFFFFF\n", "list.art:1", "cannot start with #"},
        BadLine{"colour sky\n", "list.art:1", "colour needs"},
        BadLine{"palette x\n", "list.art:1", "unknown line kind"}),
    caseName);

TEST(ArtList, LoadListsReportsAnEmptySheetAndAMissingFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "artgen_list_test";
    fs::create_directories(dir);
    std::string file = (dir / "empty.art").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadLists reads it.
    std::ofstream(file) << "# nothing yet\nsheet Game_PngPlist/empty.plist\n";
    try {
        artgen::loadLists({file});
        FAIL() << "an empty sheet loaded";
    } catch (const ListError& e) {
        // The position is that of the sheet line itself, the second line after the comment.
        EXPECT_THAT(e.what(), ::testing::StartsWith(file + ":2: "));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("no frames"));
    }
    EXPECT_THROW(artgen::loadLists({(dir / "missing.art").string()}), ListError);
    fs::remove_all(dir);
}

}  // namespace
