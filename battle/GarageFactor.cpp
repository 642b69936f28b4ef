#include "battle/GarageFactor.h"

#include "battle/BattleAccounts.h"
#include "storage/DataBase.h"

GarageFactor::GarageFactor(const std::string& unitName)
    : m_table("upgrade_" + unitName), m_level(BattleAccounts::shared().getInt("GarageUnitLevel" + unitName, 0)) {}

std::optional<float> GarageFactor::of(const std::string& column) const {
    const DataBase& base = DataBase::shared();
    if (!base.isExist(m_table, column, m_level)) return std::nullopt;
    return base.get<float>(m_table, column, m_level);
}
