// The engine demo's one scene: atlas sprites in one batch, TrueType and bitmap-font labels
// with effects, progress timers, a parallax strip, a clipped scrolling menu whose items
// click, a fire emitter, and a shape to drag and pinch; Escape ends the demo.
#pragma once

#include <string>

#include "demo/DemoAssets.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/ParticleSystemQuad.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/UIScrollView.h"

namespace demo {

class DemoScene : public engine::Scene {
public:
    // `size` is the design area.
    static IntrusivePtr<DemoScene> create(const engine::Size& size, const DemoAssets& assets) {
        return make_intrusive<DemoScene>(size, assets);
    }
    using Scene::init;
    bool init(const engine::Size& size, const DemoAssets& assets);

    void update(float dt) override;

    engine::ui::ScrollView* getMenuView() const { return m_menuView.get(); }
    engine::Label* getStatusLabel() const { return m_status.get(); }
    engine::ParticleSystemQuad* getFire() const { return m_fire.get(); }
    const char* typeName() const override { return "DemoScene"; }

private:
    void addBackground();
    void addSpriteGrid();
    void addLabels();
    void addProgressTimers();
    void addParallaxStrip();
    void addScrollingMenu();
    void addFire();
    void addHero();
    void listenToInput();
    void setStatus(const std::string& text);

    engine::Size m_size;
    DemoAssets m_assets;
    float m_time = 0;
    engine::Node* m_grid = nullptr;
    IntrusivePtr<engine::Label> m_status, m_counter;
    IntrusivePtr<engine::ProgressTimer> m_radial, m_bar;
    IntrusivePtr<engine::ParallaxNode> m_parallax;
    IntrusivePtr<engine::ui::ScrollView> m_menuView;
    IntrusivePtr<engine::ParticleSystemQuad> m_fire;
    IntrusivePtr<engine::Sprite> m_hero;
    // Pinch: the fingers' distance and the hero's scale when the second finger went down.
    float m_pinchStartDistance = 0, m_pinchStartScale = 1;
};

}  // namespace demo
