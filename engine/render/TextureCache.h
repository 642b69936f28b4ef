// The one store of loaded textures, keyed by the full path of their file (or by the key
// the caller chose), so each picture is decoded once.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/IntrusivePtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
public:
    // The texture of the file, decoded now on first use. Null when the file is missing or
    // damaged, with one log line (a missing file is named once a run: pictures are asked for
    // again every frame). The pointer stays valid while the cache or anyone else
    // holds the texture.
    Texture2D* addImage(const std::string& path);
    // The texture made from `image`, stored under `key`; an existing entry for the key wins.
    Texture2D* addImage(const Image* image, const std::string& key);
    // By the key as given, else by the full path the key resolves to; null when absent.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(const Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    // Also forgets which missing files it has named.
    void removeAllTextures() {
        m_textures.clear();
        m_toldMissing.clear();
    }
    size_t getTextureCount() const { return m_textures.size(); }

private:
    std::unordered_map<std::string, IntrusivePtr<Texture2D>> m_textures;
    std::unordered_set<std::string> m_toldMissing;
};

}  // namespace engine
