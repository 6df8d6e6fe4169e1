/*
 * Drives the event bus with small layers that note what they hear in a log. An event has a name, a
 * data string and an int; posting puts it in a queue, and update() hands what is queued to the
 * layers registered for that name. The tests pin the order of delivery, what happens when a
 * handler posts, registers or frees a layer in mid-drain, and posting from several threads. The
 * bus is one shared object, so the fixture resets it around each test.
 */
#include "core/event_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/z_x_event.h"

namespace {

// A layer that writes "<who>:<event>[:<data>]" to a shared log and can run an action per event.
class Listener : public xjqz_z_x_event {
  public:
    Listener(std::string who, std::vector<std::string>* log) : who_(std::move(who)), log_(log) {}
    // Logs before it acts, so an entry stands ahead of whatever the action causes. Empty data
    // drops its colon too: e2 at layer a gives "a:e2", e1 with x gives "a:e1:x".
    void localfunc_onKJEvent(const localstc_k_j_event& event) override {
        log_->push_back(who_ + ":" + event.name + (event.data.empty() ? "" : ":" + event.data));
        if (action) action(event);
    }
    // Tested before use, because calling an empty std::function throws.
    std::function<void(const localstc_k_j_event&)> action;

  private:
    std::string who_;
    std::vector<std::string>* log_;
};

class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override { xjqz_z_x_event_helper::resetForTests(); }
    void TearDown() override { xjqz_z_x_event_helper::resetForTests(); }
    // Asks for the instance each time, so no pointer is kept across resetForTests().
    xjqz_z_x_event_helper* bus() { return xjqz_z_x_event_helper::getInstance(); }
    void post(const std::string& name, const std::string& data = "") {
        bus()->localfunc_dispatchKJEvent(name, data, 0);
    }

    // Lives in the fixture and so outlives the listeners in a test body, which hold a bare pointer
    // to it.
    std::vector<std::string> log_;
};

// Only a listens to e2, so the three posts make 2 + 1 + 2 = 5 entries. Both layers must hear the
// first e1 before e2 starts, which puts "a:e2" at index 2.
TEST_F(EventBusTest, EventsArriveInPostingOrderEachToAllReceiversFirst) {
    Listener a("a", &log_), b("b", &log_);
    a.localfunc_addKJandler("e1", 0);
    b.localfunc_addKJandler("e1", 0);
    a.localfunc_addKJandler("e2", 0);
    post("e1", "x");
    post("e2");
    post("e1", "y");
    EXPECT_TRUE(log_.empty());  // posting only queues
    bus()->update();
    ASSERT_EQ(log_.size(), 5u);
    // Within one priority the order of layers is not fixed: compare per event.
    std::vector<std::string> first(log_.begin(), log_.begin() + 2);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"a:e1:x", "b:e1:x"}));
    EXPECT_EQ(log_[2], "a:e2");
    std::vector<std::string> last(log_.begin() + 3, log_.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::vector<std::string>{"a:e1:y", "b:e1:y"}));
}

// shop registers first but with priority 1; frame comes second with 0 and still hears first.
TEST_F(EventBusTest, LowerPriorityHearsFirstWhateverTheRegistrationOrder) {
    Listener shop("shop", &log_), frame("frame", &log_);
    shop.localfunc_addKJandler("vo1", 1);
    frame.localfunc_addKJandler("vo1", 0);
    post("vo1");
    bus()->update();
    EXPECT_EQ(log_, (std::vector<std::string>{"frame:vo1", "shop:vo1"}));
}

// A drain takes only what was queued when it began, so handlers that post to each other cannot
// keep one update() running forever.
TEST_F(EventBusTest, AnEventPostedByAHandlerArrivesAtTheNextDrain) {
    Listener a("a", &log_);
    a.localfunc_addKJandler("first", 0);
    a.localfunc_addKJandler("second", 0);
    a.action = [&](const localstc_k_j_event& e) {
        if (e.name == "first") post("second");
    };
    post("first");
    bus()->update();
    EXPECT_EQ(log_, (std::vector<std::string>{"a:first"}));
    bus()->update();
    EXPECT_EQ(log_, (std::vector<std::string>{"a:first", "a:second"}));
}

// frame has the lower number and hears "close" first. Its action frees popup in the middle of that
// delivery, so the bus must skip popup for the rest of "close" and also for "later", which is
// already queued.
TEST_F(EventBusTest, ALayerCleanedUpAndFreedDuringADrainIsNotCalledAgain) {
    auto popup = std::make_unique<Listener>("popup", &log_);
    Listener frame("frame", &log_);
    popup->localfunc_addKJandler("close", 1);
    popup->localfunc_addKJandler("later", 1);
    frame.localfunc_addKJandler("close", 0);
    frame.action = [&](const localstc_k_j_event& e) {
        if (e.name != "close") return;
        popup->cleanup();
        popup.reset();
    };
    post("close");
    post("later");
    bus()->update();  // ASan reports a call to the freed popup
    EXPECT_EQ(log_, (std::vector<std::string>{"frame:close"}));
}

