/*
 * Converts text between UTF-8 and UTF-16 one code point at a time and carries it across JNI as
 * plain UTF-16 units. On the way to Java, make() runs toUtf16() and gives the units to NewString;
 * on the way back, read() copies a bounded range of units and runs toUtf8() on them. Both
 * directions replace a lone surrogate with U+FFFD, so neither result holds half a pair.
 */
#include "services/jni/JavaString.h"

#include <algorithm>

#include "engine/text/Utf8.h"
#include "services/jni/JavaVm.h"

namespace java_string {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t cp) {
    auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Well-formed UTF-8 never has fewer bytes than the UTF-16 units it becomes, so this one
    // reservation is enough for it.
    out.reserve(utf8.size());
    for (char32_t cp : engine::utf8::decode(utf8)) {
        if (cp > 0x10FFFF || isHighSurrogate(cp) || isLowSurrogate(cp)) cp = kReplacement;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600 here: its upper bits, 0x3D, give 0xD83D and its low ten bits,
            // 0x200, give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16, size_t maxCodePoints) {
    std::string out;
    size_t written = 0;
    // The limit counts code points, not units or bytes, so a surrogate pair costs one. The body
    // moves the index, by one unit or by two.
    for (size_t i = 0; i < utf16.size() && written < maxCodePoints; ++written) {
        char32_t cp = utf16[i++];
        // The bounds check comes before the look at the next unit, as a high surrogate may be the
        // last one. When no low surrogate follows, only the high one is consumed and the next unit
        // is read on its own.
        if (isHighSurrogate(cp) && i < utf16.size() && isLowSurrogate(utf16[i])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i++] - 0xDC00);
        } else if (isHighSurrogate(cp) || isLowSurrogate(cp)) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

LocalRef<jstring> make(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = toUtf16(utf8);
    LocalRef<jstring> text(env, env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                               static_cast<jsize>(units.size())));
    if (jvm::clearException(env, "JNI NewString")) return {};
    return text;
}

std::optional<std::string> read(JNIEnv* env, jstring text, size_t maxCodePoints) {
    if (!text) return std::nullopt;
    // No character takes more than two units, so the first 2 * maxCodePoints hold them all.
    const auto length = static_cast<size_t>(env->GetStringLength(text));
    // With a length of 10 and a limit of 3, six units are copied. Comparing with the length first
    // keeps a huge limit from wrapping when doubled. A pair split by the cut lies beyond the last
    // character toUtf8() keeps.
    const auto wanted = static_cast<jsize>(maxCodePoints >= length ? length : std::min(length, 2 * maxCodePoints));
    std::u16string units(static_cast<size_t>(wanted), u'\0');
    env->GetStringRegion(text, 0, wanted, reinterpret_cast<jchar*>(units.data()));
    if (jvm::clearException(env, "JNI GetStringRegion")) return std::nullopt;
    return toUtf8(units, maxCodePoints);
}

}  // namespace java_string
