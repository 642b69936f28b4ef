// The window of one island: its six levels with their numbers, locks and stars in the shown
// mode, the switch between normal and hard, and the gold award; a level button launches the
// level through its loading screen.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleEnums.h"
#include "engine/ui/Menu.h"
#include "framework/nodes/LayerExt.h"
#include "framework/widgets/mlMenuItem.h"

class IslandLayer : public LayerExt {
public:
    static IntrusivePtr<IslandLayer> create(int island) { return make_intrusive<IslandLayer>(island); }
    using LayerExt::init;
    // Loads ini/layers/map/levelpack.xml with the macro island_index = island + 1; the mode
    // is the last launch mode.
    bool init(int island);
    const char* typeName() const override { return "IslandLayer"; }

    // "game:" + n launches position n (-1: the next level of the island); "mode" switches the mode.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void activateLocations();
    void displayStars();
    void displayModeButtonState();
    void displayAward();
    // Launches position n of the island in the shown mode (once: a second tap while the first
    // launch is under way does nothing); -1 the last level of a won island, else the next one.
    void cb_game(int position);
    void cb_gamemode();

    int getIsland() const { return m_island; }
    GameMode getMode() const { return m_mode; }
    const std::vector<IntrusivePtr<mlMenuItem>>& getLocationItems() const { return m_locationItems; }
    bool isLaunching() const { return m_launching; }

private:
    int levelAt(int position) const;

    int m_island = 0;
    GameMode m_mode = kGameModeNormal;
    bool m_launching = false;
    IntrusivePtr<engine::Menu> m_locations;
    std::vector<IntrusivePtr<mlMenuItem>> m_locationItems;
};
