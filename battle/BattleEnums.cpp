/*
 * Converts the battle enumerations to and from the words of the data files through constant
 * tables. One pair of templates searches them from the top in both directions, so the order of the
 * rows matters: the first row is also the answer for unknown text.
 */
#include "battle/BattleEnums.h"

#include <array>
#include <utility>

namespace {

template <class E, size_t N>
using TextTable = std::array<std::pair<E, const char*>, N>;

// Unknown or empty text becomes earth, so that row must stay first.
constexpr TextTable<UnitLayer, 4> kLayers{{
    {kUnitLayerEarth, "earth"}, {kUnitLayerSky, "sky"}, {kUnitLayerSea, "sea"}, {kUnitLayerAny, "any"}}};

constexpr TextTable<UnitType, 7> kTypes{{{kUnitTypeOther, "other"},
                                         {kUnitTypeBase, "base"},
                                         {kUnitTypeCreep, "creep"},
                                         {kUnitTypeTower, "tower"},
                                         {kUnitTypeDesant, "desant"},
                                         {kUnitTypeHero, "hero"},
                                         {kUnitTypeBullet, "bullet"}}};

// Two spellings give the random route, the word and its number; an unknown route is random too.
constexpr TextTable<RouteSubType, 5> kSubTypes{{{kRouteRandom, "random"},
                                                {kRouteRandom, "-1"},
                                                {kRouteMain, "main"},
                                                {kRouteLeft, "left"},
                                                {kRouteRight, "right"}}};

constexpr TextTable<BodyType, 2> kBodies{{{kBodyEquipment, "equipment"}, {kBodyMeat, "meat"}}};

// The first table entry is the fallback for unknown text.
template <class E, size_t N>
E fromText(const TextTable<E, N>& table, const std::string& text) {
    // Compares exactly, so "Sky" does not match "sky" and falls through to the first row.
    for (const auto& [value, name] : table) {
        if (text == name) return value;
    }
    return table.front().first;
}

// With several rows for one value, the topmost name would be returned. A value in no row, such as
// a number cast to the enum, gives an empty string.
template <class E, size_t N>
std::string toText(const TextTable<E, N>& table, E value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) return name;
    }
    return {};
}

}  // namespace

// Anything but hard reads as "normal", so the result is never empty.
std::string gameModeToStr(GameMode mode) { return mode == kGameModeHard ? "hard" : "normal"; }

UnitLayer strToUnitLayer(const std::string& text) { return fromText(kLayers, text); }
UnitType strToUnitType(const std::string& text) { return fromText(kTypes, text); }
RouteSubType strToRouteSubType(const std::string& text) { return fromText(kSubTypes, text); }
BodyType strToBodyType(const std::string& text) { return fromText(kBodies, text); }
std::string unitLayerToStr(UnitLayer layer) { return toText(kLayers, layer); }
std::string unitTypeToStr(UnitType type) { return toText(kTypes, type); }
