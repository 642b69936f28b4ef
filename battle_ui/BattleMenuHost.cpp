/*
 * Keeps one replaceable host pointer and falls back to a do-nothing instance, so callers of
 * shared() need no null check.
 */
#include "battle_ui/BattleMenuHost.h"

namespace {

BattleMenuHost*& installedHost() {
    static BattleMenuHost* host = nullptr;
    return host;
}

}  // namespace

BattleMenuHost& BattleMenuHost::shared() {
    static BattleMenuHost idle;
    BattleMenuHost* host = installedHost();
    return host ? *host : idle;
}

void BattleMenuHost::install(BattleMenuHost* host) { installedHost() = host; }
