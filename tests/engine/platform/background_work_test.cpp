/*
 * Checks the process-wide count of background work and the bounded wait for that count to reach
 * zero.
 */
#include "engine/platform/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(BackgroundWork, WaitingReturnsOnceEveryPieceHasEnded) {
    // The count is shared through static functions, so it must start at zero here.
    ASSERT_EQ(eng::BackgroundWork::running(), 0);
    EXPECT_TRUE(eng::BackgroundWork::waitIdle(0ms));
    eng::BackgroundWork::begin();
    eng::BackgroundWork::begin();
    EXPECT_EQ(eng::BackgroundWork::running(), 2);
    EXPECT_FALSE(eng::BackgroundWork::waitIdle(1ms));  // nothing ends: the wait times out

    // Set between the two ends: a wait that returned while the count was still 1 could find this
    // flag false.
    std::atomic<bool> handedOver{false};
    std::thread worker([&handedOver] {
        eng::BackgroundWork::end();
        handedOver = true;
        eng::BackgroundWork::end();
    });
    EXPECT_TRUE(eng::BackgroundWork::waitIdle(10s));
    EXPECT_TRUE(handedOver);
    worker.join();
    EXPECT_EQ(eng::BackgroundWork::running(), 0);
    eng::BackgroundWork::end();  // an end without a begin never counts below zero
    EXPECT_EQ(eng::BackgroundWork::running(), 0);
}

}  // namespace
