/*
 * Loads editor files into node trees and timelines and checks the result against known tags,
 * properties and frame numbers. One group reads the popup tree by tag path, another feeds the
 * parser broken, oversized or wrongly typed documents, and the last plays the popup's timeline.
 * Loader problems are observed through logLines, which the fixture empties after its own setup so
 * that a test can demand an exact count. The timeline tests advance time with frames(n), where one
 * engine frame moves the timeline by one frame.
 */
#include "engine/editor/editor_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

class EditorFileTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixtureAssets();
        SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
        // Loading sheet.plist logs a line of its own about an unreadable entry, so the log is
        // emptied here to let the tests count only what the editor loader writes.
        logLines.clear();
    }
    Node* loadPopup() {
        Node* root = EditorLoader::createNode("editor/popup.csb");
        scene->addChild(root);
        return root;
    }
};

TEST_F(EditorFileTest, TagPathsReachTypedNodes) {
    Node* root = loadPopup();
    EXPECT_TRUE(logLines.empty());
    struct Case {
        std::string path;
        const char* type;  // "" means not found
    };
    // A path is a chain of tags from the root down, so 37/45/38 goes through three levels. The
    // last three rows cover a tag missing at the first step, one missing below a node that exists,
    // and a tag of zero that no child carries.
    const Case cases[] = {
        {"37", "Layout"},       {"37/36", "Text"}, {"37/34", "Text"},
        {"37/41", "ImageView"}, {"37/45", "Node"}, {"37/45/44", "Text"},
        {"37/45/38", "Button"}, {"46", "Node"},    {"46/47", "Text"},
        {"46/43", "Button"},    {"48", "Sprite"},  {"99", ""},
        {"37/99", ""},          {"0", ""},
    };
    for (const Case& c : cases) {
        Node* n = root->getChildByTagPath(c.path);
        // The first cast that succeeds names the type, so a class that derives from another in
        // this chain has to be tested before it. Node is what remains when no cast matches.
        std::string type = !n                                ? ""
                           : dynamic_cast<ui::Button*>(n)    ? "Button"
                           : dynamic_cast<ui::Text*>(n)      ? "Text"
                           : dynamic_cast<ui::ImageView*>(n) ? "ImageView"
                           : dynamic_cast<ui::Layout*>(n)    ? "Layout"
                           : dynamic_cast<Sprite*>(n)        ? "Sprite"
                                                             : "Node";
        EXPECT_EQ(type, c.type) << c.path;
    }
    EXPECT_EQ(root->getTag(), Node::kNoTag);
    EXPECT_EQ(root->getName(), "popup");
}

TEST_F(EditorFileTest, PropertiesOfTheTree) {
    Node* root = loadPopup();
    auto* title = dynamic_cast<ui::Text*>(root->getChildByTagPath("37/36"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Oops");
    EXPECT_EQ(title->getFontName(), "Arial-BoldMT");
    EXPECT_EQ(title->getFontSize(), 45);
    EXPECT_EQ(title->getTextColor(), (Color4B{255, 200, 0, 255}));
    auto* area = dynamic_cast<ui::Text*>(root->getChildByTagPath("37/34"));
    EXPECT_EQ(area->getContentSize(), (Size{300, 100}));
    EXPECT_EQ(area->getTextHorizontalAlignment(), TextHAlign::Center);
    auto* image = dynamic_cast<ui::ImageView*>(root->getChildByTagPath("37/41"));
    EXPECT_TRUE(image->isScale9Enabled());
    // The size comes from the file rather than from the picture, which goes with the scale-9 flag
    // checked just above.
    EXPECT_EQ(image->getContentSize(), (Size{200, 80}));
    auto* turnOff = dynamic_cast<ui::Button*>(root->getChildByTagPath("37/45/38"));
    EXPECT_EQ(turnOff->getName(), "turnOff");
    EXPECT_EQ(turnOff->getTitleText(), "OK");
    EXPECT_TRUE(turnOff->isTouchEnabled());
    EXPECT_EQ(turnOff->getLocalZOrder(), 2);
    auto* retry = dynamic_cast<ui::Button*>(root->getChildByTagPath("46/43"));
    EXPECT_EQ(retry->getContentSize(), (Size{120, 60}));
    EXPECT_EQ(retry->getRendererNormal()->getSourceName(), "coin.png");
    // Group 46 starts hidden and sprite 48 starts fully transparent. The timeline tests rely on
    // this, because they later expect the group to appear and the sprite to become opaque.
    EXPECT_FALSE(root->getChildByTag(46)->isVisible());
    EXPECT_EQ(root->getChildByTag(48)->getOpacity(), 0);
    auto* bg = dynamic_cast<ui::Layout*>(root->getChildByTag(37));
    EXPECT_EQ(bg->getBackGroundColorOpacity(), 179);
    EXPECT_EQ(bg->getContentSize(), (Size{600, 400}));
}

TEST_F(EditorFileTest, ListAndScrollViewsTakeTheirChildren) {
    Node* root = loadPopup();
    auto* list = dynamic_cast<ui::ListView*>(root->getChildByTag(50));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getTag(), 52);
    EXPECT_TRUE(list->isBounceEnabled());
    // No frame has been stepped since the load, so the layout is run by hand before the inner size
    // is read.
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 210}));
    auto* scroll = dynamic_cast<ui::ScrollView*>(root->getChildByTag(53));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{600, 200}));
    // Children of a scroll view belong to its inner container, so tag 54 is looked up there and
    // not on the view itself.
    EXPECT_NE(scroll->getInnerContainer()->getChildByTag(54), nullptr);
}

