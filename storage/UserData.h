// The game's user-data store: version stamp, tower upgrade levels, bonus items, level records, full reset.
#pragma once

#include <string>

#include "framework/core/Singlton.h"
#include "storage/mlUserData.h"

class UserData : public mlUserData, public Singlton<UserData> {
public:
    // Stamps "version" 2, then writes the document.
    void save() override;
    // Forgets all progress: an empty document, then every ResetHooks hook (score counter,
    // tower catalogue, gear, tutorials, quests, achievements join there).
    void clear() override;

    // "version", 1 for documents written before the stamp existed.
    unsigned version();

    int tower_upgradeLevel(const std::string& name);
    void tower_upgradeLevel(const std::string& name, int level);

    int bonusitem_count(const std::string& name);
    // The new stock, never below 0.
    int bonusitem_add(const std::string& name, int count);
    int bonusitem_sub(const std::string& name, int count);
    // Rewards once granted "landmine", "dynamit" and "icebomb" under these short names, which
    // the box and the shop never read: such stock joins the item's real stock, in one save.
    // Runs when the store is created and for each profile the player switches to.
    void adoptShortBonusItemNames();

    // The stored best of the level and the new value; also refreshes "totalscores".
    int records_setByLevel(int level, int value);
    int records_total();

    static constexpr unsigned kVersion = 2;

private:
    void onCreate() override { adoptShortBonusItemNames(); }
};
