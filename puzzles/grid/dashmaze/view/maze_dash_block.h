// A dash-maze board tile (also the red blink overlay of the stuck display): an image widget that
// knows its cell and the direction a ball may not leave an exit portal in.
#pragma once

#include <string>

#include "engine/ui/image_view.h"

class MazeDashBlock : public eng::ui::ImageView {
  public:
    static MazeDashBlock* create(const std::string& image);
    ~MazeDashBlock() override;

    int cellIndex = 0;
    int blockedDirection = 0;
};
