// A node of the one-stroke board: the image widget of the node's dot, with its place and number.
#pragma once

#include <vector>

#include "engine/ui/image_view.h"

class xjqz_one_line_block : public eng::ui::ImageView {
  public:
    static xjqz_one_line_block* create(const std::string& frame);
    ~xjqz_one_line_block() override;

    int cellIndex = 0;
    int number = 0;
};