TEST_F(EditorFileTest, BadFilesGiveAnEmptyNodeAndOneLogLine) {
    // The three files fail in different ways: one does not exist, one cannot be parsed, and one is
    // a readable plist but not an editor document.
    const char* files[] = {"editor/missing.csb", "editor/malformed.csb", "sheet.plist"};
    for (const char* f : files) {
        logLines.clear();
        Node* n = EditorLoader::createNode(f);
        ASSERT_NE(n, nullptr) << f;
        EXPECT_EQ(n->getChildrenCount(), 0u) << f;
        ActionTimeline* t = EditorLoader::createTimeline(f);
        ASSERT_NE(t, nullptr) << f;
        // The substitute timeline must also survive being run and played on the empty node, so
        // callers need no null check after a failed load.
        n->runAction(t);
        t->gotoFrameAndPlay(0, false);
        frames(3);
        // One line covers the whole sequence: createNode and createTimeline both fail on the same
        // file, and playing the empty timeline, yet the problem is reported once.
        EXPECT_EQ(logLines.size(), 1u) << f;
    }
}

TEST(EditorDocument, NestingLimits) {
    std::string error;
    // The brackets balance, so only their depth can be at fault. A parser that recursed 100000
    // levels could run out of stack, so the depth has to be refused with an error instead.
    std::string hostile = "{\"root\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(parseEditorDocument(hostile, &error, nullptr));
    EXPECT_NE(error.find("deeply nested"), std::string::npos);
    // Here the nesting is made of nodes inside children lists, 100 of them. It has to get past the
    // check on raw brackets and be refused by a separate limit on the tree, which the different
    // error text shows.
    std::string tree = "{\"root\": ";
    for (int i = 0; i < 100; ++i) tree += "{\"children\": [";
    tree += "{}";
    for (int i = 0; i < 100; ++i) tree += "]}";
    tree += "}";
    EXPECT_FALSE(parseEditorDocument(tree, &error, nullptr));
    EXPECT_NE(error.find("too deep"), std::string::npos);
    // Brackets and braces inside a string must not count as nesting, and the escaped quote must
    // not end the string early. The parsed name is four square brackets, a quote and a brace.
    auto named = parseEditorDocument("{\"root\": {\"name\": \"[[[[\\\"{\"}}", &error, nullptr);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->root.name, "[[[[\"{");
}

TEST(EditorDocument, TextColoursTakeThreeOrFourChannelsWithoutCountingABadField) {
    struct Case {
        const char* colour;
        eng::Color4B want;
        int ignored;
    };
    // Three channels get an alpha of 255 and four are taken as they are. Two are not a colour, so
    // the text keeps white and the field is counted once as ignored.
    const Case cases[] = {
        {"[42, 42, 46]", {42, 42, 46, 255}, 0},
        {"[1, 2, 3, 4]", {1, 2, 3, 4}, 0},
        {"[1, 2]", eng::Color4B::WHITE, 1},
    };
    for (const Case& c : cases) {
        std::string error;
        // The counter is declared inside the loop so that each row is checked against its own
        // count.
        int ignored = 0;
        auto doc = parseEditorDocument(
            std::string("{\"root\": {\"type\": \"Text\", \"text\": {\"color\": ") + c.colour + "}}}", &error,
            &ignored);
        ASSERT_TRUE(doc) << c.colour << ": " << error;
        EXPECT_EQ(doc->root.textColor, c.want) << c.colour;
        EXPECT_EQ(ignored, c.ignored) << c.colour;
    }
}

