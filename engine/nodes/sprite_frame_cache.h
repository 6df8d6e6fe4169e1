// Sprite frames by name, filled from sprite-sheet .plist files and emptied by sheet.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/nodes/sprite_frame.h"

namespace eng {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    // Loads every frame of a sheet (formats 0 to 3 of the usual packer output). The texture is the
    // metadata's file name beside the plist, else the plist's name with ".png". A missing or bad sheet
    // logs one line and adds nothing; a bad frame entry is skipped with a log line. Returns the
    // number of frames added; loading a loaded sheet again adds nothing.
    int addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named by the caller.
    int addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Removes the frames the sheet added (a frame another sheet replaced since stays).
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // nullptr when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // A placeholder frame (and one log line per name) when unknown.
    SpriteFrame* getSpriteFrameOrPlaceholder(const std::string& name);
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    int load(const std::string& plist, const std::string* textureFile);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    struct Sheet {
        std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> frames;
    };
    std::map<std::string, Sheet> sheets_;
};

}  // namespace eng
