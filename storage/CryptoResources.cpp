/*
 * Reads a resource from its copy under the generated folder and decodes it in memory. Frame lists
 * go back to the caller as text, while images become textures held in the director's texture
 * cache.
 */
#include "storage/CryptoResources.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/loader/DocumentFile.h"

namespace {

const std::string kGeneratedFolder = "generated/";

// The payload of the enciphered copy; empty when there is none.
std::string generatedBytes(const std::string& path) {
    const std::vector<uint8_t> stored = engine::FileUtils::getInstance().getDataFromFile(kGeneratedFolder + path);
    return decode(std::string(stored.begin(), stored.end()));
}

}  // namespace

engine::Texture2D* loadTextureFromCryptoFile(const std::string& path) {
    engine::TextureCache& cache = *engine::Director::getInstance().getTextureCache();
    // The cache is asked first, so a texture it already holds costs no file read and no decoding.
    if (engine::Texture2D* cached = cache.getTextureForKey(path)) return cached;
    const std::string bytes = generatedBytes(path);
    if (!bytes.empty()) {
        IntrusivePtr<engine::Image> image = engine::Image::create();
        if (image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
            // Stored under the plain path, the same key the look-up above uses, so the next call
            // finds it.
            return cache.addImage(image.get(), path);
        }
    }
    return cache.addImage(path);
}

std::string loadPlistDataFromCryptoFile(const std::string& path) { return generatedBytes(path); }
