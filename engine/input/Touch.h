// One finger on the screen, the same object from began to ended. Locations are in design
// points with the origin at the bottom-left.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    static IntrusivePtr<Touch> create(int id, const Vec2& location) { return make_intrusive<Touch>(id, location); }
    Touch() = default;
    explicit Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}
    bool init(int id, const Vec2& location) {
        m_id = id;
        m_start = m_previous = m_location = location;
        return true;
    }

    int getID() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }

    // Moves the finger: the old location becomes the previous one.
    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id = 0;
    Vec2 m_start, m_previous, m_location;
};

}  // namespace engine
