// Opacity changes of a node: FadeTo reaches an opacity, FadeIn goes to 255, FadeOut to 0.
#pragma once

#include <cstdint>

#include "engine/actions/PropertyAction.h"

namespace engine {

// Takes the target's opacity from its value at the start to `opacity` (0..255).
class FadeTo : public PropertyTo<PropertyAction<float>> {
public:
    static IntrusivePtr<FadeTo> create(float duration, int opacity) { return make_intrusive<FadeTo>(duration, opacity); }
    // Opacities outside 0..255 are clamped.
    bool init(float duration, int opacity);

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, int(m_end))); }

protected:
    float read(const Node& target) const override;
    // Rounded to the nearest whole opacity.
    void write(Node& target, const float& opacity) const override;
};

// Fades the target up to full opacity.
class FadeIn : public FadeTo {
public:
    static IntrusivePtr<FadeIn> create(float duration) { return make_intrusive<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 255); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration)); }
    IntrusivePtr<Action> reverse() const override;
};

// Fades the target out to transparent.
class FadeOut : public FadeTo {
public:
    static IntrusivePtr<FadeOut> create(float duration) { return make_intrusive<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration)); }
    IntrusivePtr<Action> reverse() const override { return FadeIn::create(m_duration); }
};

}  // namespace engine
