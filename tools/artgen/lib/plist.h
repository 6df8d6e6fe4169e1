// Sheet descriptions in the XML property-list layout of common sprite-sheet packers (format 2).
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/lib/packer.h"

namespace artgen {

struct PlistFrame {
    std::string name;
    Rect rect;
};

std::string writePlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int width,
                       int height);

}  // namespace artgen
