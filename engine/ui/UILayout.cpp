/*
 * Clips children by queuing a custom command on either side of their drawing: the first saves the
 * scissor and narrows it, the second puts it back. The clip rectangle is worked out during visit,
 * but the scissor is read when the command runs. Both commands share the saved state through a
 * shared_ptr, which outlives the visit call.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine::ui {

namespace {
// The scissor in force before a clipping layout drew, restored after its children.
struct ScissorState {
    bool enabled = false;
    Rect rect;
};
}  // namespace

Rect Layout::getClippingRect() const {
    Vec2 a = convertToWorldSpace(Vec2::ZERO);
    Vec2 b = convertToWorldSpace(Vec2(m_contentSize.width, m_contentSize.height));
    // Minimum and absolute difference keep the size positive when a transform flips the layout:
    // corners (100,50) and (20,90) give origin (20,50) and size 80 by 40.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    GLView* view = Director::getInstance().getOpenGLView();
    if (!m_clippingEnabled || !renderer || !view || !m_visible) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    auto saved = std::make_shared<ScissorState>();
    Rect clip = getClippingRect();
    renderer->addCustomCommand(m_globalZOrder, [view, saved, clip] {
        // Read here rather than in visit, because an enclosing layout's own command must have set
        // its scissor first.
        saved->enabled = view->isScissorEnabled();
        saved->rect = view->getScissorRect();
        // Nested clipping shows only what every clipping ancestor shows.
        Rect shown = saved->enabled ? clip.intersection(saved->rect) : clip;
        view->setScissorEnabled(true);
        view->setScissorInPoints(shown.origin.x, shown.origin.y, shown.size.width, shown.size.height);
    });
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->addCustomCommand(m_globalZOrder, [view, saved] {
        view->setScissorEnabled(saved->enabled);
        // The old rectangle matters only if the scissor was on.
        if (saved->enabled) {
            view->setScissorInPoints(saved->rect.origin.x, saved->rect.origin.y, saved->rect.size.width,
                                     saved->rect.size.height);
        }
    });
}

}  // namespace engine::ui
