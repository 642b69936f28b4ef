/*
 * Redraws a slot's node from the chest model on each visit() and keeps no copy of the state.
 * lookOf() picks the look, and visit() shows the child of that name, hides the other three and
 * updates the texts.
 */
#include "rewards/ChestExtension.h"

#include "engine/scene/Node.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/values/TimeUtils.h"
#include "rewards/ChestModel.h"

namespace {

constexpr const char* kLooks[] = {"state_empty", "state_closed", "state_opening", "state_open"};

void setText(engine::Node* root, const char* path, const std::string& text) {
    if (engine::Node* label = getNodeByPath(root, path)) xmlLoader::setProperty(label, xmlLoader::kText, text);
}

}  // namespace

const char* ChestExtension::lookOf(int slot) {
    const ChestModel& model = ChestModel::shared();
    // Emptiness is tested before the state, because stateOf() reports an empty slot as closed.
    if (!ChestModel::isSlot(slot) || model.getCollection()[slot].isEmpty()) return kLooks[0];
    switch (model.stateOf(slot)) {
        case ChestData::kOpen: return kLooks[3];
        case ChestData::kOpening: return kLooks[2];
        default: return kLooks[1];
    }
}

void ChestExtension::visit() {
    if (!m_node) return;
    const char* look = lookOf(m_slot);
    for (const char* name : kLooks) {
        if (engine::Node* child = m_node->getChildByName(name)) child->setVisible(std::string(name) == look);
    }
    // Comparing pointers works here because lookOf() returns elements of kLooks itself; returning
    // a separate literal with the same text could break it.
    const bool empty = look == kLooks[0];
    setText(m_node, "slots", empty ? "0/1" : "1/1");
    if (look == kLooks[2])
        setText(m_node, "state_opening/timer/time", formatTimeString(static_cast<int>(ChestModel::shared().remaining(m_slot)), true));
}
