// A flip-book: sprite frames shown one after another, each for the same delay, a number
// of times over.
#pragma once

#include <string>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    using Frames = std::vector<IntrusivePtr<SpriteFrame>>;

    static IntrusivePtr<Animation> create() { return make_intrusive<Animation>(); }
    static IntrusivePtr<Animation> createWithSpriteFrames(Frames frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(Frames frames, float delayPerUnit, unsigned loops);
    // A copy with its own frame list (the frames themselves are shared, they do not change).
    IntrusivePtr<Animation> clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    // Adds a frame covering the whole picture of the file; false (logged) when it cannot be read.
    bool addSpriteFrameWithFile(const std::string& file);
    const Frames& getFrames() const { return m_frames; }

    // Seconds each frame shows.
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    // Times the frames are played; at least 1.
    void setLoops(unsigned loops) { m_loops = loops > 0 ? loops : 1; }
    unsigned getLoops() const { return m_loops; }
    // One pass over the frames, in seconds.
    float getDuration() const { return m_delayPerUnit * float(m_frames.size()); }

    // Whether an Animate puts back the sprite's frame from before it started when it stops
    // (finished or removed). Off by default: the last frame stays.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    Frames m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
