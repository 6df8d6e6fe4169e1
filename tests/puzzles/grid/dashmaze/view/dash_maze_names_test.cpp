/*
 * Checks which sound name goes with a board event and with the sound of a whole move, and that the
 * remaining cases give null. The event table pairs a kind with a tile code, because the same code
 * can be heard on one kind and silent on another: a portal sounds on Arrive but not on Step.
 */
#include "puzzles/grid/dashmaze/view/dash_maze_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dashmaze {
namespace {

TEST(DashMazeSounds, ByEvent) {
    using Kind = DashEvent::Kind;
    struct Case {
        Kind kind;
        int code;
        const char* sound;  // null: silent
    };
    const std::vector<Case> cases = {
        {Kind::Step, kTurnLeft, kSoundTurn},
        {Kind::Step, kEmpty, nullptr},
        {Kind::Step, kPortal, nullptr},
        {Kind::Arrive, kPortal, kSoundPortal},
        {Kind::Arrive, kKey, kSoundKey},
        {Kind::Arrive, kTurnUp, nullptr},
        {Kind::Arrive, kEmpty, nullptr},
        {Kind::WallBreak, kWall, kSoundWall},
        {Kind::Bump, 0, nullptr},
        {Kind::Unlock, kLock, nullptr},
        {Kind::Stop, 0, nullptr},
    };
    for (const Case& c : cases) {
        DashEvent e;
        e.kind = c.kind;
        e.code = c.code;
        const char* got = eventSoundName(e);
        // Null becomes an empty string on both sides, since a std::string must not be built from
        // null.
        EXPECT_EQ(got ? std::string(got) : "", c.sound ? std::string(c.sound) : "")
            << static_cast<int>(c.kind) << " " << c.code;
    }
    EXPECT_STREQ(moveSoundName(DashSound::Slide), "gmqz_sound14");
    EXPECT_STREQ(moveSoundName(DashSound::Bump), "gmqz_sound70");
    EXPECT_EQ(moveSoundName(DashSound::None), nullptr);
}

}  // namespace
}  // namespace dashmaze
