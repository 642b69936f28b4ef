// A pressable entry of a Menu: enabled and selected state, the callback run on
// activation, and the rectangle the menu hit-tests. Subclasses decide how it looks.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static IntrusivePtr<MenuItem> create() { return make_intrusive<MenuItem>(); }
    static IntrusivePtr<MenuItem> create(Callback callback) { return make_intrusive<MenuItem>(std::move(callback)); }
    bool init() override;
    bool init(Callback callback);
    const char* typeName() const override { return "MenuItem"; }

    // Runs the callback with this item as sender, when enabled.
    virtual void activate();
    // The finger is on the item / left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return m_enabled; }
    // The hit area in the parent's (the menu's) space: the content rectangle as placed by
    // the item's transform.
    virtual Rect rect() const { return getBoundingBox(); }
    virtual void setCallback(Callback callback) { m_callback = std::move(callback); }

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
