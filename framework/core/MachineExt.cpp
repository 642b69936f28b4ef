/*
 * Fills a machine's transitions from XML by translating string names into ids, then starts it. It
 * creates no states or events itself, so they must exist with their string names by the time a
 * transition naming them is read. Children are handled in document order, and subclasses take part
 * through load_params() and load_other().
 */
#include "framework/core/MachineExt.h"

#include <cstring>

#include "engine/core/Log.h"

void MachineExt::load(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "transitions") == 0) {
            load_transitions(child);
        } else if (std::strcmp(child.name(), "params") == 0) {
            load_params(child);
        } else {
            load_other(child);
        }
    }
    // Starting comes last because it runs activation callbacks at once, and these may rely on the
    // transitions and parameters just read.
    const char* startName = element.attribute("start_state").as_string();
    if (*startName == '\0') return;
    const FiniteState::State* first = find_state(startName);
    if (!first) {
        engine::log("state machine: unknown start state '%s'", startName);
        return;
    }
    start(first->get_name());
}

void MachineExt::load_transitions(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        const pugi::xml_attribute attribute = child.first_attribute();
        // Comments, text and elements without attributes are skipped silently.
        if (child.type() != pugi::node_element || !attribute) continue;
        const char* from = child.name();
        const char* on = attribute.name();
        const char* to = attribute.value();
        FiniteState::State* source = find_state(from);
        const FiniteState::Event* trigger = find_event(on);
        const FiniteState::State* target = find_state(to);
        if (!source || !trigger || !target) {
            engine::log("state machine: transition %s --%s--> %s names an unknown state or event", from, on, to);
            continue;
        }
        // An element idle with the attribute run="walk" leads from idle to walk on run.
        source->add_transition(trigger->get_name(), target->get_name());
    }
}

// Does nothing by default, so a subclass overrides only what it reads.
void MachineExt::load_params(const pugi::xml_node& /*element*/) {}

void MachineExt::load_other(const pugi::xml_node& /*element*/) {}
