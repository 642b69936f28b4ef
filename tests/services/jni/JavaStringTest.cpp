#include <gtest/gtest.h>

#include <string>

#include "services/jni/JavaString.h"

namespace {

TEST(JavaString, Utf8BecomesUtf16WithSurrogatePairsAndReplacements) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xBC\xD0\x81", u"\u00FC\u0401"},
        {"\xF0\x9F\x8F\xB0", u"\U0001F3F0"},
        {"a\xFF" "b", u"a\uFFFDb"},              // a byte that starts nothing
        {"\xE2\x82", u"\uFFFD\uFFFD"},           // cut short: each byte is damaged
        {"\xED\xA0\x80", u"\uFFFD"},             // a surrogate written as UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(java_string::toUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(JavaString, Utf16BecomesUtf8UpToTheCharacterLimit) {
    struct Case {
        std::u16string utf16;
        size_t limit;
        std::string utf8;
    };
    const Case cases[] = {
        {u"abc", 10, "abc"},
        {u"abc", 2, "ab"},
        {u"\U0001F3F0x", 1, "\xF0\x9F\x8F\xB0"},  // a pair counts as one character
        {u"\U0001F3F0x", 2, "\xF0\x9F\x8F\xB0x"},
        {std::u16string(1, u'\xD800') + u"a", 5, "\xEF\xBF\xBD" "a"},  // a lone high surrogate
        {std::u16string(1, u'\xDC00'), 5, "\xEF\xBF\xBD"},              // a lone low one
        {u"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(java_string::toUtf8(c.utf16, c.limit), c.utf8) << c.limit;
}

}  // namespace
