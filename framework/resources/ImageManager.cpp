/*
 * Loads atlases into a stack of groups and answers frame lookups across them. A frame list is read
 * into a scratch cache, its frames are filed in the target group under prefixed keys, and the
 * scratch cache is emptied for the next list. Lists that give no frames are remembered, so that
 * their keys answer a shared blank frame. Creation also installs the shared picture lookup, which
 * sprite() itself goes through.
 */
#include "framework/resources/ImageManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/loader/DataPath.h"
#include "framework/resources/CryptoResourceReader.h"
#include "framework/resources/ImageLookup.h"

namespace {

const std::string kFrameListExtension = ".plist";
// Where the reader finds the enciphered copies, for naming them in log lines.
const std::string kEncipheredFolder = "generated/";

// The picture beside a frame list: its ".png", or its ".jpg" when there is no ".png".
std::string atlasPicture(const std::string& plistPath) {
    // The last six characters are cut without a look at them, so the path is expected to end in
    // the extension. The ".jpg" name is returned unchecked.
    std::string base = plistPath;
    if (base.size() >= kFrameListExtension.size()) base.resize(base.size() - kFrameListExtension.size());
    const std::string png = base + ".png";
    return engine::FileUtils::getInstance().isFileExist(png) ? png : base + ".jpg";
}

}  // namespace

void ImageManager::onCreate() {
    // The bottom group must exist before any load, since loading takes the front or back of the
    // stack.
    push();
    // Descriptions find pictures through the shared lookup, so they see the atlases of every group.
    setImageFrameLookup([this](const std::string& name) { return spriteFrame(name); });
}

// The installed lookup captures this object, so it has to go first.
ImageManager::~ImageManager() { setImageFrameLookup(nullptr); }

void ImageManager::push() { m_groups.emplace_back(); }

void ImageManager::pop() {
    if (m_groups.size() <= 1) {
        engine::log("ImageManager: the bottom group of atlases is never dropped");
        return;
    }
    // Dropping the group releases its references to frames and textures; only then can the texture
    // cache see which ones are unused.
    m_groups.pop_back();
    engine::Director::getInstance().getTextureCache()->removeUnusedTextures();
}

void ImageManager::load_plist(const std::string& path, const std::string& name) { loadInto(m_groups.back(), path, name); }

void ImageManager::loadShared(const std::string& path, const std::string& name) { loadInto(m_groups.front(), path, name); }

std::vector<ImageManager::Atlas> ImageManager::atlasesOf(const pugi::xml_node& resources) {
    std::vector<Atlas> atlases;
    // A missing "atlases" element gives an empty node with no children, hence an empty list.
    // Comments between the entries are skipped.
    for (const pugi::xml_node& atlas : resources.child("atlases").children()) {
        if (atlas.type() == pugi::node_element)
            atlases.emplace_back(atlas.attribute("path").as_string(), atlas.attribute("name").as_string());
    }
    return atlases;
}

void ImageManager::loadInto(Resources& group, const std::string& path, const std::string& name) {
    const std::string& key = name.empty() ? path : name;
    if (group.loaded.count(key) != 0 || !isSafeDataPath(path)) return;
    // Recorded before the read, so a list that fails is not tried again under this key in this
    // group.
    group.loaded[key] = path;
    const uint64_t generation = engine::FileUtils::getInstance().getGeneration();
    // A new generation means the engine's files may have changed, so lists that failed earlier get
    // another chance.
    if (generation != m_unreadableGeneration) {
        m_unreadableLists.clear();
        m_unreadableGeneration = generation;
    }
    // For a list known to be unreadable the scratch cache stays empty, and the branch below marks
    // the key in this group too.
    if (m_unreadableLists.count(path) == 0) readFrameList(path);
    const engine::SpriteFrameCache::FrameMap& frames = m_loadingCache.getSpriteFrames();
    if (frames.empty()) {
        m_unreadableLists.insert(path);
        group.unreadable.insert(key);
        return;
    }
    for (const auto& [frameName, frame] : frames) group.frames[key + "::" + frameName] = frame;
    // One texture stands for the whole list, taken from its first frame.
    if (!frames.empty()) group.textures[path] = frames.begin()->second->getTexture();
    // The loading cache must not keep the atlas alive after its group is dropped.
    m_loadingCache.removeSpriteFrames();
}

void ImageManager::readFrameList(const std::string& path) {
    CryptoResourceReader* reader = cryptoResourceReader();
    // No reader and no enciphered copy both give empty text and lead to the plain file, so the
    // other branch can rely on a reader.
    const std::string text = reader ? reader->plistData(path) : "";
    if (text.empty()) {
        m_loadingCache.addSpriteFramesWithFile(path);
    } else {
        m_loadingCache.addSpriteFramesWithFileContent(text, reader->texture(atlasPicture(path)), kEncipheredFolder + path);
    }
}

engine::SpriteFrame* ImageManager::spriteFrame(const std::string& key) const {
    for (const Resources& group : m_groups) {
        auto it = group.frames.find(key);
        if (it != group.frames.end()) return it->second.get();
    }
    // Asked only after every group was searched, so a real frame in one group wins over a failed
    // load of the same atlas in another.
    return isOfUnreadableAtlas(key) ? blankFrame() : nullptr;
}

bool ImageManager::isOfUnreadableAtlas(const std::string& key) const {
    // The atlas key ends at the first "::", so "map1::tower.png" asks about "map1"; a name without
    // it belongs to no atlas.
    const size_t separator = key.find("::");
    if (separator == std::string::npos) return false;
    const std::string atlas = key.substr(0, separator);
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [&atlas](const Resources& group) { return group.unreadable.count(atlas) != 0; });
}

engine::SpriteFrame* ImageManager::blankFrame() const {
    // Made on first need and then shared. If the one-pixel texture cannot be made, nothing is kept
    // and the next call tries again.
    if (!m_blankFrame) {
        auto texture = make_intrusive<engine::Texture2D>();
        if (!texture->initWithPixels(std::vector<uint8_t>(4, 0), 1, 1, true)) return nullptr;
        m_blankFrame = engine::SpriteFrame::createWithTexture(texture.get());
    }
    return m_blankFrame.get();
}

// A name enters the set of missing ones only when no sprite came back, because the insertion is
// the second half of the condition.
IntrusivePtr<engine::Sprite> ImageManager::sprite(const std::string& name) const {
    // The shared lookup asks this manager first (see onCreate), then the engine's frames and files.
    IntrusivePtr<engine::Sprite> result = createImageSprite(name);
    // Pictures are asked for again every frame: each missing one is named once a run.
    if (!result && m_toldMissing.insert(name).second) engine::log("Sprite with resource [%s] not created.", name.c_str());
    return result;
}

engine::Texture2D* ImageManager::textureForPLIST(const std::string& path) const {
    // Only the bottom group is searched, so an atlas loaded into a higher group is not found here.
    const auto& textures = m_groups.front().textures;
    auto it = textures.find(path);
    if (it != textures.end()) return it->second.get();
    engine::log("texture for plist[%s] not found", path.c_str());
    return nullptr;
}
