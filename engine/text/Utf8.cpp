/*
 * Turns UTF-8 bytes into code points. decode takes each step from characterLength, so both agree
 * on where characters begin, and a broken or cut-off sequence costs one byte only, after which the
 * next byte starts afresh.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length announced by a lead byte; 0 for a byte that cannot start a character.
size_t announcedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}
}  // namespace

size_t characterLength(std::string_view text, size_t index) {
    // The index must lie inside the text, since this read is unchecked; decode's loop condition
    // sees to that.
    size_t length = announcedLength(static_cast<unsigned char>(text[index]));
    if (length == 0 || index + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[index + i]))) return 1;
    }
    return length;
}

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> codePoints;
    codePoints.reserve(text.size());
    size_t index = 0;
    while (index < text.size()) {
        auto lead = static_cast<unsigned char>(text[index]);
        size_t length = characterLength(text, index);
        size_t announced = announcedLength(lead);
        // characterLength falls back to 1 for damage, where the announced length is 0 or at least
        // 2: a lone 0x80 gives 1 against 0.
        if (length != announced) {
            codePoints.push_back(REPLACEMENT);
        } else if (length == 1) {
            codePoints.push_back(lead);
        } else {
            // The mask keeps the payload bits of the lead byte: for E2 82 AC it is 0x0F, so value
            // goes 0x2, 0x82, 0x20AC.
            char32_t value = lead & (0x7F >> length);
            for (size_t i = 1; i < length; ++i) {
                value = (value << 6) | (static_cast<unsigned char>(text[index + i]) & 0x3F);
            }
            codePoints.push_back(value);
        }
        index += length;
    }
    return codePoints;
}

}  // namespace engine::utf8
