// A named set of sprite frames loaded from atlas frame lists. There is one global set for
// lookups, and any number of private sets that their owners fill and query.
#pragma once

#include <map>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/sprites/FrameListReader.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
public:
    using FrameMap = std::map<std::string, IntrusivePtr<SpriteFrame>>;

    // The global set.
    static SpriteFrameCache& getInstance();

    // Loads the frame list at `plistPath` (through FileUtils). The atlas image is the
    // metadata's textureFileName, relative to the list's folder, or else the list's path
    // with its extension replaced by ".png"; it goes through the texture cache. False, with
    // a log line and no frames added, when the list or its image cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // Frames of an already-read list over an already-made texture (for decoded atlases);
    // `origin` names the file the text came from in the log line of a malformed list.
    bool addSpriteFramesWithFileContent(const std::string& plistText, Texture2D* texture,
                                        const std::string& origin = "(content)");
    // A frame of the same name is replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when absent; misses are normal for callers that try several sets.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Every frame by name, in name order.
    const FrameMap& getSpriteFrames() const { return m_frames; }

    void removeSpriteFrames() { m_frames.clear(); }
    void removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

private:
    void addFrames(const FrameListReader::FrameList& list, Texture2D* texture);

    FrameMap m_frames;
};

}  // namespace engine
