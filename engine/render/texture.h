// An image known by its file name and pixel size. The headless build reads the size from the file's
// header and never decodes pixels; a real renderer attaches its own handle.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace eng {

class Texture2D : public Ref {
  public:
    Texture2D(std::string path, int width, int height, bool placeholder = false)
        : path_(std::move(path)), width_(width), height_(height), placeholder_(placeholder) {}

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // True for the stand-in of an image that could not be read.
    bool isPlaceholder() const { return placeholder_; }

    // Opaque slot for a GPU renderer's own texture.
    void* getBackendHandle() const { return backend_; }
    void setBackendHandle(void* handle) { backend_ = handle; }

  private:
    std::string path_;
    int width_;
    int height_;
    bool placeholder_;
    void* backend_ = nullptr;
};

}  // namespace eng
