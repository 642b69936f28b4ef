#include "battle/BattleAccounts.h"

namespace {

// Stands in before the score counter and the user data are wired up: nothing is kept.
class NoAccounts : public BattleAccounts {
public:
    void setMoney(int, int, bool) override {}
    void change(int, int, bool) override {}
    float complexityLevel(int) override { return 1.0f; }
    void level_incReplayCount(int, GameMode) override {}
    int getInt(const std::string&, int fallback) override { return fallback; }
    void setInt(const std::string&, int) override {}
};

NoAccounts g_noAccounts;
BattleAccounts* g_installed = nullptr;

}  // namespace

BattleAccounts& BattleAccounts::shared() { return g_installed ? *g_installed : g_noAccounts; }

void BattleAccounts::install(BattleAccounts* accounts) { g_installed = accounts; }
