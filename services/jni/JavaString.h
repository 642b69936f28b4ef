// Text between the game (UTF-8) and Java (UTF-16). JNI's "modified UTF-8" calls are not used:
// they write U+0000 and every character beyond the BMP differently from UTF-8.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "services/jni/LocalRef.h"

namespace java_string {

// Damaged UTF-8 and code points UTF-16 cannot hold become U+FFFD.
std::u16string toUtf16(std::string_view utf8);
// At most `maxCodePoints` characters; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16, size_t maxCodePoints);

// A new Java string; empty, with the exception cleared and logged, when Java cannot make it.
LocalRef<jstring> make(JNIEnv* env, std::string_view utf8);
// The first `maxCodePoints` characters of `text`; nothing for a null string or when Java fails.
std::optional<std::string> read(JNIEnv* env, jstring text, size_t maxCodePoints);

}  // namespace java_string
