// A layer that clips what it holds to a rectangle: children go to a content node drawn between two clipping commands.
//
// The content node's parent is the layer, but it is not in the layer's child list; getChildren()
// and the addChild forms reach the content node's children, so paths and names find clipped nodes.
// Nodes added with addChildNotScissor sit in the layer's own list and are drawn unclipped.
#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/scene/Layer.h"

class Scissor : public engine::Layer {
public:
    static IntrusivePtr<Scissor> create() { return make_intrusive<Scissor>(); }
    Scissor();
    ~Scissor() override;
    const char* typeName() const override { return "Scissor"; }

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    virtual void addChildNotScissor(engine::Node* child);
    virtual void addChildNotScissor(engine::Node* child, int localZOrder);
    virtual void addChildNotScissor(engine::Node* child, int localZOrder, int tag);
    virtual void addChildNotScissor(engine::Node* child, int localZOrder, const std::string& name);

    // The content node's children.
    engine::NodeList& getChildren() override;
    const engine::NodeList& getChildren() const override;
    size_t getChildrenCount() const override;
    // The nodes added with addChildNotScissor.
    const engine::NodeList& getChildrenNotScissor() const { return m_children; }
    engine::Node* getContent() const { return m_content.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;

    // In the layer's space; the content node takes the rectangle's size.
    void setScissorRect(const engine::Rect& rect);
    const engine::Rect& getScissorRect() const { return m_scissorRect; }
    void setScissorEnabled(bool enabled) { m_scissorEnabled = enabled; }
    bool isScissorEnabled() const { return m_scissorEnabled; }
    // Whether a point of the layer's space lies strictly inside the scissor rectangle (and it is shown).
    bool checkTouchInScissorArea(const engine::Vec2& point) const;

private:
    // Switches getChildren() to the layer's own list while the engine's walks run on the layer.
    template <class Walk>
    void withOwnChildren(Walk&& walk);
    template <class Add>
    void withoutRedirect(Add&& add);
    void beginClipping(const engine::Rect& world);
    void endClipping();

    IntrusivePtr<engine::Node> m_content;
    engine::Rect m_scissorRect;
    engine::Rect m_outerScissorRect;
    bool m_outerScissorWasOn = false;
    bool m_scissorEnabled = false;
    bool m_redirectChildren = true;
    bool m_ownChildrenView = false;
};
