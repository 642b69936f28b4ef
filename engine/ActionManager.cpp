/*
 * Keeps running actions grouped by target node and steps them on each update. An element holds a
 * reference to its target and one to each action in it. Removing an action only empties its slot,
 * so the indices that update is using stay valid. Once no step is running, compactIfIdle erases
 * the empty slots, deletes elements left without actions and releases their targets.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

// The paused argument counts only for a target that has no element yet; otherwise the element
// keeps its current state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, paused};
        target->retain();
        m_elements.push_back(element);
        m_byTarget[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    // An empty slot was already detached; returning here keeps the action from being released
    // twice.
    if (!action) return;
    element.actions[index] = nullptr;
    m_needsCompact = true;
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Element* element = find(action->getOriginalTarget())) {
        auto it = std::find(element->actions.begin(), element->actions.end(), action);
        if (it != element->actions.end()) detach(*element, size_t(it - element->actions.begin()));
    }
    compactIfIdle();
}

// Removes just the first match in the order of adding; removeAllActionsByTag takes every match.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] && element->actions[i]->getTag() == tag) {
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
            if (element->actions[i] && element->actions[i]->getTag() == tag) detach(*element, i);
    compactIfIdle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target))
        for (size_t i = 0; i < element->actions.size(); ++i) detach(*element, i);
    compactIfIdle();
}

void ActionManager::removeAllActions() {
    for (Element* element : m_elements)
        for (size_t i = 0; i < element->actions.size(); ++i) detach(*element, i);
    compactIfIdle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target))
        for (Action* action : element->actions)
            if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    // Empty slots belong to actions removed during a step and not yet compacted, so they are not
    // counted.
    return size_t(std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (Element* element : m_elements) count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // A target without an element has nowhere to keep the flag, so pausing it has no effect on
    // actions added later.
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
    // A depth rather than a flag, so that a nested update can't compact the lists while an outer
    // one still walks them.
    ++m_stepDepth;
    // Elements and actions added during the step wait for the next one.
    const size_t elementCount = m_elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e];
        if (element->paused) continue;
        const size_t actionCount = element->actions.size();
        for (size_t i = 0; i < actionCount; ++i) {
            // Slots are read by index each time because an action added during a step may
            // reallocate the vector.
            Action* action = element->actions[i];
            if (!action) continue;
            // The action may remove itself, its target or everything while it steps.
            action->retain();
            action->step(dt);
            // If the step removed this action, its slot is now null and stop must not be called on
            // it.
            if (action->isDone() && element->actions[i] == action) {
                action->stop();
                detach(*element, i);
            }
            action->release();
            // A step may pause its own target; the remaining actions then wait until it is
            // resumed.
            if (element->paused) break;
        }
    }
    --m_stepDepth;
    compactIfIdle();
}

void ActionManager::compactIfIdle() {
    if (m_stepDepth > 0 || !m_needsCompact) return;
    // Cleared before the targets are released, so that removals made by their destructors can set
    // it again and compact in a nested call.
    m_needsCompact = false;
    std::vector<Node*> released;
    auto kept = m_elements.begin();
    for (Element* element : m_elements) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            m_byTarget.erase(element->target);
            released.push_back(element->target);
            // Safe to delete while looping, since only the pointer list is walked; survivors move
            // down in order, so A, B, C with B empty becomes A, C.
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
