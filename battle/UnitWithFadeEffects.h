// The creep a wave releases: a unit that flashes the colour of the fire, ice or electro damage it is taking.
#pragma once

#include "battle/Unit.h"
#include "engine/core/Color.h"

class UnitWithFadeEffects : public Unit {
public:
    static IntrusivePtr<UnitWithFadeEffects> create(const std::string& path, const std::string& file) {
        return make_intrusive<UnitWithFadeEffects>(path, file);
    }
    using Unit::init;
    bool init(const std::string& path, const std::string& file);
    const char* typeName() const override { return "UnitWithFadeEffects"; }

    // color_fire, color_ice, color_electro: hexadecimal RGB tints.
    bool setProperty(const std::string& name, const std::string& value) override;
    using Unit::setProperty;
    // The unit step, then the tint of the element damage shown.
    void update(float dt) override;

    const engine::Color3B& getTint(UnitEffects::Element element) const { return m_tints[element]; }
    // The element whose tint is shown, or -1.
    int getShownTint() const;

private:
    static constexpr int kElements = 3;
    bool anyActive() const;
    bool isActive(int element) const;
    // The active element after `from` in turn order, or -1 when none is active.
    int nextActive(int from) const;
    void pulse(int element, float dt);
    void showUntinted();

    engine::Color3B m_tints[kElements] = {{0xFF, 0, 0}, {0, 0xFF, 0xFF}, {0xFF, 0xFF, 0}};
    float m_phases[kElements] = {0, 0, 0};
    bool m_shown[kElements] = {false, false, false};
};
