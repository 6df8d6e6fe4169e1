// Registers the scene builders of game 100's classic and bridge boards with the scene registry.
#pragma once

void registerConnectScenes();
