// Cutting text into pieces at a separator character.
#pragma once

#include <string>

// Appends to `out` the pieces of `text` between the `ch`s. An empty text gives nothing; empty
// pieces between separators stay, the piece after a final separator does not.
template <class Container>
void split(Container& out, const std::string& text, char ch) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(ch, start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