TEST_F(EditorFileTest, WrongTypedFieldsAreSkippedWithOneLogLine) {
    Node* n = EditorLoader::createNode("editor/wrong_types.csb");
    EXPECT_EQ(logLines.size(), 1u);
    // The root keeps its default tag and child 5 its default position, while that child's opacity
    // is still read as 128. A field of the wrong type is dropped by itself, not together with its
    // node.
    EXPECT_EQ(n->getTag(), Node::kNoTag);
    Node* s = n->getChildByTag(5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(s->getOpacity(), 128);
}

// Adds a running timeline to the popup tree. The base SetUp must come first, since it loads the
// assets that loadPopup() needs, and each test then chooses the frame or range to play.
class TimelineTest : public EditorFileTest {
  protected:
    void SetUp() override {
        EditorFileTest::SetUp();
        root = loadPopup();
        timeline = EditorLoader::createTimeline("editor/popup.csb");
        // The tag lets a test stop the timeline through its node with stopActionByTag.
        timeline->setTag(77);
        root->runAction(timeline);
    }
    Node* root = nullptr;
    ActionTimeline* timeline = nullptr;
};

TEST_F(TimelineTest, GoToFrameAndPauseHoldsInterpolatedValues) {
    timeline->gotoFrameAndPause(27);
    Node* panel = root->getChildByTag(37);
    Node* star = root->getChildByTag(48);
    // The panel moves 2 units a frame, from 0 to 110 over 55 frames, so frame 27 gives 54.
    EXPECT_NEAR(panel->getPositionX(), 54, 1e-3);
    EXPECT_EQ(panel->getScaleX(), 1);  // held: that key frame does not tween
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_NEAR(star->getRotation(), 90.f * 27 / 55, 1e-3);
    EXPECT_FALSE(root->getChildByTag(46)->isVisible());
    // Thirty more frames change nothing, because a paused timeline stays at its frame while the
    // engine goes on.
    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 27);
    EXPECT_FALSE(timeline->isPlaying());
    timeline->gotoFrameAndPause(40);
    EXPECT_TRUE(root->getChildByTag(46)->isVisible());
    // The scale jumps from 1 to 2 somewhere between frames 27 and 40 without passing through
    // values in between.
    EXPECT_EQ(panel->getScaleX(), 2);
    EXPECT_EQ(static_cast<Sprite*>(star)->getSourceName(), "finger_2.png");
    // Starting from white, green is 255 - 255 * 40 / 55 = 69.5, rounded to 70, and blue is 255 -
    // 200 * 40 / 55 = 109.5, rounded to 110.
    EXPECT_EQ(star->getColor(), (Color3B{255, 70, 110}));  // 40/55 of the way to (255, 0, 55)
}

TEST_F(TimelineTest, PlayARangeOnceWithItsLastFrameCallback) {
    int lastFrameCalls = 0;
    timeline->setLastFrameCallFunc([&] {
        ++lastFrameCalls;
        // The callback runs after the timeline has moved to its last frame, so code inside it
        // already sees 55.
        EXPECT_EQ(timeline->getCurrentFrame(), 55);
    });
    timeline->gotoFrameAndPlay(40, 55, false);
    // From 40 to 55 takes 15 frames. After 14 the timeline is at 54 and must not have called back
    // yet, and the next frame does both.
    frames(14);
    EXPECT_EQ(timeline->getCurrentFrame(), 54);
    EXPECT_EQ(lastFrameCalls, 0);
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 55);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_FALSE(timeline->isPlaying());
    frames(60);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_NEAR(root->getChildByTag(37)->getPositionX(), 110, 1e-3);
    // A finished timeline stays on the node as a running action that holds the last values, until
    // something stops it.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);  // holds until stopped
    root->stopActionByTag(77);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, APlayOnItsWayIsWorkUnderWayUnlessMarkedIdleMotion) {
    timeline->gotoFrameAndPlay(0, 27, false);
    frames(5);
    // A play that will finish is not endless, so it counts as work under way. Marking it as idle
    // motion flips the answer without touching the playback.
    EXPECT_FALSE(timeline->endless());
    timeline->setIdleMotion(true);
    EXPECT_TRUE(timeline->endless());
    timeline->setIdleMotion(false);
    // With the 5 frames before, this makes 35, well past the end at 27, so the play is over and
    // only holding.
    frames(30);
    EXPECT_TRUE(timeline->endless());  // holds its last frame
}

