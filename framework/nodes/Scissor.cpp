/*
 * Keeps two sets of children and switches between them with two flags. m_redirectChildren decides
 * where addChild() puts a node, and m_ownChildrenView decides which list getChildren() shows. The
 * base class's walks run on the layer's own list, so the methods for entering, leaving, cleanup,
 * colour and drawing do the base step first and then pass it on to m_content. In visit() the
 * content is drawn between commands that set and restore the view's scissor.
 */
#include "framework/nodes/Scissor.h"

#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/nodes/NodePath.h"

Scissor::Scissor() : m_content(engine::Node::create()) {
    // Sets the parent link without addChild(): checkPointInNode() can climb from the content to
    // this layer, though the content is not in m_children.
    m_content->setParent(this);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_content->setCascadeColorEnabled(true);
    m_content->setCascadeOpacityEnabled(true);
}

// The content may outlive the layer if something else holds a reference, so its pointer back is
// cleared.
Scissor::~Scissor() { m_content->setParent(nullptr); }

template <class Walk>
void Scissor::withOwnChildren(Walk&& walk) {
    const bool previous = m_ownChildrenView;
    m_ownChildrenView = true;
    walk();
    // The former value is restored instead of false, so a walk nested inside another leaves the
    // outer one on the layer's own list.
    m_ownChildrenView = previous;
}

template <class Add>
void Scissor::withoutRedirect(Add&& add) {
    m_redirectChildren = false;
    add();
    m_redirectChildren = true;
}

void Scissor::addChild(engine::Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void Scissor::addChild(engine::Node* child, int localZOrder) {
    if (m_redirectChildren) {
        m_content->addChild(child, localZOrder);
    } else {
        Layer::addChild(child, localZOrder);
    }
}

void Scissor::addChild(engine::Node* child, int localZOrder, int tag) {
    if (m_redirectChildren) {
        m_content->addChild(child, localZOrder, tag);
    } else {
        Layer::addChild(child, localZOrder, tag);
    }
}

void Scissor::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    if (m_redirectChildren) {
        m_content->addChild(child, localZOrder, name);
    } else {
        Layer::addChild(child, localZOrder, name);
    }
}

void Scissor::addChildNotScissor(engine::Node* child) {
    withoutRedirect([&] { addChild(child); });
}

void Scissor::addChildNotScissor(engine::Node* child, int localZOrder) {
    withoutRedirect([&] { addChild(child, localZOrder); });
}

void Scissor::addChildNotScissor(engine::Node* child, int localZOrder, int tag) {
    withoutRedirect([&] { addChild(child, localZOrder, tag); });
}

void Scissor::addChildNotScissor(engine::Node* child, int localZOrder, const std::string& name) {
    withoutRedirect([&] { addChild(child, localZOrder, name); });
}

engine::NodeList& Scissor::getChildren() { return m_ownChildrenView ? m_children : m_content->getChildren(); }

const engine::NodeList& Scissor::getChildren() const {
    return m_ownChildrenView ? m_children : static_cast<const engine::Node&>(*m_content).getChildren();
}

size_t Scissor::getChildrenCount() const { return getChildren().size(); }

void Scissor::onEnter() {
    withOwnChildren([this] { Layer::onEnter(); });
    m_content->onEnter();
}

void Scissor::onExit() {
    withOwnChildren([this] { Layer::onExit(); });
    m_content->onExit();
}

void Scissor::cleanup() {
    withOwnChildren([this] { Layer::cleanup(); });
    m_content->cleanup();
}

void Scissor::updateDisplayedOpacity(uint8_t parentOpacity) {
    withOwnChildren([&] { Layer::updateDisplayedOpacity(parentOpacity); });
    // Comes after the base update, because it passes on the layer's own displayed opacity, which
    // that update sets.
    if (m_cascadeOpacity) m_content->updateDisplayedOpacity(m_displayedOpacity);
}

void Scissor::updateDisplayedColor(const engine::Color3B& parentColor) {
    withOwnChildren([&] { Layer::updateDisplayedColor(parentColor); });
    if (m_cascadeColor) m_content->updateDisplayedColor(m_displayedColor);
}

void Scissor::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    withOwnChildren([&] { Layer::visit(renderer, parentTransform, parentFlags); });
    // The content follows the layer wherever the layer moved since the last frame.
    m_content->setTransformDirty();
    const bool clip = m_scissorEnabled && renderer;
    if (clip) {
        // The world rectangle is worked out now and copied into the command, which runs later,
        // when the renderer reaches it.
        const engine::Rect world(convertToWorldSpace(m_scissorRect.origin), m_scissorRect.size);
        renderer->addCustomCommand(getGlobalZOrder(), [this, world] { beginClipping(world); });
    }
    m_content->visit(renderer, getModelViewTransform(), parentFlags | FLAGS_TRANSFORM_DIRTY);
    if (clip) renderer->addCustomCommand(getGlobalZOrder(), [this] { endClipping(); });
}

// Inside an outer clip only the overlap is drawn; with no overlap the outer clip stays as it is.
void Scissor::beginClipping(const engine::Rect& world) {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!view) return;
    m_outerScissorWasOn = view->isScissorEnabled();
    if (m_outerScissorWasOn) {
        m_outerScissorRect = view->getScissorRect();
        if (!world.intersectsRect(m_outerScissorRect)) return;
        // An outer clip from x 0 to 100 and a rectangle from 50 to 150 leave 50 to 100.
        const engine::Rect overlap = world.intersection(m_outerScissorRect);
        view->setScissorInPoints(overlap.origin.x, overlap.origin.y, overlap.size.width, overlap.size.height);
    } else {
        view->setScissorEnabled(true);
        view->setScissorInPoints(world.origin.x, world.origin.y, world.size.width, world.size.height);
    }
}

void Scissor::endClipping() {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    if (!view) return;
    // Goes by the state that beginClipping() saved. The layer has room for one saved state, so the
    // two commands must run in pairs.
    if (m_outerScissorWasOn) {
        const engine::Rect& outer = m_outerScissorRect;
        view->setScissorInPoints(outer.origin.x, outer.origin.y, outer.size.width, outer.size.height);
    } else {
        view->setScissorEnabled(false);
    }
}

void Scissor::setScissorRect(const engine::Rect& rect) {
    m_scissorRect = rect;
    m_content->setContentSize(rect.size);
}

bool Scissor::checkTouchInScissorArea(const engine::Vec2& point) const {
    // Taking the origin off turns the point into the content's terms, as long as the content node
    // itself is not moved. With a rectangle at (10, 20) sized 100 x 50, the point (15, 30) becomes
    // (5, 10) and is inside, while (10, 30) becomes (0, 10), on the border, and is not.
    return checkPointInNode(m_content.get(), point - m_scissorRect.origin);
}
