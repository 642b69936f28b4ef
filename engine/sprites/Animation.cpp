/*
 * Builds and copies the list of sprite frames an animation plays, keeping null frames out of it.
 * Both ways of adding a frame end in the same null-checked append.
 */
#include "engine/sprites/Animation.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

IntrusivePtr<Animation> Animation::createWithSpriteFrames(Frames frames, float delayPerUnit, unsigned loops) {
    return make_intrusive<Animation>(std::move(frames), delayPerUnit, loops);
}

bool Animation::init(Frames frames, float delayPerUnit, unsigned loops) {
    // Null frames go before the list is stored, so getDuration() counts only real ones.
    std::erase_if(frames, [](const IntrusivePtr<SpriteFrame>& frame) { return !frame; });
    m_frames = std::move(frames);
    m_delayPerUnit = delayPerUnit;
    setLoops(loops);
    return true;
}

IntrusivePtr<Animation> Animation::clone() const {
    IntrusivePtr<Animation> copy = createWithSpriteFrames(m_frames, m_delayPerUnit, m_loops);
    // The factory does not take this flag, so it has to be copied separately.
    copy->setRestoreOriginalFrame(m_restoreOriginalFrame);
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) m_frames.emplace_back(frame);
}

// A failed load returns before the list is touched.
bool Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = Director::getInstance().getTextureCache()->addImage(file);
    if (!texture) return false;
    addSpriteFrame(SpriteFrame::createWithTexture(texture));
    return true;
}

}  // namespace engine
