/*
 * Lays the game's own values over mlUserData by building a key from each name or level. Getters
 * read with a default, while setters use write, which saves at once when auto-save is on, or store
 * where several changes belong to one save. save and clear add the version stamp and the reset
 * hooks to the base versions.
 */
#include "storage/UserData.h"

#include <algorithm>
#include <limits>

#include "storage/ResetHooks.h"

namespace {

std::string recordKey(int level) { return "levelsscores" + std::to_string(level); }

// Sums of stored values are formed wide and kept within int, whatever a save holds.
int saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void UserData::save() {
    // store changes only the document; write would call save again under auto-save and never end.
    store("version", toStr(kVersion));
    mlUserData::save();
}

void UserData::clear() {
    mlUserData::clear();
    // Runs after the document is emptied, so hooks that read this store find no old progress.
    ResetHooks::shared().runAll();
}

unsigned UserData::version() { return get<unsigned>("version", 1); }

int UserData::tower_upgradeLevel(const std::string& name) { return get<int>("tower_upgrade_level" + name, 0); }

void UserData::tower_upgradeLevel(const std::string& name, int level) { write("tower_upgrade_level" + name, level); }

int UserData::bonusitem_count(const std::string& name) { return get<int>("bonusitem" + name, 0); }

int UserData::bonusitem_add(const std::string& name, int count) {
    // A stock of 3 with a count of -5 gives -2, which is stored as 0.
    const int stock = std::max(saturated(static_cast<long long>(bonusitem_count(name)) + count), 0);
    write("bonusitem" + name, stock);
    return stock;
}

int UserData::bonusitem_sub(const std::string& name, int count) { return bonusitem_add(name, -count); }

void UserData::adoptShortBonusItemNames() {
    bool moved = false;
    for (const char* shortName : {"landmine", "dynamit", "icebomb"}) {
        const std::string oldKey = std::string("bonusitem") + shortName;
        const int stranded = get<int>(oldKey, 0);
        if (stranded <= 0) continue;
        const std::string item = std::string("bonusitem_") + shortName;
        // Both values change before the one save, so a kill never counts the stock twice.
        store("bonusitem" + item, toStr(saturated(static_cast<long long>(bonusitem_count(item)) + stranded)));
        // The zero makes the next run skip this name.
        store(oldKey, "0");
        moved = true;
    }
    if (moved) save();
}

int UserData::records_setByLevel(int level, int value) {
    const int record = std::max(get<int>(recordKey(level), 0), value);
    // Written before the sum so that the total includes it. The sum takes in the passed count
    // itself: with 3 passed, levels 0, 1, 2 and 3 are added.
    write(recordKey(level), record);
    long long total = 0;
    for (int i = 0, passed = level_getCountPassed(); i <= passed; ++i) total += get<int>(recordKey(i), 0);
    write("totalscores", saturated(total));
    return record;
}

int UserData::records_total() { return get<int>("totalscores", 0); }
