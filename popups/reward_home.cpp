/*
 * Holds the one shared set of home-screen hooks, created at the first call.
 */
#include "popups/reward_home.h"

RewardHome& RewardHome::current() {
    static RewardHome home;
    return home;
}
