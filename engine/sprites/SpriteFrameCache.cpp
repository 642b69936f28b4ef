/*
 * Turns atlas frame lists into named sprite frames. Both loading routes parse the list, obtain one
 * texture and then store a frame per entry in the map that lookups read; they differ only in where
 * the text and the texture come from.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// The atlas image a frame list names, relative to the list's folder, or the list's own
// name with ".png".
std::string atlasImagePath(const std::string& plistPath, const std::string& textureFileName) {
    std::filesystem::path path(plistPath);
    // For "ui/icons.plist", an empty name gives "ui/icons.png" and "sheet.png" gives
    // "ui/sheet.png".
    if (textureFileName.empty()) return path.replace_extension(".png").string();
    return (path.parent_path() / textureFileName).string();
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Allocated once and never deleted, so the frames it holds are not released during static
    // destruction at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    std::string text = FileUtils::getInstance().getStringFromFile(plistPath);
    if (text.empty()) {
        log("SpriteFrameCache: cannot read frame list %s", plistPath.c_str());
        return false;
    }
    // Parsing comes before the image is requested, so a malformed list loads no texture.
    std::optional<FrameListReader::FrameList> list = FrameListReader::parse(text, plistPath);
    if (!list) return false;
    std::string imagePath = atlasImagePath(plistPath, list->textureFileName);
    Texture2D* texture = Director::getInstance().getTextureCache()->addImage(imagePath);
    if (!texture) {
        log("SpriteFrameCache: no atlas image %s for %s", imagePath.c_str(), plistPath.c_str());
        return false;
    }
    addFrames(*list, texture);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistText, Texture2D* texture,
                                                      const std::string& origin) {
    if (!texture) {
        log("SpriteFrameCache: frame list %s given without a texture", origin.c_str());
        return false;
    }
    std::optional<FrameListReader::FrameList> list = FrameListReader::parse(plistText, origin);
    if (!list) return false;
    addFrames(*list, texture);
    return true;
}

void SpriteFrameCache::addFrames(const FrameListReader::FrameList& list, Texture2D* texture) {
    // The frames share one texture, and when a list repeats a name the later entry wins.
    for (const FrameListReader::Frame& frame : list.frames)
        addSpriteFrame(SpriteFrame::createWithTexture(texture, frame.rect, frame.rotated, frame.offset, frame.sourceSize),
                       frame.name);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame leaves an existing entry of that name in place. The map takes its own
    // reference, which keeps the frame alive after the caller's temporary pointer is gone.
    if (frame) m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    // The pointer is borrowed from the map: a caller that keeps it past a removal or replacement
    // needs its own reference.
    return found == m_frames.end() ? nullptr : found->second.get();
}

}  // namespace engine
