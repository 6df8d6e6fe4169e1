// The screen check's geometry (no drawer): bounds, holders, clips, overlaps, covers and buttons.
#include "app/runner/screen_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image_writer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "tests/support/platform_env.h"

namespace {

// The cases are laid out around the middle of this area, (540, 960), so a fault comes from the one
// node a case moves or sizes wrongly.
constexpr eng::Size kDesign{1080, 1920};

// Headless metrics: an ASCII letter is half the font size wide, so "abcd" at 40 is 80 x 40.
eng::Label* label(const std::string& text, float x, float y, float size = 40) {
    // The position is the label's centre: "edge" at (1070, 960) is 80 x 40 and so covers
    // (1030,940)-(1110,980).
    eng::Label* l = eng::Label::createWithSystemFont(text, "Arial", size);
    l->setPosition(x, y);
    return l;
}

// Unlike label() and button(), x and y here are the lower left corner: panel(440, 900, 200, 120)
// covers (440,900)-(640,1020).
eng::LayerColor* panel(float x, float y, float w, float h) {
    eng::LayerColor* p = eng::LayerColor::create({255, 255, 255, 255}, w, h);
    p->setPosition(x, y);
    return p;
}

// A 200 x 80 button (pill.png of the fixture).
eng::ui::Button* button(float x, float y) {
    // The image is found by its bare name, so this works after SetUp has written pill.png and
    // pointed the asset root at its folder.
    eng::ui::Button* b = eng::ui::Button::create("pill.png");
    b->setPosition({x, y});
    return b;
}

// Gives each test a reset director, a private asset folder with two generated images, and an empty
// scene that is checked without being run.
class ScreenCheckGeometry : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::reset();
        eng::fileUtils().setAssetRoot(env_.writableDir());
        // The pixel size becomes the button's size, and the expected figures rest on it: centred
        // at (540, 400), 200 x 80 gives (440,360)-(640,440).
        std::ofstream(env_.writableDir() + "pill.png", std::ios::binary)
            << eng::encodeSolidPng(200, 80, {80, 80, 200, 255}, false);
        std::ofstream(env_.writableDir() + "glyph.png", std::ios::binary)
            << eng::encodeSolidPng(40, 40, {255, 255, 255, 255}, false);
        scene_ = eng::Scene::create();
    }
    void TearDown() override { eng::Director::reset(); }

    // Reads scene_ at the time of the call, so a test that builds another scene must store it
    // there first.
    std::vector<ScreenFinding> check() { return checkScreen(scene_, kDesign, {540, 960}, {}); }
    // Every finding's path and message on one line each, for failure messages.
    static std::string all(const std::vector<ScreenFinding>& f) {
        std::string out;
        for (const ScreenFinding& x : f) out += x.path + ": " + x.message + "\n";
        return out;
    }

    testsupport::PlatformEnv env_;
    eng::Scene* scene_ = nullptr;
};

