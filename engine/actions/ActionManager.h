// Runs the actions of every target node, one step per scheduler step. Targets are kept
// alive while they have actions; removing targets or actions from inside a step is safe.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Runs the action on the target. Nothing happens now: the action starts (reads its start
    // values from the target) and takes its first step at the next update.
    // `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    // Removing an action that has started stops it.
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr;  // null: removed, erased after the step
        bool started = false;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> actions;
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void detach(Element& element, size_t index);
    void stepElement(Element& element, float dt);
    void compactIfIdle();

    std::vector<Element*> m_elements;
    std::unordered_map<const Node*, Element*> m_byTarget;
    int m_stepDepth = 0;
    bool m_needsCompact = false;
};

}  // namespace engine
