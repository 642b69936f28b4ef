#include "battle_ui/RangeCircle.h"

#include "battle_ui/BattleMenuHost.h"
#include "engine/sprites/Sprite.h"
#include "framework/resources/ImageManager.h"

namespace {

// The vertical radius is the horizontal one divided by this.
constexpr float kSlant = 1.5f;

}  // namespace

engine::Sprite* radiusCircle() {
    // Never destroyed: the sprite must not outlive the director at process exit.
    static IntrusivePtr<engine::Sprite>& circle = *new IntrusivePtr<engine::Sprite>();
    if (!circle) circle = ImageManager::shared().sprite("game::circle.png");
    return circle.get();
}

void showRadius(const engine::Vec2& position, float radius) {
    engine::Sprite* circle = radiusCircle();
    if (!circle) return;
    const engine::Size& size = circle->getContentSize();
    if (size.width > 0 && size.height > 0) {
        circle->setScaleX(radius / (size.width / 2));
        circle->setScaleY(radius / (size.height / 2) / kSlant);
    }
    circle->setPosition(position);
    // Kept alive while it changes parents.
    IntrusivePtr<engine::Sprite> keep(circle);
    if (circle->getParent()) circle->removeFromParent();
    BattleMenuHost::shared().addObject(circle, 0);
}

void hideRadius() {
    engine::Sprite* circle = radiusCircle();
    if (circle && circle->getParent()) BattleMenuHost::shared().removeObject(circle);
}

bool radiusTowerIsHiden() {
    engine::Sprite* circle = radiusCircle();
    return !circle || !circle->getParent();
}
