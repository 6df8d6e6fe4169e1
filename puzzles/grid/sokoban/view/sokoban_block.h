// A tile of the box-pushing board: the player, a box, a goal or a wall, with its place.
#pragma once

#include "engine/ui/image_view.h"

class SokobanBlock : public eng::ui::ImageView {
  public:
    static SokobanBlock* create(const std::string& file);
    ~SokobanBlock() override;

    int blockIndex = -1;  // position in the layer's block list; -1 for the player
    int row = 0;
    int col = 0;
    int blockType = 0;  // 1 player, 2 box, 3 goal, 5 wall
    int goalCount = 0;
};
