// Makes the reward popups the ones the home and the puzzle frame open: the daily reward, the
// turntable prize and the cup gift on the home; the challenge result and the rate popup on a
// puzzle; and the home's operations that those popups call back.
#pragma once

void registerRewardPopups();
