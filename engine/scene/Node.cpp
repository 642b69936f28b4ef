/*
 * Implements the scene tree with raw child pointers, each backed by a reference taken in
 * insertChild and given back in detachChild or the destructor. Geometry setters only mark the
 * transform dirty; getNodeToParentTransform rebuilds it on demand and visit combines it with the
 * parent's on the way down. Displayed opacity and colour are instead pushed down the tree at the
 * moment of change. onEnter and onExit switch m_running and resume or pause what the node has
 * registered with the Director's services, while cleanup removes those registrations.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Numbers grow by one across all nodes, starting at 1, so a child that is removed and added again
// sorts after its siblings of equal z.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }
}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child that someone else still holds survives this loop, so its parent link is cut before
    // the release to keep it from pointing at a dead node. No onExit or cleanup is called on the
    // children here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // Anything still registered for this node must not outlive it.
    Director& director = Director::getInstance();
    director.getScheduler()->unscheduleAllForTarget(this);
    director.getActionManager()->removeAllActionsFromTarget(this);
    director.getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::setPosition(const Vec2& position) {
    if (position == m_position) return;
    m_position = position;
    setTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    // The anchor is also kept in points, so a 200x100 node with anchor (0.5, 0.5) has (100, 50).
    // setContentSize repeats this sum, since the result depends on both values.
    m_anchorPointInPoints = Vec2(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    setTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void Node::setScaleX(float sx) { m_scaleX = sx; setTransformDirty(); }
void Node::setScaleY(float sy) { m_scaleY = sy; setTransformDirty(); }
void Node::setRotation(float degrees) { m_rotation = degrees; setTransformDirty(); }
void Node::setSkewX(float degrees) { m_skewX = degrees; setTransformDirty(); }
void Node::setSkewY(float degrees) { m_skewY = degrees; setTransformDirty(); }

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    setTransformDirty();
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    // Only a flag is raised; the parent sorts once at its next sortAllChildren, however many
    // children changed. The order of arrival stays, so a node that returns to its old z also
    // returns to its old place among equals.
    if (m_parent) m_parent->m_reorderChildDirty = true;
}

// --- tree -------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // A child that already has a parent is left where it is; it must be removed from there before
    // it can be added here.
    if (!child || child == this || child->m_parent) return;
    // The list stores plain pointers, so this reference is what keeps the child alive while it is
    // listed.
    child->retain();
    m_children.push_back(child);
    child->m_localZOrder = z;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->setParent(this);
    child->setTransformDirty();
    m_reorderChildDirty = true;
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    // Comes last, so the child's callbacks find the parent link, z-order and displayed colours in
    // place. Under a parent that is not running, the child enters later with the parent's own
    // onEnter.
    if (m_running) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Kept alive until the end: exit and cleanup may run the child's own callbacks.
    child->retain();
    // Exit and cleanup run while the child is still linked, so its callbacks can still reach its
    // parent and scene.
    if (m_running) child->onExit();
    if (cleanup) child->cleanup();
    // The child is looked up again because those callbacks may have changed the list and made the
    // index stale, or removed the child already. In the latter case the list's reference is gone
    // too and must not be released twice.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->setParent(nullptr);
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A null pointer or a node that is not a direct child is not found, and nothing happens.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) detachChild(size_t(it - m_children.begin()), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Goes from the last child backwards and checks the list afresh on each turn, so children that
// callbacks add or remove on the way are coped with.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) child->removeFromParentAndCleanup(cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) child->removeFromParentAndCleanup(cleanup);
}

// Looks at direct children only and returns the first match in the present list order, which a
// later sort can change when names repeat.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->getName() == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->getTag() == tag) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->getParent()) root = root->getParent();
    // The cast gives null when the topmost node is not a Scene, as in a subtree that has not been
    // attached yet.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::sortAllChildren() {
    if (!m_reorderChildDirty) return;
    // Children given as (z, arrival) in the order (1,3), (0,4), (0,2) end up as (0,2), (0,4),
    // (1,3).
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderChildDirty = false;
}

// --- colour and opacity -----------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    // A missing or non-cascading parent counts as 255, which leaves the node's own opacity
    // unchanged.
    uint8_t parentOpacity = m_parent && m_parent->isCascadeOpacityEnabled() ? m_parent->getDisplayedOpacity() : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow a byte before the division, which
    // rounds down: 128 under a parent of 128 gives 16384 / 255 = 64. The own value is kept apart,
    // so repeated updates do not wear it down.
    m_displayedOpacity = uint8_t(m_realOpacity * parentOpacity / 255);
    if (m_cascadeOpacity)
        for (Node* child : getChildren()) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = m_parent && m_parent->isCascadeOpacityEnabled() ? m_parent->getDisplayedOpacity() : 255;
    updateDisplayedOpacity(parentOpacity);
    // With cascading off, updateDisplayedOpacity no longer reaches the children, which would keep
    // the values last pushed to them; passing 255 brings each back to its own opacity.
    if (!m_cascadeOpacity)
        for (Node* child : getChildren()) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    Color3B parentColor = m_parent && m_parent->isCascadeColorEnabled() ? m_parent->getDisplayedColor() : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

// Works per channel just as opacity does, with white as the neutral parent colour: a red of 200
// under a parent red of 51 shows as 40.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = Color3B(uint8_t(m_realColor.r * parentColor.r / 255), uint8_t(m_realColor.g * parentColor.g / 255),
                               uint8_t(m_realColor.b * parentColor.b / 255));
    if (m_cascadeColor)
        for (Node* child : getChildren()) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor = m_parent && m_parent->isCascadeColorEnabled() ? m_parent->getDisplayedColor() : Color3B::WHITE;
    updateDisplayedColor(parentColor);
    // White undoes the tint that the children received while cascading was on.
    if (!m_cascadeColor)
        for (Node* child : getChildren()) child->updateDisplayedColor(Color3B::WHITE);
}

// --- transforms -------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cached matrix is reused until a setter marks it dirty, so repeated queries between
    // changes are cheap. Code that alters a geometry field directly has to call setTransformDirty
    // as well.
    if (!m_transformDirty) return m_transform;
    // parent <- translate(position) . rotate(clockwise) . skew . scale . translate(-anchor)
    AffineTransform local{m_scaleX, 0, 0, m_scaleY, 0, 0};
    if (m_skewX != 0 || m_skewY != 0) {
        // skewX shifts x in proportion to y, and skewY shifts y in proportion to x: with skewX at
        // 45 degrees the point (0, 10) goes to about (10, 10).
        AffineTransform skew{1, std::tan(radians(m_skewY)), std::tan(radians(m_skewX)), 1, 0, 0};
        local = skew * local;
    }
    if (m_rotation != 0) {
        // Clockwise with y up: x' = x cos + y sin, y' = -x sin + y cos.
        const float r = radians(m_rotation);
        const float cosR = std::cos(r), sinR = std::sin(r);
        local = AffineTransform{cosR, -sinR, sinR, cosR, 0, 0} * local;
    }
    const Vec2& anchor = m_anchorPointInPoints;
    Vec2 origin = m_ignoreAnchorPointForPosition ? m_position + anchor : m_position;
    // So far the matrix has no translation, so pivot is where the anchor lands after scale, skew
    // and rotation; the translation then moves it to origin. With scale 2, anchor (50, 50) and
    // position (100, 100), pivot is (100, 100) and the translation (0, 0). If the anchor is
    // ignored for positioning, origin is (150, 150) and the translation (50, 50).
    Vec2 pivot = local.apply(anchor);
    local.tx = origin.x - pivot.x;
    local.ty = origin.y - pivot.y;
    m_transform = local;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Ancestors are multiplied on the left, nearest first. This does not use the matrix stored by
    // visit, so it is current even before the next drawing walk.
    for (const Node* p = getParent(); p; p = p->getParent()) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    // Only the node's own content size counts; children that reach beyond it do not widen the box.
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- life on the running scene ----------------------------------------------------------

void Node::onEnter() {
    // The callback and the children run while m_running is still false, so whatever they schedule
    // on this node starts paused and is started by the resume below.
    if (m_onEnterCallback) m_onEnterCallback();
    // The walk uses a copy of the list, with a reference to each child, because a child's onEnter
    // may add or remove siblings, which would upset a loop over the live list or free a child
    // still to be visited.
    NodeList children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->onEnter();
        child->release();
    }
    resume();
    m_running = true;
}

void Node::onExit() {
    if (m_onExitCallback) m_onExitCallback();
    pause();
    // Cleared before the children exit, so a child that removes itself in its onExit is not sent
    // through onExit again by detachChild.
    m_running = false;
    NodeList children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // These registrations are removed, not paused, so a node that enters again later has to
    // schedule its work anew. The children stay attached and are cleaned up in turn.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher()->removeEventListenersForTarget(this);
    NodeList children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->cleanup();
        child->release();
    }
}

// Affects this node alone; onExit reaches the subtree because each child pauses itself there. A
// direct call leaves the children running.
void Node::pause() {
    Director& director = Director::getInstance();
    director.getScheduler()->pauseTarget(this);
    director.getActionManager()->pauseTarget(this);
    director.getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director& director = Director::getInstance();
    director.getScheduler()->resumeTarget(this);
    director.getActionManager()->resumeTarget(this);
    director.getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- scheduling -------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to the node, and passing the node as target lets the
    // destructor remove it in time. The last argument starts it paused outside a running scene,
    // until onEnter resumes the target.
    Director::getInstance().getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, !m_running);
}

void Node::unscheduleUpdate() { Director::getInstance().getScheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance().getScheduler()->schedule(std::move(callback), this, interval, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::getInstance().getScheduler()->scheduleOnce(std::move(callback), this, delay, key, !m_running);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler()->unscheduleAllForTarget(this); }

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // As with schedules, an action given to a node that is not running waits for onEnter.
    Director::getInstance().getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action) { Director::getInstance().getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { Director::getInstance().getActionManager()->removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { Director::getInstance().getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- drawing walk -----------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!m_visible) return;
    uint32_t flags = parentFlags;
    // Two flags are needed because any query, such as getBoundingBox, rebuilds the local matrix
    // and clears m_transformDirty. m_transformUpdated survives that and still tells this walk that
    // the node has moved. The flag is passed down, so a moved parent makes its visible descendants
    // recompute too.
    if (m_transformDirty || m_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (flags & FLAGS_TRANSFORM_DIRTY) m_modelViewTransform = parentTransform * getNodeToParentTransform();
    m_transformUpdated = false;

    // Sorting must come first, as the loops below split the list at the first z that is not
    // negative: with z of -1, 0 and 2, the child at -1 is visited, then this node draws, then
    // those at 0 and 2.
    sortAllChildren();
    NodeList& children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, m_modelViewTransform, flags);
    draw(renderer, m_modelViewTransform, flags);
    for (; i < children.size(); ++i) children[i]->visit(renderer, m_modelViewTransform, flags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::setGLProgram(GLProgram* program) { m_glProgram = program; }

std::string Node::describeTree(int depth) const {
    std::ostringstream out;
    out << std::string(size_t(depth) * 2, ' ') << typeName();
    if (!m_name.empty()) out << " '" << m_name << "'";
    out << " pos=(" << m_position.x << "," << m_position.y << ") size=(" << m_contentSize.width << "x"
        << m_contentSize.height << ") z=" << m_localZOrder << (m_visible ? "" : " hidden") << "\n";
    // Children appear in their present list order, which can differ from drawing order until the
    // next sort.
    for (const Node* child : getChildren()) out << child->describeTree(depth + 1);
    return out.str();
}

}  // namespace engine
