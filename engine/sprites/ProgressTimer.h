// A node that shows part of a sprite by percentage: a bar growing from a midpoint, or a
// radial sweep around it. Its content size is the sprite's.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static IntrusivePtr<ProgressTimer> create(Sprite* sprite) { return make_intrusive<ProgressTimer>(sprite); }
    using Node::init;
    bool init(Sprite* sprite);

    // The picture shown; the content size becomes the sprite's.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Normalised point the bar grows from or the sweep turns around; clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // How much each axis of a bar follows the percentage (0 = always full, 1 = fully); 0..1.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Radial timers sweep counter-clockwise instead of clockwise; bars grow from the far side.
    void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
    bool isReverseDirection() const { return m_reverseDirection; }

    // For the renderer: the shown part of a bar, in normalised sprite coordinates.
    Rect getBarRect() const;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    // Queues the shown part of the sprite's picture: one quad for a bar, a fan of triangles
    // around the midpoint for a radial sweep, in the sprite's colour and blend.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    // For the renderer: the outline of the shown part of a radial sweep, in normalised
    // sprite coordinates, starting at the midpoint, then from twelve o'clock along the edge.
    std::vector<Vec2> getRadialOutline() const;
    const char* typeName() const override { return "ProgressTimer"; }

private:
    IntrusivePtr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverseDirection = false;
};

}  // namespace engine
