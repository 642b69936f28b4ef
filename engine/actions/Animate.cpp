/*
 * Turns the progress t into a frame index and sets that frame on the sprite when the index
 * changes. startWithTarget remembers the sprite and its frame, update has an effect only between
 * that call and stop, and stop puts the old frame back if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sprites/Sprite.h"

namespace engine {

namespace {

// Progress that lands within rounding of a frame boundary counts as reaching it, so a frame
// due at k × delay shows at k × delay even when the float sum falls just short.
constexpr float BOUNDARY_TOLERANCE = 1e-4f;

}  // namespace

IntrusivePtr<Animate> Animate::create(Animation* animation) { return make_intrusive<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("Animate: no animation given");
        return false;
    }
    m_animation = animation;
    return initWithDuration(animation->getDuration() * float(animation->getLoops()));
}

IntrusivePtr<Action> Animate::clone() const { return finishClone(create(m_animation->clone())); }

IntrusivePtr<Action> Animate::reverse() const {
    // Works on a clone, so the animation this action plays keeps its frame order.
    IntrusivePtr<Animation> backward = m_animation->clone();
    Animation::Frames frames(backward->getFrames().rbegin(), backward->getFrames().rend());
    backward->init(std::move(frames), backward->getDelayPerUnit(), backward->getLoops());
    return finishClone(create(backward));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = m_sprite ? m_sprite->getSpriteFrame() : nullptr;
    m_shownAny = false;
}

void Animate::stop() {
    // Has to run before m_sprite and m_originalFrame are cleared.
    if (m_sprite && m_animation->getRestoreOriginalFrame()) m_sprite->setSpriteFrame(m_originalFrame);
    m_sprite = nullptr;
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const Animation::Frames& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) return;
    const size_t count = frames.size();
    size_t index = count - 1;
    // With 4 frames and 2 loops, t = 0.625 gives 5 units and so frame 1; t = 1 would give 8 and
    // wrap to frame 0, so it keeps the last index instead.
    if (t < 1) {
        const float units = t * float(m_animation->getLoops()) * float(count);
        index = static_cast<size_t>(std::floor(units + BOUNDARY_TOLERANCE)) % count;
    }
    // m_shownAny lets the first update through, as m_shownIndex may already equal its index.
    if (m_shownAny && index == m_shownIndex) return;
    m_shownAny = true;
    m_shownIndex = index;
    m_sprite->setSpriteFrame(frames[index]);
}

}  // namespace engine
