// A UI container widget that can clip what its children draw to its own rectangle.
#pragma once

#include "engine/ui/UIWidget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    static IntrusivePtr<Layout> create() { return make_intrusive<Layout>(); }

    // Children are drawn, and take touches, only inside the layout's rectangle.
    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_clippingEnabled; }
    // The layout's rectangle in world space: what clipping lets through.
    Rect getClippingRect() const;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    const char* typeName() const override { return "Layout"; }

private:
    bool m_clippingEnabled = false;
};

}  // namespace engine::ui
