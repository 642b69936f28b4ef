/*
 * Loads each picture once and hands out the same texture afterwards. Given a path, addImage()
 * resolves it and looks it up before decoding the file, then stores the texture under the full
 * path. The map holds a reference to its textures, so a returned raw pointer needs its entry, or
 * another owner, to stay valid.
 */
#include "engine/render/TextureCache.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace engine {

TextureCache* Director::getTextureCache() const {
    // Never destroyed, like the director: sprites released at exit still find it.
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        // The insert succeeds only for a new path, so an image missing on every frame is logged
        // once.
        if (m_toldMissing.insert(path).second) log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(fullPath)) return cached;
    IntrusivePtr<Image> image = Image::create();
    if (!image->initWithImageFile(fullPath)) return nullptr;
    return addImage(image, fullPath);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    IntrusivePtr<Texture2D> texture = make_intrusive<Texture2D>();
    if (!texture->initWithImage(image)) {
        log("TextureCache: no texture for %s", key.c_str());
        return nullptr;
    }
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = m_textures.find(key);
    // Files are stored under full paths, so a short name that misses is resolved and tried again.
    if (found == m_textures.end()) found = m_textures.find(FileUtils::getInstance().fullPathForFilename(key));
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(const Texture2D* texture) {
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture2D* texture = getTextureForKey(key)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    // A count of one is the cache's own reference: nobody else holds the texture.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
