// Draws one list item into a canvas of its own size.
#pragma once

#include "tools/artgen/lib/art_list.h"
#include "tools/artgen/lib/canvas.h"
#include "tools/artgen/lib/text.h"

namespace artgen {

// Throws ListError at the item's line when its text cannot be drawn.
Canvas drawItem(const Item& item, const Fonts& fonts);

}  // namespace artgen
