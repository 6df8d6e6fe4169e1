// A sliding block's sprite (also a hint ghost): a nine-slice image stretched over the block's cells,
// anchored on the centre of its first cell. The fields mirror the model's block; a ghost keeps its
// step's direction in `axis`.
#pragma once

#include <string>

#include "engine/ui/image_view.h"

class xjqz_h_r_block : public eng::ui::ImageView {
  public:
    // From a frame of the game's sheet, stretched over `length` cells along `axis`.
    static xjqz_h_r_block* create(const std::string& frame, int axis, int length);
    ~xjqz_h_r_block() override;

    int id = 0;
    int row = 0;
    int column = 0;
    int kind = 0;
    int axis = 0;
    int length = 0;
};
