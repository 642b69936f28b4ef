/*
 * Answers gear queries through one shared pointer to the installed source, or with neutral factors
 * when none is set.
 */
#include "battle/TowerGearSource.h"

namespace {

const TowerGearSource* g_source = nullptr;

}  // namespace

TowerGearSource::~TowerGearSource() {
    // A source installed later in its place stays.
    if (g_source == this) g_source = nullptr;
}

void TowerGearSource::install(const TowerGearSource* source) { g_source = source; }

TowerGearPowers TowerGearSource::of(const std::string& tower) { return g_source ? g_source->powersOf(tower) : TowerGearPowers(); }
