#include "framework/values/ValueConversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/StringUtils.h"

int32_t strToInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Modular conversion (well defined since C++20): the low 32 bits as a signed number.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long>(value)));
}

int64_t strToInt64(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

namespace {

// Whether the text is only "-?digits[.digits]" (or "-?.digits"), short enough that it can
// neither overflow nor underflow a float: such texts read the same through from_chars as through
// a stream, which costs far more to set up.
bool isPlainDecimal(std::string_view text) {
    constexpr size_t kMaxPlainLength = 24;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty() || text.size() > kMaxPlainLength) return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return whole.size() + fraction.size() > 0 && std::all_of(whole.begin(), whole.end(), isDigit) &&
           std::all_of(fraction.begin(), fraction.end(), isDigit);
}

float readDecimal(const std::string& text) {
    if (isPlainDecimal(text)) {
        float value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    float value = 0;
    stream >> value;
    return value;
}

}  // namespace

float strToFloat(const std::string& text) {
    if (text.find("..") == std::string::npos) return readDecimal(text);
    // "a..b..c" nests to the right: a..(b..c). Evaluated from the right, inner draws first.
    std::vector<std::string> bounds;
    for (size_t start = 0;;) {
        const size_t range = text.find("..", start);
        bounds.push_back(text.substr(start, range == std::string::npos ? std::string::npos : range - start));
        if (range == std::string::npos) break;
        start = range + 2;
    }
    float value = readDecimal(bounds.back());
    for (size_t i = bounds.size() - 1; i-- > 0;) {
        const float from = readDecimal(bounds[i]);
        value = from + (value - from) * static_cast<float>(randomUnit());
    }
    return value;
}

bool strToBool(const std::string& text) {
    return text == "yes" || text == "Yes" || text == "true" || text == "True";
}

namespace {

engine::Size designSize() {
    const engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    return view ? view->getDesignResolutionSize() : engine::Size::ZERO;
}

// A position prefix maps the point p written after it to scale * p + shift.
struct PointPrefix {
    std::string_view name;
    float scaleX, scaleY;  // factors of W and H, or 1 for a plain offset
    float shiftX, shiftY;  // multiples of W and H
    bool scaleByDesign;
};

constexpr std::array<PointPrefix, 8> kPointPrefixes{{
    {"frame:", 1, 1, 0, 0, true},
    {"right:", 1, 1, 1, 0, false},
    {"top:", 1, 1, 0, 1, false},
    {"righttop:", 1, 1, 1, 1, false},
    {"halfbottom:", 1, 1, 0.5f, 0, false},
    {"halftop:", 1, 1, 0.5f, 1, false},
    {"lefthalf:", 1, 1, 0, 0.5f, false},
    {"righthalf:", 1, 1, 1, 0.5f, false},
}};

const PointPrefix* findPrefix(std::string_view text) {
    for (const PointPrefix& prefix : kPointPrefixes) {
        if (text.substr(0, prefix.name.size()) == prefix.name) return &prefix;
    }
    return nullptr;
}

engine::Vec2 plainPoint(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return engine::Vec2::ZERO;
    return {strToFloat(std::string(text.substr(0, x))), strToFloat(std::string(text.substr(x + 1)))};
}

// One piece without "add:": the prefixes nest, so they compose into one affine map, applied
// to the plain point at the end. Done in a loop so long prefix chains cannot exhaust the stack.
engine::Vec2 prefixedPoint(std::string_view text, const engine::Size& design) {
    engine::Vec2 scale{1, 1};
    engine::Vec2 shift;
    while (const PointPrefix* prefix = findPrefix(text)) {
        const engine::Vec2 factor = prefix->scaleByDesign ? engine::Vec2(design.width, design.height)
                                                          : engine::Vec2(1, 1);
        const engine::Vec2 offset{prefix->shiftX * design.width, prefix->shiftY * design.height};
        shift = {shift.x + scale.x * offset.x, shift.y + scale.y * offset.y};
        scale = {scale.x * factor.x, scale.y * factor.y};
        text.remove_prefix(prefix->name.size());
    }
    const engine::Vec2 p = plainPoint(text);
    return {scale.x * p.x + shift.x, scale.y * p.y + shift.y};
}

}  // namespace

engine::Vec2 strToPoint(const std::string& text) {
    // Every "add:" starts one more offset; the point is the sum of all the pieces.
    static constexpr std::string_view kAdd = "add:";
    const engine::Size design = designSize();
    std::string_view rest = text;
    engine::Vec2 result;
    for (;;) {
        const size_t add = rest.find(kAdd);
        result += prefixedPoint(rest.substr(0, add), design);
        if (add == std::string_view::npos) return result;
        rest.remove_prefix(add + kAdd.size());
    }
}

engine::Size strToSize(const std::string& text) { return engine::Size(strToPoint(text)); }

engine::Rect strToRect(const std::string& text) {
    std::vector<std::string> items;
    split(items, text, ',');
    items.resize(std::max<size_t>(items.size(), 2));
    return {strToPoint(items[0]), strToSize(items[1])};
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour channel written as the pair at `index`: its leading hex digits, 0 when absent.
uint8_t hexPair(const std::string& text, size_t index) {
    int value = 0;
    for (size_t i = index * 2; i < index * 2 + 2 && i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

engine::Color3B strToColor3B(const std::string& text) {
    if (text.empty()) return engine::Color3B::WHITE;
    return {hexPair(text, 0), hexPair(text, 1), hexPair(text, 2)};
}

engine::Color4B strToColor4B(const std::string& text) {
    if (text.empty()) return engine::Color4B::WHITE;
    return {hexPair(text, 0), hexPair(text, 1), hexPair(text, 2), hexPair(text, 3)};
}

namespace {

struct NamedBlend {
    const char* name;
    engine::BlendFunc blend;
};

constexpr std::array<NamedBlend, 4> kBlends{{
    {"additive", engine::BlendFunc::ADDITIVE},
    {"disable", engine::BlendFunc::DISABLE},
    {"alphapremultiplied", engine::BlendFunc::ALPHA_PREMULTIPLIED},
    {"alphanonpremultiplied", engine::BlendFunc::ALPHA_NON_PREMULTIPLIED},
}};

std::string format(const char* pattern, double a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

}  // namespace

engine::BlendFunc strToBlendFunc(const std::string& text) {
    for (const NamedBlend& named : kBlends) {
        if (text == named.name) return named.blend;
    }
    return engine::BlendFunc::DISABLE;
}

std::string blendFuncToStr(const engine::BlendFunc& blend) {
    for (const NamedBlend& named : kBlends) {
        if (blend == named.blend) return named.name;
    }
    return "";
}

std::string intToStr(int32_t value) { return std::to_string(value); }

std::string int64ToStr(int64_t value) { return std::to_string(value); }

// "%.2f", except that exact halves round away from zero (0.125 gives 0.13), as the data expects.
std::string floatToStr(float value) { return format("%.2f", std::round(static_cast<double>(value) * 100) / 100); }

std::string boolToStr(bool value) { return value ? "yes" : "no"; }

std::string pointToStr(const engine::Vec2& point) { return floatToStr(point.x) + "x" + floatToStr(point.y); }

std::string sizeToStr(const engine::Size& size) { return pointToStr(engine::Vec2(size)); }

std::string rectToStr(const engine::Rect& rect) { return pointToStr(rect.origin) + "," + sizeToStr(rect.size); }
