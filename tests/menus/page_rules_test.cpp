/*
 * Checks the plain calculations behind the shop, statistics and feedback pages, mostly as tables
 * of inputs and expected results. The shop part follows a rewarded video from the offer's look to
 * the event that pays or ends the wait; the statistics part turns solved and total counts into
 * percentages and sums; the feedback part covers row heights, dates, scroll offsets and request
 * ids. Apart from the dates, which depend on the time zone, and the ids, which must stay unique
 * between threads, results follow from the arguments alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "engine/platform/clock.h"
#include "menus/feedback_rules.h"
#include "menus/shop_rules.h"
#include "menus/stats_rules.h"
#include "tests/support/tz_guard.h"

namespace {

using shop_rules::OfferLook;

TEST(ShopRules, OfferLookAndBadgeFollowTheDaysVideos) {
    struct Case {
        int count;
        bool ready;
        OfferLook look;
        const char* badge;
    };
    // The badge is what remains of six videos a day and stops at 0, so 5 watched gives "1" and 40
    // gives "0". Once none remain the offer is exhausted, whether or not a video is ready.
    const Case cases[] = {
        {0, true, OfferLook::Ready, "6"},      {0, false, OfferLook::Waiting, "6"},
        {5, true, OfferLook::Ready, "1"},      {5, false, OfferLook::Waiting, "1"},
        {6, true, OfferLook::Exhausted, "0"},  {6, false, OfferLook::Exhausted, "0"},
        {40, true, OfferLook::Exhausted, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shop_rules::offerLook(c.count, c.ready), c.look) << c.count << c.ready;
        EXPECT_EQ(shop_rules::badgeText(c.count), c.badge) << c.count;
    }
}

TEST(ShopRules, OnlyTheVideoThePageAskedForPaysAndOnlyVideoEventsEndTheWait) {
    struct Case {
        const char* event;
        int pending;
        shop_rules::VideoEvent result;
    };
    // A result holds whether to pay and the pending state afterwards. "vo1" pays only while the
    // page is waiting or has timed out, and "vc27" ends the wait unpaid. Events of other kinds
    // leave the pending state as it was.
    const Case cases[] = {
        {"vo1", shop_rules::kPendingVideo, {true, 0}},
        {"vo1", 0, {false, 0}},                            // another screen's video
        {"vc27", shop_rules::kPendingVideo, {false, 0}},   // cut short: no pay, the wait ends
        {"vo1", shop_rules::kPendingTimedOut, {true, 0}},  // its end came after the time-out
        {"vc27", shop_rules::kPendingTimedOut, {false, 0}},
        {"si3", shop_rules::kPendingVideo, {false, shop_rules::kPendingVideo}},
        {"sri4", shop_rules::kPendingVideo, {false, shop_rules::kPendingVideo}},
        {"gg08", 0, {false, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shop_rules::onVideoEvent(c.event, c.pending), c.result) << c.event << " " << c.pending;
    // A time-out moves to a state of its own instead of 0, so a video that ends late can still
    // pay. With nothing pending there is nothing to time out.
    EXPECT_EQ(shop_rules::timedOut(shop_rules::kPendingVideo), shop_rules::kPendingTimedOut);
    EXPECT_EQ(shop_rules::timedOut(0), 0);
}

TEST(StatsRules, PercentagesAreGuardedAndClamped) {
    struct Case {
        stats_rules::Progress p;
        float percent;
        const char* count;
    };
    // A total of 0 gives 0 percent instead of a division by zero. Only the percentage is clamped;
    // the text shows the raw numbers, so 80 of 65 reads "80/65" at 100 percent.
    const Case cases[] = {
        {{0, 65}, 0, "0/65"}, {{2, 65}, 200.f / 65, "2/65"}, {{65, 65}, 100, "65/65"}, {{0, 0}, 0, "0/0"},
        {{3, 0}, 0, "3/0"},   {{80, 65}, 100, "80/65"},      {{-1, 10}, 0, "-1/10"},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(stats_rules::percent(c.p), c.percent) << c.count;
        EXPECT_EQ(stats_rules::countText(c.p), c.count);
    }
}

TEST(StatsRules, TotalsSumTheGamesAndReachAHundredOnlyWhenEveryGameDoes) {
    EXPECT_EQ(stats_rules::totals({}), (stats_rules::Progress{0, 0}));
    const std::vector<stats_rules::Progress> some{{65, 65}, {0, 10}, {10, 10}};
    // Counts are added up, not percentages averaged: 75 of 85 is about 88.2 percent, while the
    // mean of 100, 0 and 100 would be 66.7.
    EXPECT_EQ(stats_rules::totals(some), (stats_rules::Progress{75, 85}));
    EXPECT_LT(stats_rules::percent(stats_rules::totals(some)), 100);
    EXPECT_FLOAT_EQ(stats_rules::percent(stats_rules::totals({{65, 65}, {10, 10}})), 100);
    const int big = 2'000'000'000;
    // The true sum of 4,000,000,000 does not fit an int, so the total stops at the largest one
    // instead of wrapping to a negative number.
    EXPECT_EQ(stats_rules::totals({{big, big}, {big, big}}).total, 2147483647);
}

TEST(FeedbackRules, RowsAreAtLeast235High) {
    EXPECT_FLOAT_EQ(feedback_rules::rowHeight(0), 235);
    EXPECT_FLOAT_EQ(feedback_rules::rowHeight(52), 235);
    // The height is the content plus 130, but at least 235. Content of 105 meets that minimum
    // exactly, and 106 is the first to exceed it.
    EXPECT_FLOAT_EQ(feedback_rules::rowHeight(105), 235);
    EXPECT_FLOAT_EQ(feedback_rules::rowHeight(106), 236);
    EXPECT_FLOAT_EQ(feedback_rules::rowHeight(300), 430);
}

TEST(FeedbackRules, DatesAreZeroPaddedInLocalTimeAndNegativeTimesShowNone) {
    TzGuard tz("UTC0");
    eng::SystemClock clock;
    // Single digits are padded, the seconds (9 here) are dropped, and two spaces separate date and
    // time.
    EXPECT_EQ(feedback_rules::dateText(clock.fromLocal({2026, 3, 5, 12, 5, 9, 0}), clock),
              "2026.03.05  12:05");
    EXPECT_EQ(feedback_rules::dateText(clock.fromLocal({2026, 12, 31, 23, 59, 0, 0}), clock),
              "2026.12.31  23:59");
    EXPECT_EQ(feedback_rules::dateText(0, clock), "1970.01.01  00:00");
    EXPECT_EQ(feedback_rules::dateText(-1, clock), "");
    EXPECT_EQ(feedback_rules::dateText(2147483647, clock), "2038.01.19  03:14");
    // In POSIX zone strings the sign is reversed, so "JST-9" lies nine hours ahead of UTC and time
    // 0 reads 09:00.
    TzGuard east("JST-9");
    EXPECT_EQ(feedback_rules::dateText(0, clock), "1970.01.01  09:00");
}

TEST(FeedbackRules, TheThreadsEndIsTheLargerOffset) {
    EXPECT_FLOAT_EQ(feedback_rules::endOffset(-400, 0), 0);   // taller than the view: newest at the bottom
    EXPECT_FLOAT_EQ(feedback_rules::endOffset(300, 0), 300);  // fits: the thread starts at the top
}

TEST(FeedbackRules, RequestIdsAreUniqueAcrossThreads) {
    std::vector<std::string> ids[4];
    std::vector<std::thread> threads;
    // Each thread fills a list of its own, so the lists need no lock and the id generator is the
    // only thing shared. They are read only after the joins.
    for (auto& list : ids)
        threads.emplace_back([&list] {
            for (int i = 0; i < 200; ++i) list.push_back(feedback_rules::nextRequestId());
        });
    for (auto& t : threads) t.join();
    std::set<std::string> all;
    for (const auto& list : ids) all.insert(list.begin(), list.end());
    // The set drops duplicates, so 4 x 200 = 800 entries remain only if no id was given out twice.
    EXPECT_EQ(all.size(), 800u);
}

}  // namespace
