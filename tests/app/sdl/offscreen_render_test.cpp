/*
 * Renders small scenes into an offscreen target and compares single pixels, or the whole picture,
 * with what the design coordinates call for. The fixture starts each test from a reset Director,
 * with a temporary folder as asset root and a log sink that collects warnings. A test sets the
 * design size, builds a scene, draws it with drawScene and reads pixels back. Design y grows
 * upwards while target rows count from the top, so every lookup by design point flips y. Other
 * tests cover saving to PNG and JPG and the grey picture drawn for images that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/render_texture_encoder.h"
#include "tests/app/sdl/sdl_test_env.h"
#include "tests/support/platform_env.h"

namespace {

using eng::sdl::test::Rgba;

// Clips its children to a rectangle of its own space.
class ClipNode : public eng::Node {
  public:
    static ClipNode* create(eng::Rect rect) {
        auto* n = new ClipNode();
        n->rect_ = rect;
        n->autorelease();
        return n;
    }
    // The clip rectangle goes out with this node's own transform, so it moves and scales with the
    // node. Push and pop must stay paired around the base visit: a missing pop would leave the
    // clip in force for nodes drawn later. The qualified Node::visit call draws the children
    // without re-entering this override.
    void visit(eng::Renderer& renderer, const eng::DrawContext& parent) override {
        eng::ClipCommand c;
        c.rect = rect_;
        c.transform = childContext(parent).transform;
        renderer.pushClip(c);
        Node::visit(renderer, parent);
        renderer.popClip();
    }

  private:
    eng::Rect rect_;
};

// Points into the source tree, not the build or temporary folder, so that an update run overwrites
// the very image later runs compare with.
std::string goldenPath() {
    return std::string(trove_build::kSourceDir) + "/tests/app/fixtures/offscreen_scene.png";
}

// A 16x8 image, red on the left half and blue on the right.
void writeHalves(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 8, 8}, right{8, 0, 8, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// Fills the whole surface, since a null rectangle means all of it to SDL_FillRect, and writes an
// opaque square of the given side.
void writeSolid(const std::string& path, int size, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class OffscreenRenderTest : public ::testing::Test {
  protected:
    // SDL is made ready before the first surface is created, and halves.png is written into the
    // folder that has just become the asset root, so scenes can load it by its bare name.
    void SetUp() override {
        eng::sdl::test::ensureSdl();
        eng::Director::reset();
        eng::fileUtils().setAssetRoot(env_.writableDir());
        writeHalves(env_.writableDir() + "halves.png");
        // Messages that are logged once per process would stay silent if an earlier test had
        // already caused them. Clearing that memory lets the tests count them from zero.
        eng::resetLogOnce();
        oldSink_ = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            // Lower levels are dropped, so an empty logs_ means that nothing at Warn or above was
            // reported.
            if (level >= eng::LogLevel::Warn) logs_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so the old one goes back before the fixture is
        // destroyed.
        eng::setLogSink(oldSink_);
        eng::Director::reset();
    }

    // 160x120 design units on a 200x120 target: 20-pixel bars left and right, one pixel a unit.
    eng::Scene* smallScene() {
        // The scale is the smaller of 200/160 and 120/120, which is 1, and the 40 pixels left over
        // in width split into two bars of 20.
        eng::Director::instance().setDesignResolutionSize({160, 120});
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({40, 60, 200, 255}, 160, 120), -1);
        eng::DrawNode* d = eng::DrawNode::create();
        d->drawSolidRect({10, 10}, {50, 50}, {1, 0, 0, 1});
        d->drawSolidCircle({110, 30}, 20, 0, 32, {0, 1, 0, 1});
        d->drawSegment({10, 5}, {150, 5}, 2, {1, 1, 1, 1});
        // Concave: an L whose notch stays background.
        d->drawPolygon({{10, 55}, {50, 55}, {50, 65}, {20, 65}, {20, 95}, {10, 95}}, {1, 1, 0, 1}, 0,
                       {0, 0, 0, 0});
        scene->addChild(d);
        // The magenta layer below fills the whole design area, but the clip leaves just x 60..100
        // and y 60..90 of it.
        ClipNode* clip = ClipNode::create({60, 60, 40, 30});
        clip->addChild(eng::LayerColor::create({255, 0, 255, 255}, 160, 120));
        scene->addChild(clip);
        eng::Label* text = eng::Label::createWithSystemFont("Ab 中", "Arial", 16);
        text->setPosition(130, 80);
        scene->addChild(text);
        eng::Sprite* halves = eng::Sprite::create("halves.png");
        halves->setScale(2);
        // The file is red on the left, so after the flip blue is on the left. At twice its 16x8
        // size and centred on (125, 108), the sprite covers x 109..141 and y 100..116, with the
        // colour change at x 125.
        halves->setFlippedX(true);
        halves->setPosition(125, 108);
        scene->addChild(halves);
        return scene;
    }
    // Design point to target pixel for the small scene.
    static Rgba at(const eng::sdl::OffscreenTarget& t, float x, float y) {
        // Adds the 20-pixel left bar and flips y: design point (30, 30) is column 50, row 89. A
        // negative x reaches into the left bar, so x -10 is column 10, and x from 160 on lands in
        // the right bar.
        return eng::sdl::test::rgbaOf(t.pixel(20 + static_cast<int>(x), 119 - static_cast<int>(y)));
    }

    testsupport::PlatformEnv env_;
    eng::sdl::FontLibrary fonts_;
    eng::LogSink oldSink_;
    std::vector<std::string> logs_;
};

// What reaches beyond the design area (a strip running off its edge, a board sliding in) is not
// drawn into the letter-box bars.
TEST_F(OffscreenRenderTest, NothingIsDrawnIntoTheLetterBoxBars) {
    eng::sdl::OffscreenTarget target(200, 120, fonts_);
    ASSERT_TRUE(target.ok());
    eng::Director::instance().setDesignResolutionSize({160, 120});
    eng::Scene* scene = eng::Scene::create();
    auto* strip = eng::LayerColor::create({255, 0, 255, 255}, 400, 20);
    // The strip spans x -100..300 and y 50..70, so it passes over both bars at the height sampled
    // below. Without a clip to the design area, both bar samples would come out magenta.
    strip->setPosition(-100, 50);
    scene->addChild(strip);
    target.drawScene(scene, {160, 120});
    EXPECT_EQ(at(target, -10, 60), (Rgba{0, 0, 0, 255})) << "left bar";
    EXPECT_EQ(at(target, 165, 60), (Rgba{0, 0, 0, 255})) << "right bar";
    EXPECT_EQ(at(target, 80, 60), (Rgba{255, 0, 255, 255})) << "inside";
}

TEST_F(OffscreenRenderTest, EachDrawCommandLandsWhereTheDesignSaysThroughTheLetterBox) {
    eng::sdl::OffscreenTarget target(200, 120, fonts_);
    ASSERT_TRUE(target.ok());
    target.drawScene(smallScene(), {160, 120});
    struct Case {
        const char* what;
        float x, y;
        Rgba colour;
    };
    // Points are chosen just inside or outside a shape. (128, 48) lies within the square 90..130
    // by 10..50 around the circle, yet about 25.5 units from its centre, beyond the radius of 20.
    // A circle drawn as a square would fail there. (40, 85) does the same for the L: inside its
    // bounds, but in the notch, where a convex fill would put yellow.
    const Case cases[] = {
        {"left bar", -10, 60, {0, 0, 0, 255}},
        {"right bar", 165, 60, {0, 0, 0, 255}},
        {"backdrop", 150, 40, {40, 60, 200, 255}},
        {"solid rect", 30, 30, {255, 0, 0, 255}},
        {"solid circle", 110, 30, {0, 255, 0, 255}},
        {"outside the circle's box", 128, 48, {40, 60, 200, 255}},
        {"segment", 80, 5, {255, 255, 255, 255}},
        {"polygon arm", 15, 90, {255, 255, 0, 255}},
        {"polygon notch", 40, 85, {40, 60, 200, 255}},
        {"inside the clip", 80, 75, {255, 0, 255, 255}},
        {"left of the clip", 55, 75, {40, 60, 200, 255}},
        {"above the clip", 80, 95, {40, 60, 200, 255}},
        {"flipped sprite, left half", 115, 108, {0, 0, 255, 255}},
        {"flipped sprite, right half", 135, 108, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const Rgba got = at(target, c.x, c.y);
        EXPECT_TRUE(eng::sdl::test::near(got, c.colour)) << c.what << ": " << eng::sdl::test::str(got);
    }
    // The label draws light pixels in its box, Latin and CJK alike.
    int latin = 0, cjk = 0;
    // Scans the area around the label's position (130, 80) and splits it at x 137 between the
    // Latin letters and the CJK one. The backdrop has a red value of 40, so it cannot pass the
    // test for light pixels. A font without the CJK glyph could leave the second count too low.
    for (int y = 72; y < 88; ++y)
        for (int x = 110; x < 150; ++x) {
            const Rgba p = at(target, static_cast<float>(x), static_cast<float>(y));
            if (p.r > 200 && p.g > 200 && p.b > 200) (x < 137 ? latin : cjk)++;
        }
    EXPECT_GT(latin, 10);
    EXPECT_GT(cjk, 10);
    // The streamed message is evaluated only when the check fails, and then logs_ has an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

// The whole picture against the committed one, within a tolerance for font rasteriser versions.
// TROVE_UPDATE_GOLDEN=1 writes the golden image instead.
TEST_F(OffscreenRenderTest, TheSmallSceneMatchesItsGoldenImage) {
    eng::sdl::OffscreenTarget target(200, 120, fonts_);
    target.drawScene(smallScene(), {160, 120});
    // Any value of the variable counts, even 0, because just its presence is tested. The skip
    // leaves the test here, so a freshly written image is not compared with itself.
    if (std::getenv("TROVE_UPDATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(target.savePng(goldenPath(), &error)) << error;
        GTEST_SKIP() << "wrote " << goldenPath();
    }
    eng::sdl::test::Image golden = eng::sdl::test::Image::load(goldenPath());
    ASSERT_TRUE(golden.ok()) << goldenPath();
    // The sizes must be settled before the loops, which read pixels at fixed bounds of 200 by 120.
    ASSERT_EQ(golden.width(), 200);
    ASSERT_EQ(golden.height(), 120);
    int differing = 0;
    long total = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba a = golden.pixel(x, y), b = eng::sdl::test::rgbaOf(target.pixel(x, y));
            // Sums the differences of the three colour channels, giving 0 for equal pixels and 765
            // for black against white. Alpha is left out.
            const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            total += d;
            if (d > 96) ++differing;
        }
    // Two limits work together. Fewer than 240 of the 24000 pixels may differ by more than 96,
    // which catches a shape that moved or vanished. The mean must stay below 3, which catches a
    // slight colour shift over the whole picture that no single pixel would reveal.
    EXPECT_LT(differing, 200 * 120 / 100) << "pixels far from the golden image";
    EXPECT_LT(static_cast<double>(total) / (200 * 120), 3.0) << "mean difference per pixel";
}

// Quads that meet edge to edge at fractional pixel positions (a nine-slice panel's rows, on a frame
// whose scale is not whole) leave no pixel row or column between them uncovered.
TEST_F(OffscreenRenderTest, QuadsThatMeetLeaveNoSeamAtFractionalPixels) {
    eng::sdl::OffscreenTarget target(200, 150, fonts_);
    ASSERT_TRUE(target.ok());
    // The target is 200x150, so the scale is 1.25 both ways and there are no bars.
    eng::Director::instance().setDesignResolutionSize({160, 120});
    eng::Scene* scene = eng::Scene::create();
    // The black backdrop makes a gap visible: a pixel that no white quad covers shows up black or,
    // if partly covered, grey.
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}, 160, 120), -1);
    // Rows and columns of 1.3 units (1.625 pixels) from 10.1 units on: every edge between two of
    // them falls between pixel centres somewhere.
    constexpr float kStart = 10.1f, kStep = 1.3f;
    constexpr int kCount = 60;
    // Rows stack upwards from y 10.1 to 88.1 at x 10..30. Columns run from x 40.1 to 118.1 at y
    // 95..115, so neither set can hide a seam in the other.
    for (int i = 0; i < kCount; ++i) {
        auto* row = eng::LayerColor::create({255, 255, 255, 255}, 20, kStep);
        row->setPosition(10, kStart + kStep * static_cast<float>(i));
        scene->addChild(row);
        auto* column = eng::LayerColor::create({255, 255, 255, 255}, kStep, 20);
        column->setPosition(kStart + 30 + kStep * static_cast<float>(i), 95);
        scene->addChild(column);
    }
    target.drawScene(scene, {160, 120});
    const float end = kStart + kStep * kCount;
    // Steps of 0.2 units are a quarter of a pixel, so no pixel row is skipped. The margin of 0.8
    // units is one pixel and keeps the outer edges of the stack, which may be partly covered, out
    // of the check. Pixel column 25 is design x 20, the middle of the rows.
    for (float y = kStart + 0.8f; y < end - 0.8f; y += 0.2f) {
        const int py = 149 - static_cast<int>(y * 1.25f);
        EXPECT_EQ(eng::sdl::test::rgbaOf(target.pixel(25, py)), (Rgba{255, 255, 255, 255}))
            << "row seam at " << py;
    }
    for (float x = kStart + 30.8f; x < end + 30 - 0.8f; x += 0.2f) {
        const int px = static_cast<int>(x * 1.25f);
        // Row 149 - 131 is about design y 105, the middle of the columns' height.
        EXPECT_EQ(eng::sdl::test::rgbaOf(target.pixel(px, 149 - 131)), (Rgba{255, 255, 255, 255}))
            << "column seam at " << px;
    }
}

TEST_F(OffscreenRenderTest, RadialProgressInvertedClipsAndTheirNestingDrawExactly) {
    writeSolid(env_.writableDir() + "green.png", 40, 0, 255, 0);
    eng::Director::instance().setDesignResolutionSize({100, 100});
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({40, 60, 200, 255}, 100, 100), -1);
    // A quarter from twelve o'clock clockwise: the top-right quadrant.
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("green.png"));
    // The 40x40 sprite centred on (30, 70) covers x 10..50 and y 50..90, so the quarter that shows
    // is x 30..50 by y 70..90.
    timer->setPercentage(25);
    timer->setPosition(30, 70);
    scene->addChild(timer);
    // Magenta everywhere in 50..90 x 0..40 but the 20x20 hole of the stencil at (60, 10); inside the
    // inverted clip a normal clip keeps a yellow layer to x < 58.
    eng::Node* stencil = eng::Node::create();
    // The stencil has no picture; its content size alone makes the clip shape, here x 60..80 by y
    // 10..30.
    stencil->setContentSize({20, 20});
    stencil->setPosition(60, 10);
    eng::ClippingNode* outside = eng::ClippingNode::create(stencil);
    outside->setInverted(true);
    eng::LayerColor* magenta = eng::LayerColor::create({255, 0, 255, 255}, 40, 40);
    magenta->setPosition(50, 0);
    outside->addChild(magenta);
    eng::Node* narrow = eng::Node::create();
    narrow->setContentSize({8, 40});
    narrow->setPosition(50, 0);
    eng::ClippingNode* inner = eng::ClippingNode::create(narrow);
    inner->addChild(eng::LayerColor::create({255, 255, 0, 255}, 100, 100));
    // The z order of 1 draws the yellow over the magenta. The layer is 100x100, so the yellow at
    // (54, 20) together with the magenta at (85, 20) shows that the inner clip applies within the
    // outer one.
    outside->addChild(inner, 1);
    scene->addChild(outside);

    eng::sdl::OffscreenTarget target(100, 100, fonts_);
    target.drawScene(scene, {100, 100});
    struct Case {
        const char* what;
        int x, y;  // design units
        Rgba colour;
    };
    const Case cases[] = {
        {"progress, top right", 40, 80, {0, 255, 0, 255}},
        {"progress, top left", 20, 80, {40, 60, 200, 255}},
        {"progress, bottom right", 40, 60, {40, 60, 200, 255}},
        {"inverted clip, in the hole", 70, 20, {40, 60, 200, 255}},
        {"inverted clip, right of the hole", 85, 20, {255, 0, 255, 255}},
        {"inverted clip, above the hole", 70, 35, {255, 0, 255, 255}},
        {"inverted clip, below the hole", 70, 5, {255, 0, 255, 255}},
        {"nested clip inside the inverted one", 54, 20, {255, 255, 0, 255}},
        {"outside both", 95, 20, {40, 60, 200, 255}},
    };
    for (const Case& c : cases) {
        // Design and target are both 100x100, so a design unit is a pixel and only y needs
        // flipping.
        const Rgba got = eng::sdl::test::rgbaOf(target.pixel(c.x, 99 - c.y));
        EXPECT_TRUE(eng::sdl::test::near(got, c.colour)) << c.what << ": " << eng::sdl::test::str(got);
    }
}

TEST_F(OffscreenRenderTest, RenderTexturesSaveWhatWasDrawnIntoThem) {
    eng::sdl::RenderTextureEncoder encoder(fonts_);
    // The saves below pass bare file names, and the results are read back from this folder.
    eng::fileUtils().setWritableDir(env_.writableDir());
    eng::RenderTexture* rt = eng::RenderTexture::create(20, 10);
    rt->beginWithClear(1, 0, 0, 1);
    // The green layer covers the left 10 of 20 columns and leaves the red clear colour on the
    // right.
    rt->visitNode(eng::LayerColor::create({0, 255, 0, 255}, 10, 10));
    rt->end();
    const std::pair<const char*, eng::RenderTexture::Format> files[] = {
        {"rt.png", eng::RenderTexture::Format::PNG}, {"rt.jpg", eng::RenderTexture::Format::JPG}};
    for (const auto& [name, format] : files) {
        ASSERT_TRUE(rt->saveToFile(name, format, false)) << name;
        eng::sdl::test::Image saved = eng::sdl::test::Image::load(env_.writableDir() + name);
        ASSERT_TRUE(saved.ok()) << name;
        EXPECT_EQ(saved.width(), 20);
        EXPECT_EQ(saved.height(), 10);
        // The samples at x 3 and 16 keep away from the colour edge at x 10, and the tolerance of
        // 24 allows for the losses of JPG compression.
        EXPECT_TRUE(eng::sdl::test::near(saved.pixel(3, 5), {0, 255, 0, 255}, 24))
            << name << eng::sdl::test::str(saved.pixel(3, 5));
        EXPECT_TRUE(eng::sdl::test::near(saved.pixel(16, 5), {255, 0, 0, 255}, 24))
            << name << eng::sdl::test::str(saved.pixel(16, 5));
    }
}

TEST_F(OffscreenRenderTest, AMissingImageDrawsAGreyStandInAndLogsOnce) {
    eng::Director::instance().setDesignResolutionSize({100, 100});
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* missing = eng::Sprite::create("no/such/image.png");
    missing->setScale(2);
    missing->setPosition(50, 50);
    scene->addChild(missing);
    eng::sdl::OffscreenTarget target(100, 100, fonts_);
    target.drawScene(scene, {100, 100});
    // The second draw is what tests the once: a warning per frame would give two entries in logs_.
    target.drawScene(scene, {100, 100});
    EXPECT_TRUE(eng::sdl::test::near(eng::sdl::test::rgbaOf(target.pixel(50, 50)), {200, 200, 200, 255}));
    EXPECT_TRUE(eng::sdl::test::near(eng::sdl::test::rgbaOf(target.pixel(5, 5)), {0, 0, 0, 255}));
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(OffscreenRenderTest, AnImageThatDoesNotDecodeIsLoggedOnceAndDrawnAsTheStandIn) {
    // A valid PNG header with nothing after it: the size reads, the pixels do not.
    static const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0";
    // The literal holds zero bytes, so the length is passed explicitly; built from the pointer
    // alone, the string would stop at the first zero. The 1 taken off is the terminator the
    // compiler appends.
    const std::string bytes(header, sizeof header - 1);
    eng::fileUtils().writeFileAtomic(env_.writableDir() + "broken.png", bytes);
    eng::Director::instance().setDesignResolutionSize({100, 100});
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* broken = eng::Sprite::create("broken.png");
    broken->setScale(4);
    broken->setPosition(50, 50);
    scene->addChild(broken);
    eng::sdl::OffscreenTarget target(100, 100, fonts_);
    target.drawScene(scene, {100, 100});
    target.drawScene(scene, {100, 100});
    EXPECT_TRUE(eng::sdl::test::near(eng::sdl::test::rgbaOf(target.pixel(50, 50)), {200, 200, 200, 255}));
    // Asserted rather than expected, because the next check reads logs_[0].
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("broken.png"), std::string::npos);
}

TEST_F(OffscreenRenderTest, SavedScreenshotsArePngFilesOfTheTargetSize) {
    eng::sdl::OffscreenTarget target(200, 120, fonts_);
    target.drawScene(smallScene(), {160, 120});
    const std::string path = env_.writableDir() + "shot.png";
    std::string error;
    ASSERT_TRUE(target.savePng(path, &error)) << error;
    eng::sdl::test::Image saved = eng::sdl::test::Image::load(path);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.width(), 200);
    EXPECT_EQ(saved.height(), 120);
    // Column 50, row 90 is design point (30, 29), inside the red rectangle. PNG is lossless, so
    // the colour must match exactly.
    EXPECT_EQ(saved.pixel(50, 90), (Rgba{255, 0, 0, 255}));
    // Saving does not create missing folders: it returns false and puts a reason into error.
    EXPECT_FALSE(target.savePng(env_.writableDir() + "no/such/folder/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
