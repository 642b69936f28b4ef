// The campaign map: one button per island (open, won or shut), the way back to the title and
// the menu of the screens around the battles (garage, items, inventory, encyclopaedia, settings, credits,
// languages, screen mode), and the slot of the active quests' icons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "framework/nodes/LayerExt.h"
#include "framework/widgets/ScrollMenu.h"
#include "framework/widgets/mlMenuItem.h"

class MapLayer2 : public LayerExt {
public:
    // Runs at the end of every map layer's init: later screens put their buttons (the
    // badges of chests, the wheel and the garage) on the map through one of these.
    using Extension = std::function<void(MapLayer2& layer)>;

    static IntrusivePtr<MapLayer2> create() { return make_intrusive<MapLayer2>(); }
    ~MapLayer2() override;
    // Loads ini/layers/maplayer2.xml, binds the island items, shows which are open and fills
    // the quest icons, which follow the quests' changes while the layer lives.
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "MapLayer2"; }

    NodeCallback get_callback_by_description(const std::string& description) override;

    // Island i is enabled exactly when it is open; islands whose levels are all passed show
    // their `image_victory`.
    void activateLocations();
    // Opens the island window of island i; -1 the island of the next level. An island that is
    // shut (or has no levels) opens the level-locked dialog instead.
    void cb_game(int island);
    // The back key leaves for the title, like the "back" button.
    void disappearance(bool force) override;

    engine::Menu* getLocations() const { return m_locations.get(); }
    const std::vector<IntrusivePtr<mlMenuItem>>& getLocationItems() const { return m_locationItems; }
    ScrollMenu* getQuestsMenu() const { return m_questsMenu.get(); }

    static void addExtension(Extension extension);
    // The names the encyclopaedia shows as met: the stored "createdunits" (each a plain name,
    // others skipped with a line), then the five towers.
    static std::vector<std::string> wikiUnits();

private:
    void bindLocations();
    void createQuestsIcons();
    void pushWindow(engine::Layer* window);
    void backToTitle();
    void openGarage();
    void openInventory();
    void openSettings();
    void openCredits();
    void openWiki();
    void showUnitInfo(engine::Ref* sender);
    void changeLanguage(const std::string& code);
    void openAllLevels();
    void showLevelLocked();
    // Removes the map's windows that replace one another: encyclopaedia, settings, credits, bank.
    void removeSideWindows();

    IntrusivePtr<engine::Menu> m_locations;
    std::vector<IntrusivePtr<mlMenuItem>> m_locationItems;
    IntrusivePtr<ScrollMenu> m_questsMenu;
    bool m_leaving = false;
};