TEST_F(ScreenCheckGeometry, EachFaultIsNamedWithItsNodeAndFigure) {
    // One screen and the finding it must give. Both texts are matched as substrings, so a case can
    // quote just the part of the path or message that matters to it.
    struct Case {
        const char* what;
        std::function<void(eng::Scene*)> build;
        const char* pathPart;  // empty: the screen passes
        const char* messagePart;
    };
    const Case cases[] = {
        {"a label well inside", [](eng::Scene* s) { s->addChild(label("fine", 540, 960)); }, "", ""},
        {"a label over the right edge",
         [](eng::Scene* s) {
             // Half of the 80 wide text lies on each side of 1070, so it ends at 1110, 30 past the
             // right edge.
             auto* l = label("edge", 1070, 960);
             l->setName("edgy");
             s->addChild(l);
         },
         "Label\"edgy\"",
         "lies partly outside the design area: (1030,940)-(1110,980) not inside (0,0)-(1080,1920)"},
        {"a label wholly off screen is not on screen at all",
         [](eng::Scene* s) { s->addChild(label("gone", 1400, 960)); }, "", ""},
        {"a label longer than the panel it sits on",
         [](eng::Scene* s) {
             // The text has 13 letters of 20 and three spaces of 10, so it is 290 wide and runs
             // from 395 to 685, past both sides of the 200 wide panel.
             s->addChild(panel(440, 900, 200, 120));
             s->addChild(label("a long long line", 540, 960));
         },
         "Label", "sticks out of LayerColor: (395,940)-(685,980) not inside (440,900)-(640,1020)"},
        {"a label on a panel that holds it",
         [](eng::Scene* s) {
             // "short" is 100 wide and spans 490 to 590, well within the panel's 340 to 740.
             s->addChild(panel(340, 900, 400, 120));
             s->addChild(label("short", 540, 960));
         },
         "", ""},
        {"a caption larger than its button",
         [](eng::Scene* s) {
             auto* b = button(540, 960);
             b->setName("next");
             // The position is in the button's own space, where (100, 40) is the middle of 200 x
             // 80. The text is 270 wide, so it sticks out by 35 on each side.
             auto* caption = label("Continue later", 100, 40);
             b->addChild(caption);
             s->addChild(b);
         },
         "ui::Button\"next\"/Label", "sticks out of ui::Button\"next\"/ui::Scale9Sprite"},
        {"two labels on one another",
         [](eng::Scene* s) {
             // This text covers (490,940)-(590,980) and the next one (500,950)-(620,990), so they
             // share 90 x 30.
             s->addChild(label("first", 540, 960));
             auto* l = label("second", 560, 970);
             // The tag tells the two labels apart in the path: the finding has to be on the later
             // one and quote the earlier one's text.
             l->setTag(7);
             s->addChild(l);
         },
         "Label#7", "overlaps the text \"first\""},
        {"a label cut by a clipping node",
         [](eng::Scene* s) {
             auto* stencil = eng::Node::create();
             stencil->setContentSize({300, 300});
             auto* clip = eng::ClippingNode::create(stencil);
             clip->setName("window");
             clip->setPosition(400, 800);
             // The centre sits on the right edge of the 300 wide stencil. The text is 230 wide,
             // from 185 to 415, so its right half is cut away.
             clip->addChild(label("clipped text", 300, 150));
             s->addChild(clip);
         },
         "ClippingNode\"window\"/Label", "is cut by the clip of ClippingNode\"window\""},
        {"under a popup's dim nothing is checked",
         [](eng::Scene* s) {
             // The same label fails in the second case; here it passes because the full-size
             // translucent layer added after it covers it.
             s->addChild(label("edge", 1070, 960));
             s->addChild(eng::LayerColor::create({0, 0, 0, 140}, 1080, 1920));
         },
         "", ""},
        {"a button with neither a caption nor an icon",
         [](eng::Scene* s) {
             auto* b = button(540, 400);
             b->setTag(5);
             s->addChild(b);
         },
         "ui::Button#5", "button (440,360)-(640,440) has neither a readable caption nor an icon"},
        {"a small square button is its own glyph",
         [](eng::Scene* s) {
             auto* b = eng::ui::Button::create("pill.png");
             b->setScale9Enabled(true);
             // With scale 9 on, this size replaces the image's 200 x 80. The case shows that a 90
             // x 90 button passes without the caption or icon that the larger one above needs.
             b->setContentSize({90, 90});
             b->setPosition({540, 400});
             s->addChild(b);
         },
         "", ""},
        {"a button with an icon",
         [](eng::Scene* s) {
             auto* b = button(540, 400);
             auto* icon = eng::ui::ImageView::create("glyph.png");
             icon->setPosition({100, 40});
             b->addChild(icon);
             s->addChild(b);
         },
         "", ""},
        {"a button half off the left edge",
         [](eng::Scene* s) {
             auto* b = button(20, 400);
             // The title gives the button a readable caption, so the finding wanted here is about
             // its place: centred at 20 and 200 wide, it starts at -80.
             b->setTitleText("Go");
             b->setTitleFontSize(30);
             s->addChild(b);
         },
         "ui::Button", "button lies partly outside the design area: (-80,360)-(120,440)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the nodes of earlier cases out of its findings.
        scene_ = eng::Scene::create();
        c.build(scene_);
        const std::vector<ScreenFinding> found = check();
        if (std::string(c.pathPart).empty()) {
            EXPECT_TRUE(found.empty()) << all(found);
            continue;
        }
        // A passing case must give no findings, but a failing one needs just a single finding that
        // matches both texts; further findings beside it are accepted.
        bool hit = false;
        for (const ScreenFinding& f : found)
            hit = hit || (f.path.find(c.pathPart) != std::string::npos &&
                          f.message.find(c.messagePart) != std::string::npos);
        EXPECT_TRUE(hit) << "wanted " << c.pathPart << ": " << c.messagePart << "\ngot:\n" << all(found);
    }
}

TEST_F(ScreenCheckGeometry, PathsNameClassTagAndNameFromBelowTheScene) {
    auto* holder = eng::Node::create();
    holder->setName("popup");
    holder->setTag(2001);
    auto* l = label("x", 10, 10);
    holder->addChild(l);
    scene_->addChild(holder);
    // The tag comes before the name, a node with neither shows its class alone, and the scene
    // itself is left out.
    EXPECT_EQ(nodePath(l), "Node#2001\"popup\"/Label");
}

TEST(ScreenCheckContrast, RatiosFollowTheRelativeLuminance) {
    // Black has luminance 0 and white 1, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest
    // there is.
    EXPECT_NEAR(contrastRatio(0x000000FF, 0xFFFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0xFFFFFFFF, 0xFFFFFFFF), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0x767676FF, 0xFFFFFFFF), 4.54, 0.01);  // the usual grey at the line
    // Swapping the two colours must not change the ratio, so callers need not know which one is
    // lighter.
    EXPECT_NEAR(contrastRatio(0xFFFFFFFF, 0x767676FF), contrastRatio(0x767676FF, 0xFFFFFFFF), 1e-12);
}

}  // namespace
