#include "tools/DataDamage.h"

#include <cctype>

namespace tools {

namespace {

// NUL, bytes that are never UTF-8, an unclosed tag, a broken entity and quotes.
const std::string kGarbage("\0\xff\xfe<\x01&#;\"'>]]>", 13);

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that make a digit part of a longer word: "tower_2", "map2", "&#10;", "##1##".
bool joinsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '&'; }

// A number may start at `i` when what stands before it separates words; the "x" of a point
// ("10x20") and the ".." of a range ("1..2") separate numbers too.
bool startsWord(const std::string& text, size_t i) {
    if (i == 0) return true;
    const char before = text[i - 1];
    if (before == 'x') return i >= 2 && isDigit(text[i - 2]);
    if (before == '.') return i >= 2 && text[i - 2] == '.';
    return !joinsWord(before);
}

bool endsWord(const std::string& text, size_t end) {
    if (end == text.size()) return true;
    const char after = text[end];
    if (after == 'x') return end + 1 < text.size() && (isDigit(text[end + 1]) || text[end + 1] == '-');
    if (after == '.') return end + 1 < text.size() && text[end + 1] == '.';
    return !joinsWord(after);
}

size_t skipDigits(const std::string& text, size_t i) {
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// The end of markup that holds no values to damage (declaration, comment, CDATA, doctype)
// starting at `start`, or npos when `start` opens an ordinary tag.
size_t endOfSpecialMarkup(const std::string& content, size_t start) {
    const std::pair<const char*, const char*> kinds[] = {{"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<!", ">"}};
    for (const auto& [open, close] : kinds) {
        if (content.compare(start, std::char_traits<char>::length(open), open) != 0) continue;
        const size_t end = content.find(close, start);
        return end == std::string::npos ? content.size() : end + std::char_traits<char>::length(close);
    }
    return std::string::npos;
}

}  // namespace

const std::vector<std::string>& DataDamage::kinds() {
    static const std::vector<std::string> names = {"truncate-half", "garbage",   "int-below",     "int-above",
                                                   "int-empty",     "float-inf", "float-neg-inf", "float-empty"};
    return names;
}

std::optional<std::string> DataDamage::apply(const std::string& kind, const std::string& content) {
    if (kind == "truncate-half") return content.substr(0, content.size() / 2);
    if (kind == "garbage") {
        std::string damaged = content;
        return damaged.insert(content.size() / 3, kGarbage);
    }
    if (kind == "int-below") return replaceNumbers(content, NumberForm::Integer, "-2147483649");
    if (kind == "int-above") return replaceNumbers(content, NumberForm::Integer, "4294967296");
    if (kind == "int-empty") return replaceNumbers(content, NumberForm::Integer, "");
    if (kind == "float-inf") return replaceNumbers(content, NumberForm::Decimal, "1e999");
    if (kind == "float-neg-inf") return replaceNumbers(content, NumberForm::Decimal, "-1e999");
    if (kind == "float-empty") return replaceNumbers(content, NumberForm::Decimal, "");
    return std::nullopt;
}

// Walks the document as text: element text and quoted attribute values are the values;
// names, markup and the special sections are copied as they are.
std::string DataDamage::replaceNumbers(const std::string& content, NumberForm form, const std::string& replacement) {
    std::string out;
    std::string value;
    auto flushValue = [&] {
        out += replaceInValue(value, form, replacement);
        value.clear();
    };
    size_t i = 0;
    while (i < content.size()) {
        if (content[i] != '<') {
            value += content[i++];
            continue;
        }
        flushValue();
        const size_t special = endOfSpecialMarkup(content, i);
        if (special != std::string::npos) {
            out.append(content, i, special - i);
            i = special;
            continue;
        }
        // An ordinary tag: copy up to its ">", damaging what stands between quotes.
        while (i < content.size() && content[i] != '>') {
            const char c = content[i++];
            out += c;
            if (c != '"' && c != '\'') continue;
            const size_t close = content.find(c, i);
            const size_t end = close == std::string::npos ? content.size() : close;
            out += replaceInValue(content.substr(i, end - i), form, replacement);
            i = end;
            if (i < content.size()) out += content[i++];
        }
        if (i < content.size()) out += content[i++];
    }
    flushValue();
    return out;
}

std::string DataDamage::replaceInValue(const std::string& value, NumberForm form, const std::string& replacement) {
    std::string out;
    size_t i = 0;
    while (i < value.size()) {
        const bool signedNumber = value[i] == '-' && i + 1 < value.size() && isDigit(value[i + 1]);
        if (!(isDigit(value[i]) || signedNumber) || !startsWord(value, i)) {
            out += value[i++];
            continue;
        }
        size_t end = skipDigits(value, signedNumber ? i + 1 : i);
        const bool decimal = end + 1 < value.size() && value[end] == '.' && isDigit(value[end + 1]);
        if (decimal) end = skipDigits(value, end + 1);
        const bool wanted = endsWord(value, end) && decimal == (form == NumberForm::Decimal);
        out += wanted ? replacement : value.substr(i, end - i);
        i = end;
    }
    return out;
}

}  // namespace tools
