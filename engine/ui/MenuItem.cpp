#include "engine/ui/MenuItem.h"

namespace engine {

bool MenuItem::init() { return init(nullptr); }

bool MenuItem::init(Callback callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item or replace its own callback.
    IntrusivePtr<MenuItem> keepAlive(this);
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

}  // namespace engine
