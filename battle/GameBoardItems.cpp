// GameBoard: bonus items the player drops on the map, their placement around the tapped point
// and their strength from the game database (the item half of the board).
#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle/GameBoard.h"
#include "battle/mlEffect.h"
#include "battle/mlUnitInfo.h"
#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/Geometry.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"
#include "storage/DataBase.h"

namespace {

// An item must be dropped this close to the main lane of a route of its layer.
constexpr float kItemRouteDistance = 70;
// The circle of several items is drawn flattened like the map.
constexpr float kFlattening = 1.5f;
// Units one drop may make: a damaged count would ask for a circle of billions of points.
constexpr int kMostItemsPerDrop = 100;
// Every item unit also chills what it hits.
constexpr float kItemIceTime = 0.5f;
constexpr float kItemIceRatePerDamage = 2;

// Offsets of the item units: a circle for several, the tapped point itself for one.
std::vector<engine::Vec2> itemOffsets(int count, float spread) {
    if (count == 1) return {engine::Vec2::ZERO};
    std::vector<engine::Vec2> offsets;
    computePointsByRadius(offsets, spread, count, static_cast<float>(randomNumber() % 360));
    return offsets;
}

// The database value of an optional column, when the item's table has it.
void readOptional(const std::string& name, const char* column, int level, float& field) {
    if (DataBase::shared().isExist(name, column)) field = DataBase::shared().get<float>(name, column, level);
}

}  // namespace

bool GameBoard::createBonusItem(const engine::Vec2& position, const std::string& name) {
    const UnitLayer layer = mlUnitInfo::shared().info(name).layer;
    if (!checkPointOnRoute(position, kItemRouteDistance, layer, nullptr)) return false;
    const DataBase& base = DataBase::shared();
    const int maxLevel = base.get<int>(name, "maxlevel", 0);
    const int level = std::min(BattleAccounts::shared().getInt("GarageUnitLevel" + name, 0), maxLevel - 1);
    int count = base.get<int>(name, "count", level);
    if (count > kMostItemsPerDrop) {
        engine::log("[ini/database.xml] table %s row %d: count %d is out of range 0..%d, read as 0", name.c_str(), level,
                    count, kMostItemsPerDrop);
        count = 0;
    }
    const float spread = base.get<float>(name, "radiusforcreate", level);
    const float interval = base.get<float>(name, "interval", level);
    xmlLoader::macros::set(name + "_radiusforcreate", toStr(spread));
    if (count <= 0) return true;

    std::vector<engine::Vec2> offsets = itemOffsets(count, spread);
    float delay = 0;
    for (int item = 0; item < count && !offsets.empty(); ++item) {
        const auto pick = static_cast<size_t>(randomNumber()) % offsets.size();
        const engine::Vec2 offset = offsets[pick];
        offsets.erase(offsets.begin() + static_cast<std::ptrdiff_t>(pick));
        const engine::Vec2 at(position.x + offset.x, position.y + offset.y / kFlattening);
        if (delay == 0) {
            createBonusItemUnit(name, at, level);
        } else {
            m_clock.runAfter(delay, [this, name, at, level] { createBonusItemUnit(name, at, level); });
        }
        delay += interval;
    }
    return true;
}

// The item's file values reach its "oncreate" event; the database values are set after it.
void GameBoard::createBonusItemUnit(const std::string& name, const engine::Vec2& position, int level) {
    IntrusivePtr<Unit> item = Unit::create("ini/units", name + ".xml");
    if (!item) return;
    item->setPosition(position);
    addUnit(item);
    const DataBase& base = DataBase::shared();
    const float damage = base.get<float>(name, "damage", level);
    if (mlEffect* effect = item->getEffect()) {
        mlEffect::Positive& positive = effect->positive;
        positive.damage = damage;
        readOptional(name, "velocityrate", level, positive.velocityRate);
        readOptional(name, "velocitytime", level, positive.velocityTime);
        readOptional(name, "firerate", level, positive.fireRate);
        readOptional(name, "firetime", level, positive.fireTime);
        positive.iceTime = kItemIceTime;
        positive.iceRate = kItemIceRatePerDamage * damage;
    }
    item->setRadius(base.get<float>(name, "radius", level));
}
