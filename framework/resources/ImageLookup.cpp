/*
 * Resolves a picture name through a replaceable lookup, then the engine's frame cache, then an
 * image file.
 */
#include "framework/resources/ImageLookup.h"

#include "engine/sprites/SpriteFrameCache.h"
#include "framework/loader/DataPath.h"

namespace {

ImageFrameLookup& installed() {
    // Built on first use, so it is ready however early a caller installs a lookup.
    static ImageFrameLookup lookup;
    return lookup;
}

}  // namespace

void setImageFrameLookup(ImageFrameLookup lookup) { installed() = std::move(lookup); }

engine::SpriteFrame* findImageFrame(const std::string& name) {
    if (installed()) {
        if (engine::SpriteFrame* frame = installed()(name)) return frame;
    }
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

IntrusivePtr<engine::Sprite> createImageSprite(const std::string& name) {
    if (engine::SpriteFrame* frame = findImageFrame(name)) return engine::Sprite::createWithSpriteFrame(frame);
    // Only a name about to be opened as a file needs this check.
    if (!isSafeDataPath(name)) return nullptr;
    return engine::Sprite::create(name);
}
