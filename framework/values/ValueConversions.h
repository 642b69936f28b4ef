// The text forms of attribute values and their conversions to and from engine values.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "framework/nodes/Strech.h"

// What atoi gives where the game ships: strtol's result wrapped to 32 bits; "" gives 0.
int32_t strToInt(const std::string& text);
// The full 64-bit reading for wall-clock seconds and other wide values; beyond the range it
// saturates, "" and bad text give 0.
int64_t strToInt64(const std::string& text);
// A decimal number, or "a..b" for a fresh uniform draw between a and b; "" and bad text give 0.
float strToFloat(const std::string& text);
// True exactly for "yes", "Yes", "true", "True".
bool strToBool(const std::string& text);
// "XxY" in design points, with the position prefixes (frame:, right:, top:, ...) and "add:" offsets.
engine::Vec2 strToPoint(const std::string& text);
engine::Size strToSize(const std::string& text);
// "origin,size", each in point form.
engine::Rect strToRect(const std::string& text);
// "RRGGBB" in hexadecimal; "" gives white, missing pairs give 0.
engine::Color3B strToColor3B(const std::string& text);
// "RRGGBBAA" in hexadecimal; "" gives opaque white, missing pairs give 0.
engine::Color4B strToColor4B(const std::string& text);
// "additive", "disable", "alphapremultiplied", "alphanonpremultiplied"; anything else disables.
engine::BlendFunc strToBlendFunc(const std::string& text);

std::string intToStr(int32_t value);
std::string int64ToStr(int64_t value);
std::string floatToStr(float value);
std::string boolToStr(bool value);
std::string pointToStr(const engine::Vec2& point);
std::string sizeToStr(const engine::Size& size);
std::string rectToStr(const engine::Rect& rect);
// One of the four blend names, "" for any other pair.
std::string blendFuncToStr(const engine::BlendFunc& blend);

template <class>
inline constexpr bool kUnsupportedConversion = false;

template <class T>
T strTo(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return strToBool(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(strToFloat(text));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) > sizeof(int32_t)) {
        // 64-bit values (wall-clock seconds past 2038) keep every bit; unsigned ones take the
        // bit pattern of a negative text.
        return static_cast<T>(strToInt64(text));
    } else if constexpr (std::is_integral_v<T>) {
        // Unsigned targets get the 32-bit result's bit pattern.
        return static_cast<T>(strToInt(text));
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        return strToPoint(text);
    } else if constexpr (std::is_same_v<T, engine::Size>) {
        return strToSize(text);
    } else if constexpr (std::is_same_v<T, engine::Rect>) {
        return strToRect(text);
    } else if constexpr (std::is_same_v<T, engine::Color3B>) {
        return strToColor3B(text);
    } else if constexpr (std::is_same_v<T, engine::Color4B>) {
        return strToColor4B(text);
    } else if constexpr (std::is_same_v<T, engine::BlendFunc>) {
        return strToBlendFunc(text);
    } else if constexpr (std::is_same_v<T, Strech>) {
        return strToStrech(text);
    } else {
        static_assert(kUnsupportedConversion<T>, "no text form for this type");
    }
}

inline std::string toStr(const char* text) { return text ? text : ""; }

template <class T>
std::string toStr(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return boolToStr(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return floatToStr(static_cast<float>(value));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) > sizeof(int32_t)) {
        return int64ToStr(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        // "%d" of the 32 bits, so stored cipher words of 2^31 and above read back bit for bit.
        return intToStr(static_cast<int32_t>(static_cast<uint32_t>(value)));
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        return pointToStr(value);
    } else if constexpr (std::is_same_v<T, engine::Size>) {
        return sizeToStr(value);
    } else if constexpr (std::is_same_v<T, engine::Rect>) {
        return rectToStr(value);
    } else if constexpr (std::is_same_v<T, engine::BlendFunc>) {
        return blendFuncToStr(value);
    } else {
        static_assert(kUnsupportedConversion<T>, "no text form for this type");
    }
}
