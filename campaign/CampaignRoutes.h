// What the campaign's screens ask of the application above them: the title screen, the loading
// screen of a level and the screen-mode switch. The map and the island window reach those
// screens only through this, so the campaign does not include the application.
#pragma once

#include "battle/BattleEnums.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Scene.h"

class mlMenuItem;

class CampaignRoutes {
public:
    virtual ~CampaignRoutes() = default;
    // A new title screen, as after leaving the map with "back".
    virtual IntrusivePtr<engine::Scene> makeTitle() = 0;
    // The loading screen that opens the level in the mode; empty when it cannot be built.
    virtual IntrusivePtr<engine::Scene> makeLevelLoading(int levelIndex, GameMode mode) = 0;
    // Flips the stored full-screen setting, shows it on `item` (may be null) and offers a restart.
    virtual void switchScreenMode(mlMenuItem* item) = 0;

    // The application installs itself at start-up (not owned); with none the screens log and stay.
    static void install(CampaignRoutes* routes);
    static CampaignRoutes* current();
};
