// UTF-8 helpers for text layout: decoding code points and finding character boundaries.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The code points of `text`; a damaged byte decodes as U+FFFD and decoding goes on.
std::vector<char32_t> decode(std::string_view text);
// The byte length of the character starting at `text[index]` (at least 1).
size_t characterLength(std::string_view text, size_t index);

}  // namespace engine::utf8
