// The icon at the screen edge nearest to where the next wave enters: it counts down to the wave's start and calls the wave early when tapped.
#pragma once

#include <functional>

#include "battle/BattleEnums.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "framework/widgets/mlMenuItem.h"

class WaveIcon : public engine::Menu {
public:
    // Told the icon, the seconds since it was made and the countdown's length.
    using Callback = std::function<void(WaveIcon* icon, float elapsed, float delay)>;

    // Distance the icon keeps from the left and right, and from the bottom and top edges.
    static constexpr float kMarginX = 150;
    static constexpr float kMarginY = 200;

    // The unit layer is the wave's; the icon does not use it. Empty when a picture is missing.
    static IntrusivePtr<WaveIcon> create(const engine::Vec2& routePoint, float delay, float cooldown,
                                         const Callback& callback, UnitLayer layer = kUnitLayerEarth);
    using engine::Menu::init;
    bool init(const engine::Vec2& routePoint, float delay, float cooldown, const Callback& callback, UnitLayer layer);

    // Follows the route point to the screen edge, every frame.
    void update(float dt) override;
    // One battle step of the countdown: visible once more than the threshold has passed, the ring
    // filling over the delay and the callback once it has passed. The battle layer runs it on the
    // battle's clock, so the countdown lasts the same steps at every battle speed.
    void step(float dt);
    // After a cleared wave the icon shows at once.
    void setActive(bool active);
    void on_click(engine::Ref* sender);

    float getElapsed() const { return m_elapsed; }
    mlMenuItem* getIconItem() const { return m_icon.get(); }
    engine::Node* getArrowHolder() const { return m_arrowHolder.get(); }
    engine::ProgressTimer* getRing() const { return m_ring.get(); }
    const char* typeName() const override { return "WaveIcon"; }

private:
    bool buildPictures();
    void startAnimations();
    void notify();
    // The route point on screen: through the battle's "mainlayer" when an ancestor holds one.
    engine::Vec2 screenPoint() const;

    Callback m_callback;
    engine::Vec2 m_routePoint;
    float m_elapsed = 0;
    float m_threshold = 0;
    float m_delay = 0;
    // The step the icon appears in only starts its count.
    bool m_counting = false;
    bool m_countedDown = false;
    IntrusivePtr<mlMenuItem> m_icon;
    IntrusivePtr<engine::Node> m_arrowHolder;
    IntrusivePtr<engine::Sprite> m_arrow;
    IntrusivePtr<engine::ProgressTimer> m_ring;
};
