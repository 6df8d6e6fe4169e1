/*
 * Checks what a sprite hands to the renderer and, beside it, the reading of width and height from
 * image headers. A sprite joins the fixture's scene, the director is stepped, and the recorded
 * quads are compared with expected rectangles, colours and textures. Log lines gathered by the
 * fixture show how often loading complained. Time is driven by hand through the director, while
 * the header test works on plain byte vectors.
 */
#include "engine/nodes/sprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/animate.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/image_header.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

class SpriteTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixtureAssets();
    }
    // Runs one frame with no time passing, so drawing does not advance an animation. The cast
    // relies on the fixture's director using a RecordingRenderer.
    std::vector<const QuadCommand*> drawnQuads() {
        director().step(0);
        return static_cast<RecordingRenderer&>(director().getRenderer()).commandsOf<QuadCommand>();
    }
};

TEST_F(SpriteTest, FromFileRectAndFrame) {
    SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
    struct Case {
        const char* what;
        // A function, so that the sprite is made inside the loop, after the sheet's frames have
        // been registered.
        std::function<Sprite*()> make;
        Size contentSize;
        Rect source, dest;
        bool rotated;
    };
    // A trimmed frame keeps its untrimmed content size: the 30x20 piece is drawn at (8, 2) inside
    // a 40x28 box, leaving 2 free beyond it in x and 6 in y. A sub-rectangle has no such margin.
    const Case cases[] = {
        {"file",
         [] { return Sprite::create("finger_1.png"); },
         {210, 358},
         {0, 0, 210, 358},
         {0, 0, 210, 358},
         false},
        {"sub-rectangle",
         [] {
             return Sprite::create("sheet.png", {10, 20, 30, 40});
         },
         {30, 40},
         {10, 20, 30, 40},
         {0, 0, 30, 40},
         false},
        {"trimmed rotated frame",
         [] { return Sprite::createWithSpriteFrameName("arrow.png"); },
         {40, 28},
         {44, 2, 30, 20},
         {8, 2, 30, 20},
         true},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        Sprite* sprite = c.make();
        scene->addChild(sprite);
        EXPECT_EQ(sprite->getContentSize(), c.contentSize) << c.what;
        auto quads = drawnQuads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_EQ(quads[0]->source, c.source) << c.what;
        EXPECT_EQ(quads[0]->dest, c.dest) << c.what;
        EXPECT_EQ(quads[0]->rotated, c.rotated) << c.what;
        EXPECT_FALSE(quads[0]->texture->isPlaceholder()) << c.what;
    }
    EXPECT_TRUE(logLines.size() == 1u);  // the fixture sheet's bad entry only
}

TEST_F(SpriteTest, MissingImageOrFrameDrawsAPlaceholderWithOneLogLine) {
    logLines.clear();
    Sprite* a = Sprite::create("nowhere.png");
    Sprite* b = Sprite::create("nowhere.png");
    Sprite* c = Sprite::createWithSpriteFrameName("no_frame.png");
    Sprite* d = Sprite::create("not_an_image.png");
    for (Sprite* s : {a, b, c, d}) {
        scene->addChild(s);
        EXPECT_TRUE(s->getTexture()->isPlaceholder());
        EXPECT_EQ(s->getContentSize(), (Size{32, 32}));
    }
    EXPECT_EQ(logLines.size(), 3u);  // one per name
    EXPECT_EQ(drawnQuads().size(), 4u);
}

TEST_F(SpriteTest, FrameSwapAndFlipAndColourReachTheQuad) {
    Sprite* s = Sprite::create("finger_1.png");
    scene->addChild(s);
    s->setPosition(100, 200);
    s->setFlippedX(true);
    s->setColor({10, 20, 30});
    s->setOpacity(128);
    // Swapped last: flip, colour and opacity set earlier must survive, while the size follows the
    // new image, which moves the centre to (64, 32).
    s->setTexture("sheet.png");
    EXPECT_EQ(s->getContentSize(), (Size{128, 64}));
    auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0]->flipX);
    EXPECT_EQ(quads[0]->color, (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(quads[0]->texture->getPath(), "sheet.png");
    EXPECT_EQ(quads[0]->transform.apply({64, 32}), (Vec2{100, 200}));  // anchored at its centre
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelay) {
    Sprite* s = Sprite::create("finger_1.png");
    scene->addChild(s);
    RefPtr<SpriteFrame> one(SpriteFrame::create("finger_1.png", {0, 0, 210, 358}));
    RefPtr<SpriteFrame> two(SpriteFrame::create("finger_2.png", {0, 0, 210, 358}));
    RefPtr<Animation> anim(Animation::createWithSpriteFrames({one.get(), two.get()}, 0.3f));
    s->runAction(Animate::create(anim.get()));
    frames(1);
    EXPECT_TRUE(s->isFrameDisplayed(one.get()));
    director().step(0.3f);
    EXPECT_TRUE(s->isFrameDisplayed(two.get()));
    // Two frames of 0.3 s end here; without restoring, the last frame stays.
    director().step(0.3f);
    EXPECT_TRUE(s->isFrameDisplayed(two.get()));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    anim->setRestoreOriginalFrame(true);
    RefPtr<SpriteFrame> before(s->getSpriteFrame());
    s->runAction(Animate::create(anim.get()));
    director().step(1);
    EXPECT_TRUE(s->isFrameDisplayed(before.get()));
}

TEST(ImageHeader, SizesAndRejections) {
    // Sizes are big-endian: the width bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    1,    2,    0, 0, 0, 3};
    EXPECT_EQ(readImageSize(png), (Size{258, 3}));
    // The first segment's length of 4 counts its own two bytes, so the next marker follows after
    // two payload bytes. Height (20) comes before width (30).
    std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4,  0, 0, 0xFF,
                                       0xC0, 0,    11,   8,    0, 20, 0, 30};
    EXPECT_EQ(readImageSize(jpeg), (Size{30, 20}));
    // In order: empty, cut before the PNG height, a segment length running past the end, a frame
    // header cut before its sizes, and a zero width.
    std::vector<std::vector<unsigned char>> bad = {
        {},
        std::vector<unsigned char>(png.begin(), png.begin() + 20),
        {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF},
        {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
         'I',  'H', 'D', 'R', 0,    0,    0,    0,    0, 0, 0, 3},
    };
    for (const auto& b : bad) EXPECT_FALSE(readImageSize(b)) << b.size();
}

}  // namespace
}  // namespace eng::test
