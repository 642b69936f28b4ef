// A state machine whose transitions and start state are read from an XML element.
#pragma once

#include <pugixml.hpp>

#include "framework/core/FiniteState.h"

class MachineExt : public FiniteState::Machine {
public:
    // Children: "transitions" (see load_transitions), "params" to load_params, any other to
    // load_other; then a non-empty start_state attribute starts the state of that name.
    void load(const pugi::xml_node& element);
    // Each child is one transition: element name = source state, first attribute's name =
    // event, its value = target state (all string names). Further attributes are not read.
    void load_transitions(const pugi::xml_node& element);

    virtual void load_params(const pugi::xml_node& element);
    virtual void load_other(const pugi::xml_node& element);
};
