/*
 * Checks the local date and time getters and the pseudo-second count against a manual clock in a
 * fixed time zone, so results do not depend on the machine or the moment of the run.
 */
#include "core/time_ctrl.h"

#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "tests/support/tz_guard.h"

namespace {

class TimeCtrlTest : public ::testing::Test {
  protected:
    // The previous clock is kept and put back afterwards, because the installed one is a member
    // that dies with the fixture.
    void SetUp() override { old_ = eng::setClock(&clock_); }
    void TearDown() override { eng::setClock(old_); }
    void setLocal(int year, int month, int day, int hour, int minute, int second) {
        clock_.set(clock_.fromLocal({year, month, day, hour, minute, second, 0}));
    }

    TzGuard tz_{"CET-1CEST,M3.5.0,M10.5.0/3"};
    eng::ManualClock clock_;
    eng::Clock* old_ = nullptr;
};

TEST_F(TimeCtrlTest, GettersReadTheLocalTimeOfTheClock) {
    setLocal(2024, 3, 15, 10, 28, 7);
    xjqz_time_ctrl* t = xjqz_time_ctrl::getInstance();
    EXPECT_EQ(t->localfunc_tmcGetYear(), 2024);
    EXPECT_EQ(t->localfunc_tmcGetMonth(), 3);
    EXPECT_EQ(t->localfunc_tmcGetDay(), 15);
    EXPECT_EQ(t->localfunc_tmcGetHour(), 10);
    EXPECT_EQ(t->localfunc_tmcGetMin(), 28);
}

TEST_F(TimeCtrlTest, PseudoSecondsOfLocalTimes) {
    struct Case {
        int month, day, hour, minute, second;
        int expected;
    };
    // The count is month * 2592000 + day * 86400 + the seconds of the day. For 15 March, 10:28:
    // 7776000 + 1296000 + 37680 = 9109680.
    const Case cases[] = {
        {3, 15, 10, 28, 0, 9109680},
        {1, 1, 0, 0, 0, 2592000 + 86400},
        {12, 31, 23, 59, 59, 2592000 * 12 + 86400 * 31 + 86399},
    };
    for (const Case& c : cases) {
        setLocal(2024, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec(), c.expected)
            << c.month << "/" << c.day << " " << c.hour << ":" << c.minute;
    }
}

// Since a month counts as 30 days, 31 January and 1 February give the same value. The year is not
// counted, so the value drops by 12 * 2592000 = 31104000 over New Year.
TEST_F(TimeCtrlTest, MonthEndsFoldIntoThirtyDayMonths) {
    xjqz_time_ctrl* t = xjqz_time_ctrl::getInstance();
    setLocal(2024, 1, 31, 12, 0, 0);
    int endOfJanuary = t->localfunc_tmcGetTotolSec();
    setLocal(2024, 2, 1, 12, 0, 0);
    EXPECT_EQ(t->localfunc_tmcGetTotolSec(), endOfJanuary);

    setLocal(2024, 12, 31, 12, 0, 0);
    int newYearsEve = t->localfunc_tmcGetTotolSec();
    setLocal(2025, 1, 1, 12, 0, 0);
    EXPECT_EQ(newYearsEve - t->localfunc_tmcGetTotolSec(), 31104000);
}

}  // namespace
