// A full-screen container: its size is the visible size and its origin sits at its position.
// It offers touch-list handlers for subclasses to bind to a listener, and a switchable
// keyboard listener with the layer's scene-graph priority.
#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;

class Layer : public Node {
public:
    static IntrusivePtr<Layer> create() { return make_intrusive<Layer>(); }
    Layer();
    ~Layer() override;
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    // Do nothing here; subclasses override them and bind an all-at-once listener to them.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    // Registers (or removes) a keyboard listener feeding onKeyPressed/onKeyReleased; it can
    // be switched any number of times. Cleanup of the layer removes it too.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

private:
    IntrusivePtr<EventListenerKeyboard> m_keyboardListener;
};

}  // namespace engine
