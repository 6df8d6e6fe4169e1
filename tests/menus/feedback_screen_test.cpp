/*
 * Checks the feedback screen against a local HTTP server, using the real client. serverList()
 * makes the client fetch a thread, open() builds a screen that shows a welcome message followed by
 * the client's messages, and send() types a text and presses return. Sending runs on a worker
 * thread, and its answer comes back as an event that is handled on a later frame, so a test calls
 * answers() to join the workers and run frames before it looks at the result. The text cutting
 * rule is also tested alone, without a screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/app_keys.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/layout.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/frame_colours.h"
#include "menus/feedback_rules.h"
#include "menus/layer_feedback.h"
#include "menus/layer_stats.h"
#include "services/backend_wiring.h"
#include "services/z_x_analytics.h"
#include "tests/menus/pages_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/tz_guard.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;
using testsupport::LoopbackServer;

// Owns the server and the worker threads. Joined threads stay in the vector, so its size is the
// number of sends since the test began.
class FeedbackScreen : public PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        server = std::make_unique<LoopbackServer>();
        trove_services::installBackendEnv();
        client()->initValues("device-1", "QuibbleTrove2", 1, "1.0", 1);
        client()->setBaseUrl(server->baseUrl());
        client()->setRequestTimeout(std::chrono::milliseconds(5000));
        // The client is a singleton, so an empty list is fetched to begin the test without
        // messages from an earlier one.
        serverList("[]");
        // Each send's worker is a thread the test joins, so its answer is known to be queued.
        xjqz_layer_feedback::setWorkerStarter(
            [this](std::function<void()> work) { workers.emplace_back(std::move(work)); });
    }
    // The order matters: workers may still be talking to the server, so they are joined before it
    // goes away, and destroying a joinable std::thread would end the program. The starter is reset
    // because it captures this fixture.
    void TearDown() override {
        for (std::thread& t : workers)
            if (t.joinable()) t.join();
        xjqz_layer_feedback::setWorkerStarter(nullptr);
        client()->setBaseUrl("");
        server.reset();
        PagesTest::TearDown();
    }
    static xjqz_z_x_analytics* client() { return xjqz_z_x_analytics::getInstance(); }
    // The support list as the server lists it, fetched into the client.
    void serverList(const std::string& data) {
        // The data is spliced into the reply as raw JSON, so "[]" becomes
        // {"success":true,"data":[]}. Quotes inside it must already be escaped by the caller.
        server->setReply("/feedback/list", {200, R"({"success":true,"data":)" + data + "}"});
        client()->localfunc_doGetFeedbacks(0);
        run(2 * kDt);
    }
    // Returns null when the scene is empty or its first child is of another type. The scene owns
    // the screen, so a pointer from an earlier call must not be used after opening again.
    xjqz_layer_feedback* open() {
        eng::Scene* scene = xjqz_layer_feedback::localfunc_scene();
        eng::Director::instance().runWithScene(scene);
        run(kDt);
        return scene->getChildren().empty() ? nullptr
                                            : dynamic_cast<xjqz_layer_feedback*>(scene->getChildren()[0]);
    }
    // Pressing return is what triggers the send; the text alone does nothing.
    void send(xjqz_layer_feedback* screen, const std::string& text) {
        screen->getEditBox()->openKeyboard();
        screen->getEditBox()->insertText(text);
        screen->getEditBox()->pressReturn();
    }
    // Joins the workers started so far; their answers then arrive within two frames.
    void answers() {
        // After the join the request is finished and its answer is waiting, but the screen sees it
        // only once frames run. The joinable check lets a test call this again after a second
        // send.
        for (std::thread& t : workers)
            if (t.joinable()) t.join();
        run(3 * kDt);
    }
    std::int64_t now() { return env.clock().nowSeconds(); }

    std::unique_ptr<LoopbackServer> server;
    std::vector<std::thread> workers;
};

TEST_F(FeedbackScreen, TheFirstOpeningDatesTheWelcomeMessageAndLaterOnesKeepItsDate) {
    const std::int64_t first = now();
    xjqz_layer_feedback* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getMessages().size(), 1u);
    // Refers to an entry in this screen's own list, so it is used only until the screen is
    // replaced below.
    const localstc_z_x_feedback& welcome = screen->getMessages()[0];
    EXPECT_EQ(welcome.text, Ctrl::getInstance()->localfunc_gdcGetText(505));
    EXPECT_EQ(welcome.type, 1);
    EXPECT_EQ(welcome.time, first);
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey("XJ_FEEDBACK_TIME", 0), first);

    // One day passes. The welcome message must keep the stored time of the first opening and must
    // not be added a second time.
    env.clock().advance(86400);
    screen = open();
    EXPECT_EQ(screen->getMessages()[0].time, first);
    EXPECT_EQ(screen->getMessages().size(), 1u);
}

TEST_F(FeedbackScreen, TheServersThreadFollowsTheWelcomeMessageOnItsSides) {
    // Dates are printed in local time, so the zone is fixed to make the expected strings hold on
    // any machine. The second message is 3905 seconds after the first, that is 1:05:05, so 12:00
    // becomes 13:05 with the seconds left out.
    TzGuard tz("UTC0");
    serverList(R"([{"text":"My board froze","time":1773144000,"type":0},)"
               R"({"text":"Fixed in the next version, thanks!","time":1773147905,"type":1}])");
    xjqz_layer_feedback* screen = open();
    ASSERT_EQ(screen->getMessages().size(), 3u);
    EXPECT_EQ(screen->getMessages()[1].text, "My board froze");
    auto* table = screen->getTable();
    struct Case {
        std::size_t row;
        float avatarX;
        const char* date;
        const char* name;
    };
    // Row 0 is the welcome message, so the fetched ones are rows 1 and 2. The player's avatar
    // mirrors the support's: 111 from the right edge, at 969, against 111 from the left.
    for (const Case& c :
         {Case{1, 1080 - 111, "2026.03.10  12:00", "Me"}, Case{2, 111, "2026.03.10  13:05", "Support"}}) {
        eng::ui::TableViewCell* cell = screen->tableCellAtIndex(table, c.row);
        std::vector<std::string> labels;
        float avatarX = -1;
        // Only direct children are looked at, so the message text, which sits inside the bubble,
        // is not among the labels. The avatar is told from other sprites by its width of 100.
        for (eng::Node* n : cell->getChildren()) {
            if (auto* l = dynamic_cast<eng::Label*>(n)) labels.push_back(l->getString());
            if (dynamic_cast<eng::Sprite*>(n) && n->getContentSize().width == 100)
                avatarX = n->getPositionX();
        }
        EXPECT_FLOAT_EQ(avatarX, c.avatarX) << c.row;
        EXPECT_EQ(labels, (std::vector<std::string>{c.date, c.name})) << c.row;
    }
}

TEST_F(FeedbackScreen, ShortMessagesKeepTheirWidthLongOnesWrapAndEveryRowIsAtLeast235High) {
    serverList(
        R"([{"text":"Hi","time":1,"type":0},)"
        R"({"text":"A long message that goes on and on and surely needs more than one line here","time":1,"type":0}])");
    xjqz_layer_feedback* screen = open();
    auto* table = screen->getTable();
    EXPECT_FLOAT_EQ(screen->tableCellSizeForIndex(table, 1).height, 235);
    EXPECT_GT(screen->tableCellSizeForIndex(table, 2).height, 235);
    auto bubbleWidth = [&](std::size_t row) {
        for (eng::Node* n : screen->tableCellAtIndex(table, row)->getChildren())
            if (dynamic_cast<eng::ui::Scale9Sprite*>(n)) return n->getContentSize().width;
        return -1.f;
    };
    EXPECT_LT(bubbleWidth(1), 200);
    // Wrapped text takes the full 500 and the bubble adds 50 around it, whereas the short message
    // keeps a bubble under 200.
    EXPECT_FLOAT_EQ(bubbleWidth(2), 500 + 50);
    // There are three rows, so index 9 is past the end and must give an empty size instead of
    // reading beyond the list.
    EXPECT_EQ(screen->tableCellSizeForIndex(table, 9), (eng::Size{0, 0}));
}

// A support message of a million characters (the server may send one) is shown cut, so its row
// is measured and drawn from a bounded text; the message itself is kept whole.
TEST_F(FeedbackScreen, AVeryLongMessageIsShownCutWithAnEllipsis) {
    const std::string huge(1000000, 'w');
    serverList(R"([{"text":")" + huge + R"(","time":1,"type":1},{"text":"Hi","time":2,"type":0}])");
    xjqz_layer_feedback* screen = open();
    ASSERT_EQ(screen->getMessages().size(), 3u);
    EXPECT_EQ(screen->getMessages()[1].text.size(), huge.size());
    auto* table = screen->getTable();
    // Looks two levels down: the bubble is a child of the cell and the text label is a child of
    // the bubble.
    auto bubbleText = [&](std::size_t row) -> std::string {
        for (eng::Node* n : screen->tableCellAtIndex(table, row)->getChildren())
            if (dynamic_cast<eng::ui::Scale9Sprite*>(n))
                for (eng::Node* t : n->getChildren())
                    if (auto* l = dynamic_cast<eng::Label*>(t)) return l->getString();
        return "";
    };
    EXPECT_EQ(bubbleText(1), std::string(feedback_rules::kMaxShownCharacters, 'w') + "...");
    EXPECT_EQ(bubbleText(2), "Hi");
    // The cut message's row is as high as a message of just that text.
    const float cutHeight = screen->tableCellSizeForIndex(table, 1).height;
    // The cut text still wraps over several lines, so the row exceeds the minimum of 235, while
    // the upper bound shows that the height isn't measured from the million characters.
    EXPECT_GT(cutHeight, 235);
    EXPECT_LT(cutHeight, 4000);
}

// The limit counts UTF-8 characters and not bytes. The samples take 2, 3 and 4 bytes each, so a
// cut by bytes would shorten them too early or split a sequence.
TEST(FeedbackRules, ShownTextCutsAtACharactersStart) {
    const std::size_t n = feedback_rules::kMaxShownCharacters;
    const std::string e = "\xC3\xA9", han = "\xE6\xBC\xA2", emoji = "\xF0\x9F\x98\x80";
    auto times = [](const std::string& s, std::size_t k) {
        std::string out;
        for (std::size_t i = 0; i < k; ++i) out += s;
        return out;
    };
    struct Case {
        std::string text, shown;
    };
    // Covers both sides of the limit: n characters pass unchanged, while n + 1 lose the last one
    // and gain the dots. In the last case "a" and n emoji make n + 1 characters, so n - 1 emoji
    // remain.
    const Case cases[] = {
        {"", ""},
        {times("a", n), times("a", n)},
        {times("a", n + 1), times("a", n) + "..."},
        {times(e, n), times(e, n)},
        {times(e, n + 1), times(e, n) + "..."},
        {times("a", n - 1) + han + han, times("a", n - 1) + han + "..."},
        {times(emoji, n + 7), times(emoji, n) + "..."},
        {"a" + times(emoji, n), "a" + times(emoji, n - 1) + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(feedback_rules::shownText(c.text), c.shown) << c.text.size();
}

// An empty text must stop before anything begins: no worker, no touch-blocking overlay and no
// loading indicator from the host.
TEST_F(FeedbackScreen, AnEmptyBoxSendsNothing) {
    xjqz_layer_feedback* screen = open();
    send(screen, "");
    EXPECT_TRUE(workers.empty());
    EXPECT_FALSE(screen->isSending());
    EXPECT_FALSE(screen->getLoadingOverlay()->isTouchEnabled());
    EXPECT_TRUE(host.callsOf("showLoading").empty());
}

TEST_F(FeedbackScreen, TheSentMessageReachesTheServerAndItsTextIsAppendedOnTheAnswer) {
    server->setReply("/feedback/submit", {200, R"({"success":true})"});
    xjqz_layer_feedback* screen = open();
    send(screen, R"(The "bridge" levels)");
    ASSERT_EQ(workers.size(), 1u);
    EXPECT_TRUE(screen->isSending());
    EXPECT_TRUE(screen->getLoadingOverlay()->isTouchEnabled());  // it swallows every touch meanwhile
    screen->getEditBox()->openKeyboard();
    screen->getEditBox()->pressReturn();  // a second return waits for the answer
    EXPECT_EQ(workers.size(), 1u);
    // Replaces the box's content while the request is under way, so that the checks below can tell
    // the sent text from the current one.
    screen->getEditBox()->setText("typed meanwhile");
    answers();

    ASSERT_EQ(server->countTo("/feedback/submit"), 1u);
    // Double quotes leave as single quotes in the request body, while the screen and the client
    // keep the text as it was typed.
    EXPECT_NE(server->requestsTo("/feedback/submit")[0].body.find("The 'bridge' levels"), std::string::npos);
    EXPECT_FALSE(screen->isSending());
    EXPECT_FALSE(screen->getLoadingOverlay()->isTouchEnabled());
    ASSERT_EQ(screen->getMessages().size(), 2u);
    const localstc_z_x_feedback sent{R"(The "bridge" levels)", static_cast<int>(now()), 0};
    EXPECT_EQ(screen->getMessages().back(), sent);  // the text that was sent, not the box's
    EXPECT_EQ(client()->localfunc_copyFeedbacks().back(), sent);
    EXPECT_EQ(screen->getEditBox()->getText(), "");
    const auto* table = screen->getTable();
    EXPECT_FLOAT_EQ(table->getContentOffset().y,
                    feedback_rules::endOffset(table->minContainerOffset().y, table->maxContainerOffset().y));
    // The indicator is shown and removed once, so the return pressed during the wait didn't show a
    // second one.
    EXPECT_EQ(host.callsOf("showLoading").size(), 1u);
    EXPECT_EQ(host.callsOf("removeLoading").size(), 1u);

    // Support answers; the next list the client fetches holds the reply, which the screen shows
    // on the support's side when it opens again.
    serverList(R"([{"text":"The 'bridge' levels","time":1773144000,"type":0},)"
               R"({"text":"Glad you like them!","time":1773144600,"type":1}])");
    screen = open();
    // The fetched list replaces the client's messages. Had the locally added copy been kept beside
    // it, there would be four entries here.
    ASSERT_EQ(screen->getMessages().size(), 3u);
    EXPECT_EQ(screen->getMessages()[2].text, "Glad you like them!");
    EXPECT_EQ(screen->getMessages()[2].type, 1);
    EXPECT_NE(screen->getTable()->cellAtIndex(2), nullptr);  // its row is in view
}

// Answers carry the id of the message they belong to. An empty or foreign id must not add a
// message, clear the box, show an error or reach the client's list.
TEST_F(FeedbackScreen, AnAnswerForAnotherScreensMessageChangesNothing) {
    xjqz_layer_feedback* screen = open();
    screen->getEditBox()->setText("mine");
    post("XJ_FeedbackOk", "");
    post("XJ_FeedbackOk", "fb-from-an-older-screen");
    post("XJ_FeedbackFail", "fb-from-an-older-screen");
    EXPECT_EQ(screen->getMessages().size(), 1u);
    EXPECT_EQ(screen->getEditBox()->getText(), "mine");
    EXPECT_TRUE(eng::messageBox().shown().empty());
    EXPECT_TRUE(client()->localfunc_copyFeedbacks().empty());
}

TEST_F(FeedbackScreen, AFailedSendSaysSoAndKeepsTheTextForAnotherTry) {
    server->setReply("/feedback/submit", {200, R"({"success":false})"});
    xjqz_layer_feedback* screen = open();
    send(screen, "Please add more levels");
    answers();
    EXPECT_FALSE(screen->isSending());
    EXPECT_FALSE(screen->getLoadingOverlay()->isTouchEnabled());
    EXPECT_EQ(screen->getMessages().size(), 1u);
    EXPECT_EQ(screen->getEditBox()->getText(), "Please add more levels");
    ASSERT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_EQ(eng::messageBox().shown()[0].title, Ctrl::getInstance()->localfunc_gdcGetText(509));
    EXPECT_EQ(eng::messageBox().shown()[0].text, "");
    // The default passed is false, so true can only come from a stored value.
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kAdsNo, false));

    server->setReply("/feedback/submit", {200, R"({"success":true})"});
    screen->getEditBox()->openKeyboard();
    // Nothing is typed again: return alone sends the text that the failure left in the box.
    screen->getEditBox()->pressReturn();
    answers();
    EXPECT_EQ(screen->getMessages().size(), 2u);
    EXPECT_EQ(screen->getMessages().back().text, "Please add more levels");
}

// The bar along the bottom is the frame's own dark bar, as on every other page, not a red strip
// that reads as an alert.
TEST_F(FeedbackScreen, TheBottomBarIsTheFramesDarkBar) {
    xjqz_layer_feedback* screen = open();
    const eng::ui::Layout* bar = nullptr;
    // The bar is found by its type, its z-order and its position at the origin, since no accessor
    // for it is used here.
    for (const eng::Node* child : screen->getChildren())
        if (const auto* layout = dynamic_cast<const eng::ui::Layout*>(child);
            layout && child->getLocalZOrder() == xjqz_win_root::kBottomBarZ &&
            child->getPosition() == eng::Vec2{})
            bar = layout;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getBackGroundColor(), FrameColours::colour(20));
}

TEST_F(FeedbackScreen, TheBackButtonReturnsToTheStatisticsTab) {
    xjqz_layer_feedback* screen = open();
    tap(centre(screen->getBackButton()));
    run(kDt);
    eng::Scene* running = eng::Director::instance().getRunningScene();
    ASSERT_EQ(running->getChildren().size(), 1u);
    auto* h = dynamic_cast<xjqz_layer_home*>(running->getChildren()[0]);
    ASSERT_NE(h, nullptr);
    // Tag 107 is the page and 30 the highlight of tab 3, the same pair that the tab selection
    // table in the home bar rules test expects.
    EXPECT_NE(dynamic_cast<xjqz_layer_stats*>(h->getChildByTag(107)), nullptr);
    EXPECT_EQ(h->getTabHighlight()->getTag(), 30);
}

}  // namespace
