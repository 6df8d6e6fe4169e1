// The screen check's contrasts, measured on the offscreen render with the window build's fonts.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/runner/screen_check.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/font_metrics.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image_writer.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_fonts.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "tests/app/sdl/sdl_test_env.h"
#include "tests/support/platform_env.h"

namespace {

// The frame is exactly half the design size in both directions, so the picture fills it without
// bars and a design unit is half a pixel.
constexpr eng::Size kDesign{1080, 1920};
constexpr int kFrameW = 540, kFrameH = 960;

// An opaque rectangle whose lower left corner, not its centre, is at (x, y).
eng::LayerColor* panel(eng::Color3B colour, float x, float y, float w, float h) {
    eng::LayerColor* p = eng::LayerColor::create({colour, 255}, w, h);
    p->setPosition(x, y);
    return p;
}

eng::Label* text(const std::string& s, eng::Color3B colour, float size, float x, float y) {
    eng::Label* l = eng::Label::createWithSystemFont(s, "Arial", size);
    l->setTextColor({colour, 255});
    l->setPosition(x, y);
    return l;
}

// Builds a scene from generated pictures, has checkScreen judge it through real offscreen renders,
// and compares the findings with the expected ones. Each test is a table of cases: a function or a
// few fields describe what to put on the page, and a text gives the fault to be found. The font
// metrics and the target share one font library, so labels are measured with the fonts they are
// drawn with.
class ScreenCheckRender : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::sdl::test::ensureSdl();
        eng::Director::reset();
        // Installed before any label is made. The pointer refers to a member of this fixture,
        // which is why TearDown clears it before the fixture goes away.
        eng::setFontMetrics(&metrics_);
        eng::fileUtils().setAssetRoot(env_.writableDir());
        writePng("blue_pill.png", 300, 120, {0x4F, 0xA3, 0xE0, 255});
        writePng("navy_pill.png", 300, 120, {0x1F, 0x3A, 0x6E, 255});
        writePng("white_glyph.png", 60, 60, {255, 255, 255, 255});
        writePng("sky_glyph.png", 60, 60, {0x4F, 0xA3, 0xE0, 255});
        // A navy square with a yellow cross drawn in: a close button's picture.
        SDL_Surface* cross = SDL_CreateRGBSurfaceWithFormat(0, 90, 90, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(cross, nullptr, SDL_MapRGBA(cross->format, 0x1F, 0x3A, 0x6E, 255));
        const SDL_Rect bar1{15, 40, 60, 10}, bar2{40, 15, 10, 60};
        SDL_FillRect(cross, &bar1, SDL_MapRGBA(cross->format, 255, 220, 60, 255));
        SDL_FillRect(cross, &bar2, SDL_MapRGBA(cross->format, 255, 220, 60, 255));
        IMG_SavePNG(cross, (env_.writableDir() + "cross.png").c_str());
        SDL_FreeSurface(cross);
    }
    void TearDown() override {
        eng::setFontMetrics(nullptr);
        eng::Director::reset();
    }
    void writePng(const std::string& name, int w, int h, eng::Color4B c) {
        // Binary mode keeps newline bytes in the PNG from being translated on platforms that do
        // so. The temporary stream closes at the end of the statement, so the file is complete
        // before a sprite loads it.
        std::ofstream(env_.writableDir() + name, std::ios::binary) << eng::encodeSolidPng(w, h, c, false);
    }

    // Hands checkScreen a way to draw the scene as often as it needs, leaving out the nodes its
    // skip predicate selects, so it can compare pictures with and without a node. The callback
    // copies size and pixels into out, since target_ is reused by the next draw. It holds
    // references to locals of this call and must not be kept after it.
    std::vector<ScreenFinding> check(eng::Scene* scene) {
        ScreenDrawer draw = [&](const std::function<bool(const eng::Node*)>& skip, ScreenImage& out) {
            target_.drawScene(scene, kDesign, skip);
            out.width = target_.width();
            out.height = target_.height();
            out.pixels = target_.pixels();
            return true;
        };
        return checkScreen(scene, kDesign, {kFrameW, kFrameH}, draw);
    }
    // Joins the findings into one text for failure messages, so a failing case shows everything
    // that was reported.
    static std::string all(const std::vector<ScreenFinding>& f) {
        std::string out;
        for (const ScreenFinding& x : f) out += x.path + ": " + x.message + "\n";
        return out;
    }
    // A white backdrop with one thing on it.
    static eng::Scene* onWhite(const std::function<void(eng::Scene*)>& add) {
        // The backdrop has z -1, so whatever add puts in at the default order is drawn over it,
        // regardless of when it is added.
        eng::Scene* s = eng::Scene::create();
        s->addChild(panel({255, 255, 255}, 0, 0, 1080, 1920), -1);
        add(s);
        return s;
    }

    testsupport::PlatformEnv env_;
    // Declared before metrics_ and target_, which are built from it; members are destroyed in
    // reverse order, so it also outlives them.
    eng::sdl::FontLibrary fonts_;
    eng::sdl::TtfFontMetrics metrics_{fonts_};
    eng::sdl::OffscreenTarget target_{kFrameW, kFrameH, fonts_};
};

