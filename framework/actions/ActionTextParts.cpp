/*
 * Cuts an action's text at its first "[" and splits what the brackets hold at the outer commas,
 * leaving nested actions whole for a further call. "Seq[Move[1,2],Hide[]]" gives the name "Seq"
 * and the arguments "Move[1,2]" and "Hide[]".
 */
#include "framework/actions/ActionTextParts.h"

namespace {
// The index of the "]" matching the "[" at `open`, or npos.
size_t matchingBracket(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return std::string::npos;
}

std::vector<std::string> splitTopLevel(const std::string& text) {
    std::vector<std::string> pieces;
    // "Name[]" thus has no arguments, rather than one empty argument.
    if (text.empty()) return pieces;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']') --depth;
        // A comma at a greater depth belongs to a nested action.
        if (text[i] == ',' && depth == 0) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
}  // namespace

ActionTextParts splitActionText(const std::string& text) {
    ActionTextParts result;
    const size_t open = text.find('[');
    if (open == std::string::npos) return result;
    result.valid = true;
    result.name = text.substr(0, open);
    size_t close = matchingBracket(text, open);
    if (close == std::string::npos) close = text.size() - 1;
    const size_t begin = open + 1;
    // The comparison keeps the unsigned length from wrapping when the text ends at its "[".
    result.arguments = splitTopLevel(close > begin ? text.substr(begin, close - begin) : "");
    return result;
}
