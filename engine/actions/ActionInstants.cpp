#include "engine/actions/ActionInstants.h"

#include "engine/scene/Node.h"

namespace engine {

bool CallFunc::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}

void CallFunc::update(float) {
    if (!m_function) return;
    // Kept alive through the call: the function may drop the last owner of this action.
    IntrusivePtr<CallFunc> self(this);
    m_function();
}

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

IntrusivePtr<Action> Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

void ToggleVisibility::update(float) {
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

}  // namespace engine
