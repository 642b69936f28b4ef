// An action that plays an animation on its target sprite: frame k of each pass shows from
// k × delay seconds into the pass, and the last frame stays at the end.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/sprites/Animation.h"

namespace engine {

class Sprite;

// Lasts delay × frames × loops seconds. On a target that is not a sprite it only keeps
// time. When the animation asks for it, stopping (at the end or when removed) puts back
// the frame the sprite had at the start.
class Animate : public ActionInterval {
public:
    // Empty when there is no animation.
    static IntrusivePtr<Animate> create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }

    IntrusivePtr<Action> clone() const override;
    // The frames in backward order.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    IntrusivePtr<Animation> m_animation;
    Sprite* m_sprite = nullptr;
    IntrusivePtr<SpriteFrame> m_originalFrame;
    size_t m_shownIndex = 0;
    bool m_shownAny = false;
};

}  // namespace engine
