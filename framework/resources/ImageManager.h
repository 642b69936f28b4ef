// The store of atlas frames every sprite of the game is made from, kept in a stack of groups so a battle's atlases go with it.
#pragma once

#include <deque>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/IntrusivePtr.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "framework/core/Singlton.h"

class ImageManager : public Singlton<ImageManager> {
public:
    // The atlases loaded between one push() and its pop().
    struct Resources {
        // By atlas key, "::" and the frame's name in the atlas ("map1::tower.png").
        std::map<std::string, IntrusivePtr<engine::SpriteFrame>> frames;
        // By frame-list path: the atlas texture.
        std::map<std::string, IntrusivePtr<engine::Texture2D>> textures;
        // By atlas key: the frame-list path it was loaded from.
        std::map<std::string, std::string> loaded;
        // Atlas keys whose frame list gave no frames.
        std::set<std::string> unreadable;
    };

    ~ImageManager() override;

    void push();
    // Drops the top group and frees the textures nothing uses any more; the bottom group stays.
    void pop();
    size_t groupCount() const { return m_groups.size(); }

    // Loads the atlas of frame list `path` into the top group under the key `name` (`path` when empty).
    // A key the top group has already is not loaded again. A list that is missing or damaged is
    // named in one log line, once a run, and is not read again.
    void load_plist(const std::string& path, const std::string& name = "");
    // The same into the bottom group, which no battle drops: for the atlases a screen uses
    // however it was reached (a battle started from the command line leaves to a map whose
    // atlases no title loaded). A key the bottom group has already is not loaded again.
    void loadShared(const std::string& path, const std::string& name = "");

    using Atlas = std::pair<std::string, std::string>;  // frame-list path, atlas name
    // The atlases a screen's description lists in its "resources" element, under "atlases":
    // one child a frame list, its "path" and "name".
    static std::vector<Atlas> atlasesOf(const pugi::xml_node& resources);

    // The frame of an atlas key, the lowest group first; null when no group has it. Keys of an
    // atlas whose list gave no frames answer a blank frame: its pictures show nothing, instead
    // of every sprite, animation and action made of them failing with a line of its own.
    engine::SpriteFrame* spriteFrame(const std::string& key) const;
    // A sprite of the atlas frame of that key, else of the engine's frame of that name, else of the
    // image file `name`; null when none exists, with one log line the first time.
    IntrusivePtr<engine::Sprite> sprite(const std::string& name) const;
    // The atlas texture of a frame list loaded into the bottom group; null with one log line otherwise.
    engine::Texture2D* textureForPLIST(const std::string& path) const;

protected:
    void onCreate() override;

private:
    void loadInto(Resources& group, const std::string& path, const std::string& name);
    // Fills the loading cache from the list's enciphered copy when there is one, else from the plain file.
    void readFrameList(const std::string& path);
    bool isOfUnreadableAtlas(const std::string& key) const;
    engine::SpriteFrame* blankFrame() const;

    std::deque<Resources> m_groups;
    // Frames of the list being loaded, before they are filed under their atlas key.
    engine::SpriteFrameCache m_loadingCache;
    // Frame lists that gave no frames, while the engine's files stay the same (its generation).
    std::set<std::string> m_unreadableLists;
    uint64_t m_unreadableGeneration = 0;
    mutable IntrusivePtr<engine::SpriteFrame> m_blankFrame;
    // Names sprite() could not make, already logged.
    mutable std::set<std::string> m_toldMissing;
};
