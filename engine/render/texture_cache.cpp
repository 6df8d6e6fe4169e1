/*
 * Keeps one texture per name, so repeated requests for an image share a single object and a single
 * header read. addImage looks in the map first, then reads the size from the file's bytes, and
 * falls back to a placeholder that is stored like any other entry. The map holds a counted
 * reference to each texture while callers get raw pointers, so a caller that keeps a texture past
 * a removal needs its own reference.
 */
#include "engine/render/texture_cache.h"

#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/image_header.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache* cache = [] {
        // Never deleted, so the cache stays usable during static destruction; a director reset
        // empties it through the hook instead.
        auto* c = new TextureCache();
        Director::addResetHook([c] { c->removeAllTextures(); });
        return c;
    }();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    std::optional<Size> size;
    if (!path.empty()) {
        if (auto bytes = fileUtils().readBytes(path)) size = readImageSize(*bytes);
    }
    RefPtr<Texture2D> tex;
    if (size) {
        tex = adopt(new Texture2D(path, static_cast<int>(size->width), static_cast<int>(size->height)));
    } else {
        // The log key is separate from the map, so a name whose placeholder was removed and asked
        // for again does not log twice.
        if (logOnceKey("texture:" + path))
            logMissingAsset("TextureCache: cannot read image '", path, "', drawing a placeholder");
        tex = adopt(new Texture2D(path, kPlaceholderSize, kPlaceholderSize, true));
    }
    // Taken before the move, which leaves tex empty.
    Texture2D* raw = tex.get();
    textures_[path] = std::move(tex);
    return raw;
}

Texture2D* TextureCache::addTexture(const std::string& key, int width, int height) {
    RefPtr<Texture2D> tex = adopt(new Texture2D(key, width, height));
    Texture2D* raw = tex.get();
    // An existing entry under the same key is replaced, and the cache's reference to the old
    // texture is released.
    textures_[key] = std::move(tex);
    return raw;
}

Texture2D* TextureCache::placeholder() {
    if (!placeholder_) placeholder_ = adopt(new Texture2D("", kPlaceholderSize, kPlaceholderSize, true));
    return placeholder_.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. The shared placeholder_ lives outside the map and
    // is not touched here.
    std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    placeholder_.reset();
}

}  // namespace eng