// The limit depends on the text size: the cases at 30 and 40 are held to 3:1 and the one at 20 to
// 4.5:1, which the same grey passes and fails in turn.
TEST_F(ScreenCheckRender, TextMustStandOutFromWhatIsDrawnBehindIt) {
    struct Case {
        const char* what;
        std::function<void(eng::Scene*)> add;
        const char* fault;  // empty: passes
    };
    // In the split case the label is centred on x 540 and the dark panel starts at x 600, so just
    // its right end lies on the panel. There #202020 on #303030 is about 1.2:1, while on white it
    // is about 16:1. A finding is expected, so the good part must not average the bad one away. In
    // the last case white text on white would fail by itself, but the dim layer drawn over it
    // takes it out of the check.
    const Case cases[] = {
        {"white on white",
         [](eng::Scene* s) {
             s->addChild(text("Continue", {255, 255, 255}, 40, 540, 960));
         },
         "text \"Continue\" has contrast 1.00:1 (#FFFFFF on #FFFFFF), needs 3.00:1"},
        {"dark ink on white",
         [](eng::Scene* s) {
             s->addChild(text("Continue", {0x3C, 0x3C, 0x3C}, 40, 540, 960));
         },
         ""},
        // #8A8A8A on white is 3.45:1: enough for large text only.
        {"mid grey, large",
         [](eng::Scene* s) {
             s->addChild(text("Level", {0x8A, 0x8A, 0x8A}, 30, 540, 960));
         },
         ""},
        {"mid grey, small",
         [](eng::Scene* s) {
             s->addChild(text("Level", {0x8A, 0x8A, 0x8A}, 20, 540, 960));
         },
         "needs 4.50:1"},
        {"dark ink a quarter on a dark panel",
         [](eng::Scene* s) {
             s->addChild(panel({0x30, 0x30, 0x30}, 600, 900, 480, 120));
             s->addChild(text("Half and half", {0x20, 0x20, 0x20}, 40, 540, 960));
         },
         "text \"Half and half\" has contrast"},
        {"white under a popup's dim is not read",
         [](eng::Scene* s) {
             s->addChild(text("Behind", {255, 255, 255}, 40, 540, 960));
             s->addChild(eng::LayerColor::create({0, 0, 0, 150}, 1080, 1920));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ScreenFinding> found = check(onWhite(c.add));
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(found.empty()) << all(found);
        } else {
            // Exactly one finding is allowed, so an extra fault fails the case too. The text is
            // matched as a part of the message, which lets a case fix only the piece that matters
            // to it.
            ASSERT_EQ(found.size(), 1u) << all(found);
            EXPECT_NE(found[0].message.find(c.fault), std::string::npos) << all(found);
        }
    }
}

// Either a readable caption or a distinct icon is enough, and detail inside the button's own
// picture counts as an icon, as the cross shows.
TEST_F(ScreenCheckRender, AButtonNeedsACaptionOrAnIconThatStandsOut) {
    struct Case {
        const char* what;
        const char* image;
        const char* icon;     // nullptr: none
        const char* caption;  // nullptr: none
        eng::Color3B captionColour;
        // Listed in the order checkScreen reports them, because they are matched by index: the
        // caption's own contrast comes before the button's verdict.
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"white icon on navy", "navy_pill.png", "white_glyph.png", nullptr, {}, {}},
        {"sky icon on a sky button",
         "blue_pill.png",
         "sky_glyph.png",
         nullptr,
         {},
         {"has neither a readable caption nor an icon that meets 3.00:1 (best icon "}},
        {"white caption on navy", "navy_pill.png", nullptr, "Play", {255, 255, 255}, {}},
        {"navy caption on navy",
         "navy_pill.png",
         nullptr,
         "Play",
         {0x1F, 0x3A, 0x6E},
         {"text \"Play\" has contrast 1.00:1", "has neither a readable caption nor an icon"}},
        {"nothing on it", "navy_pill.png", nullptr, nullptr, {}, {"button (390,540)-(690,660) has neither"}},
        {"a cross drawn into its own picture", "cross.png", nullptr, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene* scene = onWhite([&](eng::Scene* s) {
            eng::ui::Button* b = eng::ui::Button::create(c.image);
            // The 300x120 pill is centred here, so it covers x 390..690 and y 540..660, the
            // rectangle named in the expected message.
            b->setPosition({540, 600});
            if (c.icon) {
                auto* icon = eng::ui::ImageView::create(c.icon);
                // Children use the button's own space, in which (150, 60) is the middle of the
                // pill.
                icon->setPosition({150, 60});
                b->addChild(icon);
            }
            if (c.caption) {
                eng::Label* l = text(c.caption, c.captionColour, 40, 150, 60);
                b->addChild(l);
            }
            s->addChild(b);
        });
        const std::vector<ScreenFinding> found = check(scene);
        // Stops the test on a count mismatch, so the loop below cannot index past the end of
        // c.faults.
        ASSERT_EQ(found.size(), c.faults.size()) << all(found);
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NE(found[i].message.find(c.faults[i]), std::string::npos) << all(found);
    }
}

// A 3 x 3 board's grid lines and frame on the page, as a wrap-around board draws them.
eng::DrawNode* grid(eng::Color3B colour) {
    eng::DrawNode* g = eng::DrawNode::create();
    // Scales the colour bytes to the 0..1 range that DrawNode takes, so 255 becomes 1.
    const eng::Color4F c{colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1};
    for (int i = 0; i <= 3; ++i) {
        // Lines fall at 240, 440, 640 and 840 across, and at 660 to 1260 upwards. The 3 reaches to
        // either side of a line, so the grid's bounds are (237,657)-(843,1263), as the expected
        // message has them.
        const float at = 240 + 200.f * static_cast<float>(i);
        g->drawSegment({at, 660}, {at, 1260}, 3, c);
        g->drawSegment({240, 660 + 200.f * static_cast<float>(i)}, {840, 660 + 200.f * static_cast<float>(i)},
                       3, c);
    }
    return g;
}

// Covers two separate rules for nodes with the State role: contrast with what lies behind them,
// and equal scaling of a picture in both directions. Decoration is exempt from the contrast rule.
TEST_F(ScreenCheckRender, GameStatePicturesMustStandOutAndKeepTheirAspect) {
    struct Case {
        const char* what;
        std::function<void(eng::Scene*)> add;
        const char* fault;  // empty: passes
    };
    // Must outlive the case table, whose functions capture it by reference and run in the loop
    // below.
    const eng::Color3B page{0x17, 0x17, 0x1A};
    const Case cases[] = {
        {"a grid in the page's own colour",
         [&](eng::Scene* s) {
             eng::DrawNode* g = grid(page);
             g->setDrawRole(eng::DrawRole::State);
             s->addChild(g);
         },
         "game-state picture (237,657)-(843,1263) has contrast 1.00:1 (#17171A on #17171A)"},
        {"a grid a player sees",
         [&](eng::Scene* s) {
             eng::DrawNode* g = grid({0x8A, 0x8A, 0x8A});
             g->setDrawRole(eng::DrawRole::State);
             s->addChild(g);
         },
         ""},
        {"an invisible grid marked as decoration is not game state",
         [&](eng::Scene* s) {
             eng::DrawNode* g = grid(page);
             g->setDrawRole(eng::DrawRole::Decoration);
             s->addChild(g);
         },
         ""},
        // The board marks itself; its cells inherit the role. A dark key on a dark tile fails
        // against the tile, not against the page.
        {"a dark key on its tile",
         [&](eng::Scene* s) {
             eng::Node* board = eng::Node::create();
             board->setDrawRole(eng::DrawRole::State);
             // Grey on the page is about 5:1 and the #303030 tile on the grey about 3.8:1, so both
             // panels pass and the key is the single finding.
             board->addChild(panel({0x8A, 0x8A, 0x8A}, 400, 800, 300, 300));
             board->addChild(panel({0x30, 0x30, 0x30}, 450, 850, 200, 200));
             auto* key = eng::Sprite::create("navy_pill.png");
             key->setPosition(550, 950);
             // At half size the key is 150x60 around (550, 950), wholly within the tile at x
             // 450..650 and y 850..1050, so the tile is all that lies behind it.
             key->setScale(0.5f);
             board->addChild(key);
             s->addChild(board);
         },
         "has contrast 1."},
        // An image view draws its picture through a child of its own: a face in the picture's own
        // colour laid on it belongs to it, and the whole stands out from the page.
        {"a face drawn on an image view",
         [&](eng::Scene* s) {
             auto* tile = eng::ui::ImageView::create("blue_pill.png");
             tile->setPosition({540, 960});
             tile->setDrawRole(eng::DrawRole::State);
             auto* face = eng::Sprite::create("sky_glyph.png");
             face->setPosition({150, 60});
             tile->addChild(face);
             s->addChild(tile);
         },
         ""},
        {"a picture drawn at its own aspect",
         [&](eng::Scene* s) {
             auto* dot = eng::Sprite::create("white_glyph.png");
             dot->setPosition(540, 960);
             dot->setScale(3);
             dot->setDrawRole(eng::DrawRole::State);
             s->addChild(dot);
         },
         ""},
        {"a squashed picture",
         [&](eng::Scene* s) {
             auto* dot = eng::Sprite::create("white_glyph.png");
             dot->setPosition(540, 960);
             // The 60x60 picture becomes 180x90; the ratio of the two scales, 3 / 1.5, is the 2.00
             // in the message. White stands out well from the page, so no contrast finding joins
             // it.
             dot->setScale(3, 1.5f);
             dot->setDrawRole(eng::DrawRole::State);
             s->addChild(dot);
         },
         "picture of 60x60 is drawn at 180x90: squashed 2.00 times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built by hand rather than with onWhite, since these cases need the dark page colour
        // behind them.
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(panel(page, 0, 0, 1080, 1920), -1);
        c.add(scene);
        const std::vector<ScreenFinding> found = check(scene);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(found.empty()) << all(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << all(found);
            EXPECT_NE(found[0].message.find(c.fault), std::string::npos) << all(found);
        }
    }
}

}  // namespace
