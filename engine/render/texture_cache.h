// Textures by file name, loaded once. A file that cannot be read gives a placeholder texture and one
// log line per name.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace eng {

class TextureCache {
  public:
    static constexpr int kPlaceholderSize = 32;

    static TextureCache& instance();

    // Never null: a missing or unreadable image is a kPlaceholderSize square placeholder.
    Texture2D* addImage(const std::string& path);
    // A texture made in memory (a render texture's image) under a key of the caller's choosing.
    Texture2D* addTexture(const std::string& key, int width, int height);
    // The shared stand-in texture, made without a log line.
    Texture2D* placeholder();
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<Texture2D> placeholder_;
};

}  // namespace eng
