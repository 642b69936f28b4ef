#include "battle/GarageFactor.h"

#include "battle/BattleAccounts.h"
#include "storage/DataBase.h"

GarageFactor::GarageFactor(const std::string& unitName)
    : m_table("upgrade_" + unitName), m_level(BattleAccounts::shared().getInt("GarageUnitLevel" + unitName, 0)) {}

namespace {

// An upgrade scales a figure by a factor well below a thousand.
constexpr ValueRange<float> kFactorRange{0, 1000};

}  // namespace

std::optional<float> GarageFactor::of(const std::string& column) const {
    return DataBase::shared().number(m_table, column, m_level, kFactorRange);
}