TEST_F(TimelineTest, ResumeAfterPausePlaysOnFromThere) {
    timeline->gotoFrameAndPlay(0, 27, false);
    frames(10);
    // Frame 40 lies beyond the range 0 to 27 that was playing. The jump drops that range, so
    // resume() runs on from 40 and reaches 50 after ten frames instead of stopping at once.
    timeline->gotoFrameAndPause(40);
    timeline->resume();
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 50);
    timeline->pause();
    // The three paused frames are not made up later: one frame after resume() the timeline is at
    // 51, not 54.
    frames(3);
    timeline->resume();
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 51);
}

TEST_F(TimelineTest, WholeFileOnceFromFrameZero) {
    int lastFrameCalls = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
    // With no end frame given, the range runs to the last frame of the file, which is 55.
    timeline->gotoFrameAndPlay(0, false);
    frames(55);
    EXPECT_EQ(timeline->getCurrentFrame(), 55);
    EXPECT_EQ(lastFrameCalls, 1);
}

TEST_F(TimelineTest, NamedAnimationEndsWithItsCallback) {
    std::vector<std::string> log;
    timeline->setAnimationEndCallFunc("kaixiangzi", [&] { log.push_back("end"); });
    timeline->setFrameEventCallFunc([&](const FrameEvent& e) { log.push_back(e.name); });
    EXPECT_TRUE(timeline->isAnimationInfoExists("open"));
    // An unknown name returns false and logs one line, and no animation end is reported for it.
    EXPECT_FALSE(timeline->play("nope", false));
    EXPECT_EQ(logLines.size(), 1u);
    // Parks the timeline elsewhere first, so that play() has to jump to the animation's own start
    // at 28.
    timeline->gotoFrameAndPause(25);
    EXPECT_TRUE(timeline->play("kaixiangzi", false));
    EXPECT_EQ(timeline->getStartFrame(), 28);
    frames(100);
    // The frame event inside the range comes before the end callback, and the end is reported once
    // although 100 frames far exceed the range. The shake event that the loop test sees between 0
    // and 20 is absent, so jumping to frame 25 fires no events on the way.
    EXPECT_EQ(log, (std::vector<std::string>{"land", "end"}));
    EXPECT_EQ(timeline->getCurrentFrame(), 55);
}

TEST_F(TimelineTest, LoopWrapsAndCarriesTime) {
    int lastFrameCalls = 0;
    std::vector<std::string> events;
    timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
    timeline->setFrameEventCallFunc([&](const FrameEvent& e) {
        events.push_back(e.name);
        EXPECT_EQ(e.node, root->getChildByTag(48));
    });
    timeline->gotoFrameAndPlay(0, 20, true);
    // The range is 20 frames long, so 45 frames make two full loops and leave 5. Each full loop
    // gives one last-frame call and one shake event.
    frames(45);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    EXPECT_EQ(lastFrameCalls, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"shake", "shake"}));
    EXPECT_TRUE(timeline->isPlaying());
    // One second is 60 timeline frames, exactly three loops, so the position comes back to 5. Time
    // beyond the end must be carried over, even when one step spans several loops.
    director().step(1.0f);  // three loops in one long frame
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
}

TEST_F(TimelineTest, CallsBeforeRunningTakeEffectOnStart) {
    Node* other = EditorLoader::createNode("editor/popup.csb");
    scene->addChild(other);
    ActionTimeline* t = EditorLoader::createTimeline("editor/popup.csb");
    // The timeline has no node yet, so the request has to be kept and applied when runAction()
    // binds it. The position is read without stepping a frame, so it must take effect at once.
    t->gotoFrameAndPause(55);
    other->runAction(t);
    EXPECT_NEAR(other->getChildByTag(37)->getPositionX(), 110, 1e-3);
}

}  // namespace
}  // namespace eng::test
