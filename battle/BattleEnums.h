// The small enumerations shared by the battle model, with the text forms the data files use.
#pragma once

#include <string>

enum GameMode : int { kGameModeNormal = 0, kGameModeHard = 1 };

enum UnitLayer : int { kUnitLayerEarth = 0, kUnitLayerSky = 1, kUnitLayerSea = 2, kUnitLayerAny = 3 };

// Bits 8 and 9 carry the side (0x100 defenders, 0x200 attackers), the low byte the kind.
enum UnitType : int {
    kUnitTypeOther = 0,
    kUnitTypeBase = 1,
    kUnitTypeCreep = 0x202,
    kUnitTypeTower = 0x104,
    kUnitTypeDesant = 0x108,
    kUnitTypeHero = 0x110,
    kUnitTypeBullet = 0x120,
};

enum RouteSubType : int { kRouteRandom = -1, kRouteMain = 0, kRouteLeft = 1, kRouteRight = 2 };

enum BodyType : int { kBodyEquipment = 0, kBodyMeat = 1 };

// "normal" or "hard": also the names of the level file's mode sections.
std::string gameModeToStr(GameMode mode);

// Texts compare exactly; unknown texts give the first value of each table.
UnitLayer strToUnitLayer(const std::string& text);
UnitType strToUnitType(const std::string& text);
RouteSubType strToRouteSubType(const std::string& text);
BodyType strToBodyType(const std::string& text);
// Empty for values outside the table.
std::string unitLayerToStr(UnitLayer layer);
std::string unitTypeToStr(UnitType type);

// Two units are enemies exactly when their sides differ.
inline bool isEnemies(UnitType a, UnitType b) { return (a ^ b) > 255; }