// "ping" is already waiting when the new layer registers for it, and that one must pass it by.
// Only the "ping" posted before the second update() is heard.
TEST_F(EventBusTest, ALayerRegisteredDuringADrainHearsFromTheNextDrainOn) {
    Listener opener("opener", &log_);
    std::unique_ptr<Listener> opened;
    opener.localfunc_addKJandler("open", 0);
    opener.action = [&](const localstc_k_j_event&) {
        if (opened) return;
        opened = std::make_unique<Listener>("opened", &log_);
        opened->localfunc_addKJandler("ping", 0);
    };
    post("open");
    post("ping");
    bus()->update();
    EXPECT_EQ(log_, (std::vector<std::string>{"opener:open"}));
    post("ping");
    bus()->update();
    EXPECT_EQ(log_, (std::vector<std::string>{"opener:open", "opened:ping"}));
}

// The inner scope ends the layer while its registration still stands, so destruction alone has to
// take it off the bus.
TEST_F(EventBusTest, ALayerDestroyedWithoutCleanupIsForgotten) {
    {
        Listener gone("gone", &log_);
        gone.localfunc_addKJandler("e", 0);
    }
    post("e");
    bus()->update();  // ASan reports a call to the destroyed layer
    EXPECT_TRUE(log_.empty());
}

// One removal names an unknown event, the other the right event with priority 1 instead of 0. The
// second must leave a registered: the priority is part of the match.
TEST_F(EventBusTest, UnregisteringWhatIsNotRegisteredDoesNothing) {
    Listener a("a", &log_);
    bus()->localfunc_delKJandler("nothing", 0, &a);
    a.localfunc_addKJandler("e", 0);
    bus()->localfunc_delKJandler("e", 1, &a);
    post("e");
    bus()->update();
    EXPECT_EQ(log_, (std::vector<std::string>{"a:e"}));
}

// The last network event in a batch decides: nwn21 clears the flag, nwy20 sets it. An unrelated
// name leaves it at true, its value after a reset.
TEST_F(EventBusTest, NetworkEventsSetTheFlagInPostingOrderAndStillReachReceivers) {
    struct Case {
        std::vector<std::string> posted;
        bool flag;
    };
    const Case cases[] = {
        {{"nwn21"}, false},
        {{"nwn21", "nwy20"}, true},
        {{"nwy20", "nwn21"}, false},
        {{"other"}, true},
    };
    for (const Case& c : cases) {
        // The third case ends with the flag false; without a reset the fourth would start from
        // that and fail.
        xjqz_z_x_event_helper::resetForTests();
        log_.clear();
        Listener home("home", &log_);
        home.localfunc_addKJandler("nwn21", 0);
        for (const std::string& name : c.posted) post(name);
        bus()->update();
        EXPECT_EQ(bus()->networkAvailable, c.flag) << c.posted.size();
        bool heardOff = std::find(log_.begin(), log_.end(), "home:nwn21") != log_.end();
        bool postedOff = std::find(c.posted.begin(), c.posted.end(), "nwn21") != c.posted.end();
        EXPECT_EQ(heardOff, postedOff);
    }
}

// The data string carries the thread number and the value the running number, so seen[t] must read
// 0 to 199. How the threads mix is left open.
TEST_F(EventBusTest, PostsFromManyThreadsAreAllDeliveredInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPosts = 200;
    std::vector<std::vector<int>> seen(kThreads);
    class Counter : public xjqz_z_x_event {
      public:
        explicit Counter(std::vector<std::vector<int>>* seen) : seen_(seen) {}
        // Writes without a lock. This relies on delivery taking place in the thread that calls
        // update(), which also reads the totals.
        void localfunc_onKJEvent(const localstc_k_j_event& e) override {
            (*seen_)[std::stoi(e.data)].push_back(e.value);
        }

      private:
        std::vector<std::vector<int>>* seen_;
    } counter(&seen);
    counter.localfunc_addKJandler("tick", 0);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kPosts; ++i) bus()->localfunc_dispatchKJEvent("tick", std::to_string(t), i);
        });
    // The main thread drains while the others post.
    int drained = 0;
    auto total = [&] {
        int n = 0;
        for (const auto& s : seen) n += static_cast<int>(s.size());
        return n;
    };
    // Ends at 8 * 200 = 1600 events. The limit on drains turns a lost event into a failed size
    // check instead of a hang.
    while (total() < kThreads * kPosts && drained < 1000000) {
        bus()->update();
        ++drained;
    }
    // Joining comes before the ASSERT below, since leaving the test with a joinable std::thread
    // would end the program. The extra drain picks up posts made after the loop gave up.
    for (std::thread& t : threads) t.join();
    bus()->update();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << t;
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

}  // namespace
