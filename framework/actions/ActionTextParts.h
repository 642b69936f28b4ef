// The compact text form of actions, "Name[arg,arg,...]", cut into its name and top-level arguments.
#pragma once

#include <string>
#include <vector>

struct ActionTextParts {
    std::string name;
    std::vector<std::string> arguments;
    // False for a text without "[": it names no action.
    bool valid = false;
};

// Blanks, tabs and line breaks are removed before this is called. Arguments run to the "]" that
// matches the first "["; without one, to the text's last character, which is dropped.
ActionTextParts splitActionText(const std::string& text);
