// A cell of the water-pipe board: the tile image with the piece's layer pictures on it.
#pragma once

#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/ui/image_view.h"

class PlumberBlock : public eng::ui::ImageView {
  public:
    static PlumberBlock* create(const std::string& frame);
    ~PlumberBlock() override;

    int row = 0;
    int column = 0;
    int kind = 0;
    int piece = -1;  // index in the board's piece list; -1 for an empty cell
    std::vector<eng::Sprite*> layers;
    eng::Sprite* hintMarker = nullptr;  // targets only
};
