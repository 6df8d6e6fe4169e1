// An off-screen target: what is visited between begin() and end() draws into it, and saveToFile()
// writes it as an image in the writable folder. The headless build records the commands and saves
// a solid image of the clear colour at the right size.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/node.h"
#include "engine/render/recording_renderer.h"

namespace eng {

class RenderTexture : public Node {
  public:
    enum class Format { PNG, JPG };
    using SavedCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;
    // Draws the recorded commands (design units as pixels, origin bottom-left) over the clear colour
    // and encodes the file; nothing when it cannot. A drawing back end installs one; without it the
    // saved image is the solid clear colour.
    using Encoder =
        std::function<std::optional<std::string>(const std::vector<DrawCommand>& commands, int width,
                                                 int height, Color4B clear, Format format, bool withAlpha)>;
    // Returns the previous one; an empty function restores the solid image.
    static Encoder setEncoder(Encoder encoder);

    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    // Until end(), the director's renderer is this texture's, so any visit draws here.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();
    // Draws a node with its world transform into the texture (between begin and end).
    void visitNode(Node* node);
    const std::vector<DrawCommand>& getRecordedCommands() const { return recorder_.commands(); }

    // Writes the image now under writablePath() + fileName (JPG has no alpha) and calls back on the
    // next frame with the full path. False, with a log line and no callback, if it cannot write.
    bool saveToFile(const std::string& fileName, Format format = Format::PNG, bool isRGBA = true,
                    SavedCallback callback = nullptr);

  private:
    RenderTexture(int width, int height);

    int width_;
    int height_;
    Color4B clearColor_{0, 0, 0, 0};
    RecordingRenderer recorder_;
    Renderer* previous_ = nullptr;
    bool active_ = false;
};

}  // namespace eng
