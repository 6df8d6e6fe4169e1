/*
 * Exercises nodes that draw in special ways: progress timers, clipping, render textures and
 * particles. Shapes are first checked as plain geometry, then the scene is stepped and the
 * commands kept by the recording renderer are inspected, so no real graphics output is needed.
 * Tests that depend on time count engine frames, 60 to a second. The render texture test also
 * writes real image files and redirects the writable directory while it does so.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/progress_actions.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/random.h"
#include "engine/render/image_header.h"
#include "engine/render/recording_renderer.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

class SpecialNodes : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixtureAssets();
    }
    // The cast is unchecked, so it relies on the engine fixture having installed a recording
    // renderer.
    RecordingRenderer& recorder() { return static_cast<RecordingRenderer&>(director().getRenderer()); }
};

void expectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const std::string& what) {
    // A size mismatch leaves the helper at once, so the loop below cannot index past the shorter
    // list. It does not end the calling test, which goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << what << " point " << i;
    }
}

TEST_F(SpecialNodes, RadialProgressOutline) {
    struct Case {
        const char* what;
        float percent;
        Vec2 midpoint;
        bool reverse;
        std::vector<Vec2> outline;
    };
    const Vec2 c(0.5f, 0.5f);
    // Points are in a unit square with y upwards. The outline starts at the midpoint, goes to the
    // top edge straight above it and then round by way of the corners. A quarter is 90 degrees and
    // ends at (1, 0.5). An eighth ends exactly on the corner (1, 1), which must not appear twice.
    // Full returns to its first edge point.
    const Case cases[] = {
        {"empty", 0, c, false, {}},
        {"a quarter", 25, c, false, {c, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {"a half", 50, c, false, {c, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {"an eighth ends on a corner", 12.5f, c, false, {c, {0.5f, 1}, {1, 1}}},
        {"full", 100, c, false, {c, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        {"a quarter anticlockwise", 25, c, true, {c, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        {"off-centre midpoint", 25, {0, 0}, false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    for (const Case& k : cases) {
        ProgressTimer* p = ProgressTimer::create(Sprite::create("sheet.png"));
        p->setMidpoint(k.midpoint);
        p->setReverseDirection(k.reverse);
        p->setPercentage(k.percent);
        expectPoints(p->radialPolygon(), k.outline, k.what);
    }
}

TEST_F(SpecialNodes, BarProgressRectangles) {
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    };
    // On an axis with rate 1 the bar covers the given share, and with rate 0 it stays full. The
    // midpoint tells where the uncovered part goes: at 30 percent from the right the origin is 1 *
    // (1 - 0.3) = 0.7, and at 50 percent from the centre it is 0.5 * (1 - 0.5) = 0.25.
    const Case cases[] = {
        {"from the left", {0, 1}, {1, 0}, 30, {0, 0, 0.3f, 1}},
        {"from the right", {1, 0}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},
        {"from the bottom", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"from the centre both ways", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"full", {0, 1}, {1, 0}, 100, {0, 0, 1, 1}},
    };
    for (const Case& k : cases) {
        ProgressTimer* p = ProgressTimer::create(Sprite::create("sheet.png"));
        p->setType(ProgressTimer::Type::BAR);
        p->setMidpoint(k.midpoint);
        p->setBarChangeRate(k.rate);
        p->setPercentage(k.percent);
        Rect r = p->barRect();
        EXPECT_NEAR(r.origin.x, k.shown.origin.x, 1e-5) << k.what;
        EXPECT_NEAR(r.origin.y, k.shown.origin.y, 1e-5) << k.what;
        EXPECT_NEAR(r.size.width, k.shown.size.width, 1e-5) << k.what;
        EXPECT_NEAR(r.size.height, k.shown.size.height, 1e-5) << k.what;
    }
    ProgressTimer* p = ProgressTimer::create(Sprite::create("sheet.png"));
    p->setType(ProgressTimer::Type::BAR);
    p->setMidpoint({0, 1});
    p->setBarChangeRate({1, 0});
    // Values above the range are clamped on the way in, so the getter gives 100 back.
    p->setPercentage(250);
    EXPECT_EQ(p->getPercentage(), 100);
    p->setPercentage(50);
    scene->addChild(p);
    director().step(0);
    auto quads = recorder().commandsOf<QuadCommand>();
    ASSERT_EQ(quads.size(), 1u);
    // The picture is 128 by 64, so half of it is 64 by 64. Destination and source shrink together,
    // which cuts the picture off rather than squeezing it.
    EXPECT_EQ(quads[0]->dest, (Rect{0, 0, 64, 64}));
    EXPECT_EQ(quads[0]->source, (Rect{0, 0, 64, 64}));
}

TEST_F(SpecialNodes, ProgressActionsMoveThePercentage) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create("sheet.png"));
    scene->addChild(p);
    p->setPercentage(20);
    // Starts from the present 20, so half a second into the move to 80 gives 20 + 60 / 2 = 50.
    p->runAction(ProgressTo::create(1, 80));
    frames(30);
    EXPECT_NEAR(p->getPercentage(), 50, 1e-3);
    frames(30);
    EXPECT_EQ(p->getPercentage(), 80);
    // This action brings its own start of 100 and ignores the 80 the timer stands at. It lasts 30
    // frames, so 15 are half way.
    p->runAction(ProgressFromTo::create(0.5f, 100, 0));
    frames(15);
    EXPECT_NEAR(p->getPercentage(), 50, 1e-3);
}

TEST_F(SpecialNodes, ClippingNodeClipsToItsStencilRectangle) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect({10, 20}, {110, 70}, {1, 1, 1, 1});
    stencil->setPosition(5, 5);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setPosition(100, 100);
    scene->addChild(clip);
    clip->addChild(Sprite::create("sheet.png"));
    // The rectangle is given in the clipping node's space: the drawn corner (10, 20) plus the
    // stencil's position (5, 5), with size 100 by 50.
    EXPECT_EQ(clip->getClipRect(), (Rect{15, 25, 100, 50}));
    director().step(0);
    const auto& cmds = recorder().commands();
    // The order matters: the clip must come before the child's quad and be popped after it, or the
    // clip would miss the child or reach whatever is drawn next.
    ASSERT_EQ(cmds.size(), 3u);
    const auto& c = std::get<ClipCommand>(cmds[0]);
    EXPECT_TRUE(c.inverted);
    EXPECT_EQ(c.rect, (Rect{10, 20, 100, 50}));
    // The command keeps the stencil's own coordinates and leaves the placing to its transform: 10
    // + 5 + 100 = 115 and 20 + 5 + 100 = 125.
    EXPECT_EQ(c.transform.apply(c.rect.origin), (Vec2{115, 125}));
    EXPECT_TRUE(std::holds_alternative<QuadCommand>(cmds[1]));
    EXPECT_TRUE(std::holds_alternative<ClipPop>(cmds[2]));
    DrawNode* other = DrawNode::create();
    other->drawDot({0, 0}, 5, {1, 1, 1, 1});
    // A new stencil must replace the old rectangle. A dot of radius 5 at the origin spans -5 to 5
    // on both axes.
    clip->setStencil(other);
    EXPECT_EQ(clip->getClipRect(), (Rect{-5, -5, 10, 10}));
}

TEST_F(SpecialNodes, RenderTextureRecordsAndSavesImagesOfItsSize) {
    // The process id keeps test processes that run side by side out of each other's directory.
    std::string dir = ::testing::TempDir() + "rt_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir);
    // The writable directory is shared by the whole process, so the old one is kept and put back
    // at the end.
    std::string oldDir = fileUtils().writablePath();
    fileUtils().setWritableDir(dir);
    Sprite* s = Sprite::create("sheet.png");
    scene->addChild(s);
    RenderTexture* rt = RenderTexture::create(300, 200);
    // Between begin and end, drawing goes to the texture's own command list instead of the
    // director's renderer.
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(scene);
    rt->end();
    EXPECT_EQ(rt->getRecordedCommands().size(), 1u);
    EXPECT_EQ(&director().getRenderer(), &recorder());  // restored
    struct Case {
        const char* name;
        RenderTexture::Format format;
    };
    const Case cases[] = {{"share.jpg", RenderTexture::Format::JPG},
                          {"shot.png", RenderTexture::Format::PNG}};
    std::vector<std::string> saved;
    for (const Case& c : cases) {
        // The callbacks capture saved by reference and run later, so it has to outlive the frame
        // stepped below.
        ASSERT_TRUE(rt->saveToFile(c.name, c.format, true,
                                   [&](RenderTexture*, const std::string& p) { saved.push_back(p); }));
        EXPECT_TRUE(saved.empty());  // the callback comes with the next frame
        // The file is already on disk when saveToFile returns. Only the callback waits.
        auto bytes = fileUtils().readBytes(dir + c.name);
        ASSERT_TRUE(bytes) << c.name;
        EXPECT_EQ(readImageSize(*bytes), (Size{300, 200})) << c.name;
    }
    frames(1);
    EXPECT_EQ(saved, (std::vector<std::string>{dir + "share.jpg", dir + "shot.png"}));
    fileUtils().setWritableDir(oldDir);
    std::filesystem::remove_all(dir);
}

TEST_F(SpecialNodes, ParticlesEmitFadeAndRemoveThemselves) {
    // A fixed seed makes the particles' random spread the same in every run.
    random().seed(7);
    ParticleSystem* p = ParticleSystem::create("sparkle.plist");
    EXPECT_TRUE(logLines.empty());
    p->setPositionType(ParticleSystem::PositionType::GROUPED);
    p->setAutoRemoveOnFinish(true);
    // The start colour is set before the first frame, so it applies to the first particle as well.
    p->setStartColor({0, 1, 0, 1});
    scene->addChild(p);
    frames(30);
    EXPECT_FALSE(p->isActive());            // its half second of emitting is over
    // Half a second at 20 per second gives 10, and none has died yet.
    EXPECT_EQ(p->getParticleCount(), 10u);  // 20 per second of life
    EXPECT_EQ(p->getParticles().front().color.g, 1);
    EXPECT_GT(p->getParticles().front().position.y, 0);
    // Draws once more without letting the particles age. Each living one becomes one quad.
    director().step(0);
    EXPECT_EQ(recorder().commandsOf<QuadCommand>().size(), 10u);
    // By now emission has stopped and the last particles have died, so the system has taken itself
    // out of the scene and p must not be used again.
    frames(70);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A missing file still gives a usable system with default settings, plus one log line.
    ParticleSystem* fallback = ParticleSystem::create("missing.plist");
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(fallback->getTotalParticles(), 100);
}

}  // namespace
}  // namespace eng::test
