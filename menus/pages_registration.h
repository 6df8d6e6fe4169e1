// Makes the shop, settings and statistics pages the ones the home's tabs, the coin widgets, the
// difficulty screen, the unlock popup and the puzzle frame open.
#pragma once

void registerHomePages();
