// The scene-graph node: transform, tree, z-orders, colour and opacity, and the node's
// share of the scheduler, the action manager and the event dispatcher.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class Action;
class GLProgram;
class Renderer;
class Scene;
class Touch;
class Node;

using NodeList = std::vector<Node*>;

class Node : public Ref {
public:
    static IntrusivePtr<Node> create() { return make_intrusive<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Position, in the parent's space.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // Normalised anchor, (0,0) bottom-left: the pivot of scale and rotation and, unless
    // ignored for positioning, the point placed at the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale; meaningful as "the" scale when both are equal.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, positive turns clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // Unscaled size in points.
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Children draw in ascending local z, equal z in order of adding; below 0 before the parent.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Orders drawing and scene-graph touch priority across the whole tree.
    virtual void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    virtual void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual Node* getChildByName(const std::string& name) const;
    virtual Node* getChildByTag(int tag) const;
    virtual NodeList& getChildren() { return m_children; }
    virtual const NodeList& getChildren() const { return m_children; }
    virtual size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // Sets the parent link only; the parent's child list is not touched.
    virtual void setParent(Node* parent) { m_parent = parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;
    // Restores ascending (local z, order of adding) order when a z changed.
    virtual void sortAllChildren();

    // Opacity 0..255. Displayed = own x parent's displayed / 255 when the parent cascades.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // Transforms and conversions.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const { return convertToNodeSpace(world) - m_anchorPointInPoints; }
    Vec2 convertToWorldSpaceAR(const Vec2& local) const { return convertToWorldSpace(local + m_anchorPointInPoints); }
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle after the node-to-parent transform, in the parent's space.
    Rect getBoundingBox() const;

    // Life on the running scene.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onExit();
    void setOnEnterCallback(std::function<void()> callback) { m_onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { m_onExitCallback = std::move(callback); }
    // Stops actions, schedules and listeners of this node and of its whole subtree.
    virtual void cleanup();
    // Pause or resume this node's schedules, actions and scene-graph listeners.
    void pause();
    void resume();

    // Scheduling. Anything scheduled while the node is not running starts paused.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions; the first step of a new action happens at the next action-manager step.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    // Stops the first running action with the tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Drawing walk. The headless tier computes transforms and visits without drawing.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    const AffineTransform& getModelViewTransform() const { return m_modelViewTransform; }
    // Forces the next visit to recompute this node's world transform.
    void setTransformDirty() { m_transformDirty = true; m_transformUpdated = true; }

    virtual void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return m_glProgram.get(); }

    // A readable dump of the subtree, one node a line, for logs and the demo.
    std::string describeTree(int depth = 0) const;
    // A short type name for the dump.
    virtual const char* typeName() const { return "Node"; }

    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1;

protected:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    int m_localZOrder = 0;
    float m_globalZOrder = 0;
    uint64_t m_orderOfArrival = 0;
    int m_tag = -1;
    std::string m_name;

    Node* m_parent = nullptr;
    NodeList m_children;
    bool m_reorderChildDirty = false;

    uint8_t m_realOpacity = 255, m_displayedOpacity = 255;
    Color3B m_realColor, m_displayedColor;
    bool m_cascadeOpacity = false, m_cascadeColor = false;

    bool m_running = false;
    std::function<void()> m_onEnterCallback;
    std::function<void()> m_onExitCallback;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
    bool m_transformUpdated = true;
    AffineTransform m_modelViewTransform;
    IntrusivePtr<GLProgram> m_glProgram;
};

}  // namespace engine
