/*
 * Runs small scripts through the real parser and ScriptRunner against a live director, and
 * observes the effects from outside. A touch listener, a recording delegate, an event node and an
 * output stream collect what the commands cause, stamped with the frame count where timing
 * matters. The director and the event helper are shared by the whole process, so both are reset
 * before and after each test. Hooks stand in for the window: one takes the shots, the other is
 * called after a frame and can end the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "core/app_delegate.h"
#include "core/event_helper.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/ui/edit_box.h"
#include "tests/support/loopback_server.h"

namespace {

// Keeps the calls in order, so a test can tell a background followed by a foreground from the
// reverse.
class RecordingDelegate : public xjqz_app_delegate {
  public:
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Listens for XJ_TEST alone and notes name and data as "name|data". The list belongs to the test
// and has to outlive this node.
class EventRecorder : public xjqz_z_x_event {
  public:
    explicit EventRecorder(std::vector<std::string>* heard) : heard_(heard) {
        localfunc_addKJandler("XJ_TEST", 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& e) override {
        heard_->push_back(e.name + "|" + e.data);
    }

  private:
    std::vector<std::string>* heard_;
};

class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This also puts the frame counter back to zero, which the "@0" stamps in the tests rely
        // on.
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
        scene_ = eng::Scene::create();
        scene_->setName("script_scene");
        label_ = eng::Label::createWithSystemFont("hello", "Arial", 20);
        // Name, tag and text are quoted literally by the tree, expect, absent and check tests, so
        // a change here has to be made there too.
        label_->setName("caption");
        label_->setTag(3);
        scene_->addChild(label_);
        eng::Director::instance().runWithScene(scene_);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            touches_.push_back(at("began", t));
            // Returning true takes the touch, and the tests count on the moves and the release
            // then coming to this same listener.
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* t, eng::Event*) { touches_.push_back(at("moved", t)); };
        listener->onTouchEnded = [this](eng::Touch* t, eng::Event*) { touches_.push_back(at("ended", t)); };
        // A fixed priority ties the listener to no node, so it hears touches wherever they land,
        // also far from the label.
        eng::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    }
    void TearDown() override {
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
    }
    std::string at(const char* phase, eng::Touch* t) {
        std::ostringstream s;
        // Gives texts such as "began 100 200 @0", where the last number is the count of frames
        // finished when the touch arrived.
        s << phase << ' ' << t->getLocation().x << ' ' << t->getLocation().y << " @" << frames();
        return s.str();
    }
    static std::uint64_t frames() { return eng::Director::instance().getTotalFrames(); }

    // Each call parses the text and builds a new runner, so only the director, the scene, the
    // delegate and out_ carry over from one call to the next. The text must parse, as a parse
    // error would make std::get throw.
    ScriptRunner::Result run(const std::string& text, ScriptRunner::Hooks hooks = {},
                             bool checkScreens = false) {
        ParsedScript parsed = parseScript(text);
        EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
        ScriptRunner runner(delegate_, ScriptRunner::Options{"shots-dir", checkScreens}, out_,
                            std::move(hooks));
        return runner.run(std::get<std::vector<ScriptCommand>>(parsed));
    }

    RecordingDelegate delegate_;
    std::ostringstream out_;
    eng::Scene* scene_ = nullptr;
    eng::Label* label_ = nullptr;
    std::vector<std::string> touches_;
};

TEST_F(ScriptRunnerTest, WaitStepsWholeFramesOfASixtiethOfASecond) {
    struct Case {
        const char* script;
        std::uint64_t frames;
    };
    // At 60 frames a second, 0.5 is 30 frames and 1 + 0.25 is 60 + 15 = 75. A wait of 0.01 is 0.6
    // of a frame and still steps one, while 0 steps none.
    const Case cases[] = {{"wait 0.5", 30}, {"wait 0", 0}, {"wait 0.01", 1}, {"wait 1\nwait 0.25", 75}};
    for (const Case& c : cases) {
        // The cases share one director whose counters keep growing, so frames and time are
        // compared as differences.
        const std::uint64_t before = frames();
        const double time = eng::Director::instance().getTotalTime();
        ScriptRunner::Result r = run(c.script);
        ASSERT_TRUE(r.ok) << c.script;
        EXPECT_EQ(frames() - before, c.frames) << c.script;
        EXPECT_EQ(r.frames, c.frames) << c.script;
        EXPECT_NEAR(eng::Director::instance().getTotalTime() - time, c.frames / 60.0, 1e-4) << c.script;
    }
}

TEST_F(ScriptRunnerTest, TapPressesAndReleasesOneFrameApart) {
    ASSERT_TRUE(run("tap 100 200").ok);
    // A frame runs between press and release, and a second one follows the release, which makes
    // the total of 2 below.
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 100 200 @0", "ended 100 200 @1"}));
    EXPECT_EQ(frames(), 2u);
}

TEST_F(ScriptRunnerTest, DragMovesInEvenStepsOverItsDuration) {
    // 0.05 seconds are three frames, so the way of (300, 600) is covered in steps of (100, 200).
    // The release comes at the end point without another frame after the last move.
    ASSERT_TRUE(run("drag 100 100 400 700 0.05").ok);
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 100 100 @0", "moved 200 300 @1", "moved 300 500 @2",
                                                  "moved 400 700 @3", "ended 400 700 @4"}));
}

TEST_F(ScriptRunnerTest, DownMoveUpDeliverAtOnceAndWaitAdvances) {
    ASSERT_TRUE(run("down 1 2\nwait 0.05\nmove 3 4\nup 5 6").ok);
    // The wait alone moves the frame counter, here by three; the move and the release therefore
    // carry the same stamp.
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 1 2 @0", "moved 3 4 @3", "ended 5 6 @3"}));
}

TEST_F(ScriptRunnerTest, ACommandThatCannotRunStopsTheScriptAtItsLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0\nmove 1 1", 2, "no touch is down"},
        {"up 1 1", 1, "no touch is down"},
        {"down 1 1\n\ndown 2 2", 3, "already down"},
        {"down 1 1\ntap 2 2", 2, "already down"},
        {"down 1 1\ndrag 2 2 3 3", 2, "already down"},
        {"foreground", 1, "not in the background"},
        {"background\nbackground", 2, "already in the background"},
        {"shot a", 1, "takes no screenshots"},
    };
    for (const Case& c : cases) {
        ScriptRunner::Result r = run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.script << " -> " << r.message;
        // Each case starts without a finger down.
        eng::Director::instance().getEventDispatcher().touchEnded(0, {});
    }
}

TEST_F(ScriptRunnerTest, ARequestInFlightIsAnsweredByTheNextFrame) {
    testsupport::LoopbackServer server;
    // The reply takes 300 ms of real time, far longer than the single frame of the script, so the
    // test passes only if the runner waits for it.
    server.setReply("/slow", {200, "late", "text/plain", std::chrono::milliseconds(300)});
    std::vector<std::string> answers;
    eng::HttpClient::Request request;
    request.url = server.baseUrl() + "/slow";
    eng::httpClient().send(std::move(request), [&](const eng::HttpClient::Response& r) {
        // Stamped when the answer arrives: "@0" means that it was delivered before the first frame
        // was counted.
        answers.push_back(r.body + " @" + std::to_string(frames()));
    });
    ASSERT_TRUE(run("wait 0.02").ok);  // one frame
    EXPECT_EQ(answers, std::vector<std::string>{"late @0"});
}

TEST_F(ScriptRunnerTest, TreeWithoutARunningSceneIsAnError) {
    // Takes away the scene that SetUp started, leaving the command nothing to print.
    eng::Director::reset();
    ScriptRunner::Result r = run("tree");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no scene"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectFindsTextInTheTreeOrStopsAtItsLine) {
    // The text is looked up in the printed tree, so class, tag and name have to follow one another
    // just as the tree writes them.
    EXPECT_TRUE(run("expect Label tag=3 name=\"caption\"").ok);
    ScriptRunner::Result r = run("wait 0\nexpect text=\"goodbye\"");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_NE(r.message.find("has no 'text=\"goodbye\"'"), std::string::npos) << r.message;
}

TEST_F(ScriptRunnerTest, AbsentStopsAtItsLineWhenTheTreeHasTheText) {
    EXPECT_TRUE(run("absent text=\"goodbye\"").ok);
    // The same text that satisfies expect must stop absent, so the two commands are opposites over
    // one tree.
    ScriptRunner::Result r = run("wait 0\nabsent name=\"caption\"");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_NE(r.message.find("still has 'name=\"caption\"'"), std::string::npos) << r.message;
}

TEST_F(ScriptRunnerTest, TypeAndEnterGoToTheEditBoxBeingEdited) {
    struct Returns : eng::ui::EditBoxDelegate {
        void editBoxReturn(eng::ui::EditBox* box) override { returned.push_back(box->getText()); }
        std::vector<std::string> returned;
    } delegate;
    // A second box that is never opened shows that typed text goes to the box being edited and not
    // to others in the scene.
    auto* idle = eng::ui::EditBox::create({200, 50}, "");
    auto* box = eng::ui::EditBox::create({200, 50}, "");
    box->setDelegate(&delegate);
    scene_->addChild(idle);
    scene_->addChild(box);
    ScriptRunner::Result none = run("type hello");
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.message.find("no edit box is being edited"), std::string::npos) << none.message;
    // The edit stays open across calls of run(), so the new runner below finds this box although
    // an earlier one found none.
    box->openKeyboard();
    // Each type adds to the text already there: "Hello there" and "!" make "Hello there!", and
    // enter reports it once.
    ASSERT_TRUE(run("type Hello there\ntype !\nenter").ok);
    EXPECT_EQ(box->getText(), "Hello there!");
    EXPECT_EQ(idle->getText(), "");
    EXPECT_EQ(delegate.returned, (std::vector<std::string>{"Hello there!"}));
    // The box stays in the scene until TearDown, but the delegate is a local that ends with this
    // test, so the link must be cut here.
    box->setDelegate(nullptr);
}

TEST_F(ScriptRunnerTest, TreePrintsTheRunningScene) {
    ASSERT_TRUE(run("tree").ok);
    const std::string tree = out_.str();
    // rfind from position 0 can match just at the start, so this demands that the scene is the
    // first thing printed; its child follows on a line indented by two blanks.
    EXPECT_EQ(tree.rfind("Scene tag=- name=\"script_scene\"", 0), 0u) << tree;
    EXPECT_NE(tree.find("\n  Label tag=3 name=\"caption\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("text=\"hello\"\n"), std::string::npos) << tree;
}

TEST_F(ScriptRunnerTest, ShotsGoIntoTheShotsFolderAsPngFiles) {
    std::vector<std::string> paths;
    ScriptRunner::Hooks hooks;
    hooks.shot = [&paths](const std::string& path, std::string*) {
        paths.push_back(path);
        return true;
    };
    ASSERT_TRUE(run("shot first\nshot second.png", hooks).ok);
    // The ending is added when it is absent and not doubled when it is there.
    EXPECT_EQ(paths, (std::vector<std::string>{"shots-dir/first.png", "shots-dir/second.png"}));

    hooks.shot = [](const std::string&, std::string* why) {
        *why = "disk full";
        return false;
    };
    ScriptRunner::Result r = run("wait 0\nshot third", hooks);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_NE(r.message.find("shots-dir/third.png: disk full"), std::string::npos) << r.message;
    // The folder is relative to the working folder, so it is cleared away here; remove_all does
    // not fail when there is none.
    std::filesystem::remove_all("shots-dir");
}

TEST_F(ScriptRunnerTest, CheckStopsAtItsLineWithEveryFaultOfTheScreen) {
    eng::Director::instance().setDesignResolutionSize({1080, 1920});
    label_->setPosition(540, 960);
    EXPECT_TRUE(run("check").ok);

    // "hello" at size 20 is 50 wide, so centred at 1075 it runs from 1050 to 1100 and crosses the
    // edge at 1080.
    label_->setPosition(1075, 960);
    ScriptRunner::Result r = run("wait 0\ncheck\ntap 1 1");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.message, "the screen check found 1 fault");
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].rfind("Label#3\"caption\": text \"hello\" lies partly outside the design area", 0),
              0u)
        << r.faults[0];
    EXPECT_TRUE(touches_.empty());
}

TEST_F(ScriptRunnerTest, AMissingAssetLoggedDuringTheRunFailsTheNextCheck) {
    eng::Director::instance().setDesignResolutionSize({1080, 1920});
    label_->setPosition(540, 960);
    std::vector<std::string> passedOn;
    eng::LogSink old =
        eng::setLogSink([&passedOn](eng::LogLevel, std::string_view line) { passedOn.emplace_back(line); });
    // Logged before a runner exists, so the check of the run that follows must not count it.
    eng::logMissingAsset("SpriteFrameCache: no sprite frame 'before.png'");
    ScriptRunner::Result clean = run("check");
    ScriptRunner::Hooks hooks;
    hooks.afterFrame = [] {
        eng::logMissingAsset("SpriteFrameCache: no sprite frame 'gone.png', drawing a placeholder");
        return true;
    };
    ScriptRunner::Result r = run("check\nwait 0.1\ncheck", hooks);
    // The sink writes into a local of this test and must be taken out before that local is gone.
    eng::setLogSink(old);
    EXPECT_TRUE(clean.ok) << "lines from before the run are not the run's";
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 3);
    ASSERT_FALSE(r.faults.empty());
    EXPECT_EQ(r.faults[0],
              "logged: missing asset: SpriteFrameCache: no sprite frame 'gone.png', drawing a placeholder");
    // The lines still reach the sink that was there before the runner.
    EXPECT_GE(passedOn.size(), 3u);
}

TEST_F(ScriptRunnerTest, TheCheckOptionChecksAfterEveryShotAndAtTheEnd) {
    eng::Director::instance().setDesignResolutionSize({1080, 1920});
    label_->setPosition(1075, 960);
    int shots = 0;
    ScriptRunner::Hooks hooks;
    hooks.shot = [&shots](const std::string&, std::string*) { return ++shots > 0; };
    ScriptRunner::Result r = run("wait 0\nshot first\nshot second", hooks, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(shots, 1) << "the failing screen's shot is written first";
    ASSERT_EQ(r.faults.size(), 1u);

    ScriptRunner::Result end = run("wait 0\ntap 5 5", {}, true);
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(end.line, 2);
    EXPECT_EQ(end.faults.size(), 1u);

    label_->setPosition(540, 960);
    EXPECT_TRUE(run("wait 0\nshot third", hooks, true).ok);
    std::filesystem::remove_all("shots-dir");
}

TEST_F(ScriptRunnerTest, EventsReachTheInAppBusWithTheirData) {
    std::vector<std::string> heard;
    auto* recorder = new EventRecorder(&heard);
    // Hands the reference from new to the autorelease pool, so after addChild the scene is what
    // keeps the node alive.
    recorder->autorelease();
    scene_->addChild(recorder);
    ASSERT_TRUE(run("event XJ_TEST some data\nevent XJ_OTHER").ok);
    // The script has no wait, so the bus is driven by hand here rather than relying on a frame to
    // deliver the events. XJ_OTHER is absent from the list because the recorder did not subscribe
    // to it.
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(heard, (std::vector<std::string>{"XJ_TEST|some data"}));
}

TEST_F(ScriptRunnerTest, BackgroundAndForegroundGoToTheDelegate) {
    // Waiting while in the background is allowed; the foreground command is valid because the same
    // run went to the background first.
    ASSERT_TRUE(run("background\nwait 0.1\nforeground").ok);
    EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndAClosedWindowToo) {
    ASSERT_TRUE(run("tap 1 1\nquit\ntap 2 2").ok);
    EXPECT_EQ(touches_.size(), 2u);

    int frames = 0;
    ScriptRunner::Hooks hooks;
    // Returns false at the third frame, as a closed window would. The wait asked for 60 frames but
    // stops there, the tap after it is skipped, and the run still counts as successful.
    hooks.afterFrame = [&frames] { return ++frames < 3; };
    ScriptRunner::Result r = run("wait 1\ntap 5 5", hooks);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(touches_.size(), 2u);
}

}  // namespace
