// A spot of the map where the player may build a tower, with the picture and events of the
// shared tower-place template.
#pragma once

#include "battle/TowerPlaseDef.h"
#include "engine/sprites/Sprite.h"
#include "framework/nodes/NodeExt.h"

class TowerPlace : public engine::Sprite, public NodeExt {
public:
    // The description every place loads: picture, children and the events "selected" and
    // "unselected".
    static constexpr const char* kTemplatePath = "ini/gamescene/towerplace.xml";
    // Taps this far to the side count; vertical distances count 1.5 times.
    static constexpr float kTapRadius = 100.0f;

    static IntrusivePtr<TowerPlace> create(const TowerPlaseDef& def) { return make_intrusive<TowerPlace>(def); }
    using engine::Sprite::init;
    // Without its template (missing file) the place still exists, with no picture and no events.
    bool init(const TowerPlaseDef& def);
    const char* typeName() const override { return "TowerPlace"; }

    // The factor by which a tower built here multiplies its attack radius.
    virtual float getRateRadius() const { return m_rateRadius; }
    virtual void setRateRadius(float rate) { m_rateRadius = rate; }
    virtual unsigned getCost() const { return m_cost; }
    virtual void setCost(unsigned cost) { m_cost = cost; }
    // Only an active place opens the build menu.
    virtual bool getActive() const { return m_active; }
    // Marks the place active whatever the flag: places are activated, never switched off.
    virtual void setActive(bool /*flag*/) { m_active = true; }

    // Whether a tap at `point` (the place's parent space) is on this visible place; the
    // distance to the place is written in every case.
    bool checkClick(const engine::Vec2& point, float& distance) const;
    // The battle layer marks and unmarks the place.
    void selected() { runEvent("selected"); }
    void unselected() { runEvent("unselected"); }

private:
    float m_rateRadius = 1.0f;
    unsigned m_cost = 0;
    bool m_active = false;
};
