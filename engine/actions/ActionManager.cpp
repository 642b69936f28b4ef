/*
 * Steps the actions of unpaused targets in the order they were added, holding a reference on each
 * listed action and one on its target. An element is reachable through m_elements, which gives the
 * update order, and through m_byTarget, which finds it by node. Removal only empties a slot;
 * compactIfIdle erases empty slots and elements once m_stepDepth is back to 0. Indices and Element
 * pointers therefore stay valid while actions call back into the manager.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, paused};
        // One reference per element, however many actions it gets; compactIfIdle gives it back
        // when no action is left.
        target->retain();
        m_elements.push_back(element);
        m_byTarget[target] = element;
    }
    action->retain();
    action->setOriginalTarget(target);
    element->actions.push_back(Slot{action, false});
}

void ActionManager::detach(Element& element, size_t index) {
    Slot& slot = element.actions[index];
    Action* action = slot.action;
    if (!action) return;
    // Emptied before stop() and release(), so a nested removal of the same action finds nothing
    // here and the reference is dropped once.
    slot.action = nullptr;
    m_needsCompact = true;
    // Compaction waits while the action stops and goes: either may call back into the manager.
    const bool started = slot.started;
    // The slot is not touched from here on: a callback may add an action to this target and so
    // reallocate the vector.
    ++m_stepDepth;
    if (started) action->stop();
    action->release();
    --m_stepDepth;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action without an original target finds no element, since addAction never stores a null
    // key.
    if (Element* element = find(action->getOriginalTarget())) {
        auto& actions = element->actions;
        auto it = std::find_if(actions.begin(), actions.end(), [action](const Slot& s) { return s.action == action; });
        if (it != actions.end()) detach(*element, size_t(it - actions.begin()));
    }
    compactIfIdle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action && element->actions[i].action->getTag() == tag) {
                detach(*element, i);
                break;
            }
        }
    }
    compactIfIdle();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Element* element = find(target))
        for (size_t i = 0; i < element->actions.size(); ++i)
            if (element->actions[i].action && element->actions[i].action->getTag() == tag) detach(*element, i);
    compactIfIdle();
}

// The size is read anew each turn, so actions that a stop() adds to this target during the loop
// are removed as well.
void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target))
        for (size_t i = 0; i < element->actions.size(); ++i) detach(*element, i);
    compactIfIdle();
}

void ActionManager::removeAllActions() {
    for (size_t e = 0; e < m_elements.size(); ++e)
        for (size_t i = 0; i < m_elements[e]->actions.size(); ++i) detach(*m_elements[e], i);
    compactIfIdle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target))
        for (const Slot& slot : element->actions)
            if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

// Counts filled slots, so actions that still wait for their first step are included.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return size_t(std::count_if(element->actions.begin(), element->actions.end(), [](const Slot& s) { return s.action; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (Element* element : m_elements) count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

// The flag lives in the element, so pausing a target without actions has no effect, and the pause
// is forgotten once its last action is compacted away.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    ++m_stepDepth;
    // Elements and actions added during the step wait for the next one.
    const size_t elementCount = m_elements.size();
    // The list may grow during the loop but cannot shrink, as compaction needs depth 0; that keeps
    // the index and the element valid.
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e];
        if (!element->paused) stepElement(*element, dt);
    }
    --m_stepDepth;
    compactIfIdle();
}

void ActionManager::stepElement(Element& element, float dt) {
    const size_t actionCount = element.actions.size();
    for (size_t i = 0; i < actionCount; ++i) {
        Action* action = element.actions[i].action;
        if (!action) continue;
        // The action may remove itself, its target or everything while it steps.
        action->retain();
        if (!element.actions[i].started) {
            // Set before the start, so that an action removed from inside its own start still gets
            // its stop().
            element.actions[i].started = true;
            action->startWithTarget(element.target);
        }
        // Starting may already have removed it (a start that stops the target's actions).
        if (element.actions[i].action == action) {
            action->step(dt);
            if (action->isDone() && element.actions[i].action == action) detach(element, i);
        }
        action->release();
        // A pause made by an action counts at once: the target's later actions are left for an
        // update after it resumes.
        if (element.paused) break;
    }
}

void ActionManager::compactIfIdle() {
    if (m_stepDepth > 0 || !m_needsCompact) return;
    m_needsCompact = false;
    std::vector<Node*> released;
    // Filters in place: with elements A, B, C and B empty, C moves into B's position and the tail
    // is erased afterwards.
    auto kept = m_elements.begin();
    for (Element* element : m_elements) {
        auto& actions = element->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Slot& s) { return !s.action; }),
                      actions.end());
        if (actions.empty()) {
            m_byTarget.erase(element->target);
            released.push_back(element->target);
            delete element;
        } else {
            *kept++ = element;
        }
    }
    m_elements.erase(kept, m_elements.end());
    // Released last: a target's destructor may call back into the manager.
    for (Node* target : released) target->release();
}

}  // namespace engine
