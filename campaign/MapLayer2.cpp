/*
 * Builds the campaign map, ties its buttons to islands and sends each menu action either to a
 * window on the same scene or to another scene. init binds the island buttons before it opens or
 * shuts them, and dispatches the quests before it draws their icons. Windows go through
 * pushWindow, which needs a SmartScene above the map; leaving goes through the Director. The
 * passed count is read from UserData when needed, but the buttons show it only as of the last
 * activateLocations, so that has to run again after the count changes.
 */
#include "campaign/MapLayer2.h"

#include <algorithm>

#include "campaign/CampaignLevels.h"
#include "campaign/CampaignRoutes.h"
#include "campaign/IslandLayer.h"
#include "campaign/QuestManager.h"
#include "campaign/QuestMenuSlot.h"
#include "campaign/TutorialManager.h"
#include "battle_ui/BoxMenu.h"
#include "battle_ui/GamePauseLayer.h"
#include "engine/actions/ActionInstants.h"
#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/scene/Director.h"
#include "framework/core/SoundControl.h"
#include "framework/events/EventScene.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/Language.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/DialogConfirm.h"
#include "gear/WikiPage.h"
#include "gear/WikiUnitButton.h"
#include "gear/WikiUnitsButton.h"
#include "storage/UserData.h"

namespace {

const char kDescription[] = "ini/layers/maplayer2.xml";
const char kLevelLocked[] = "ini/dialogs/dialog_level_locked.xml";
const char kSettings[] = "ini/layers/settings.xml";
const char kCredits[] = "ini/layers/credits.xml";
const char kWiki[] = "ini/layers/wiki_units.xml";
const char kLanguagePrefix[] = "lang_";
// The windows of the map's menu, of which one is open at a time.
const char* const kSideWindows[] = {"wiki_units", "settings", "credits", "bank"};

// The list is made on first use, so addExtension works even when called while other global objects
// are still being set up.
std::vector<MapLayer2::Extension>& extensions() {
    static std::vector<MapLayer2::Extension> list;
    return list;
}

int passedLevels() { return Singlton<UserData>::shared().level_getCountPassed(); }

// Gives null for a null node, a node that is not on a scene, and a scene of another class.
SmartScene* sceneOf(engine::Node* node) { return dynamic_cast<SmartScene*>(node ? node->getScene() : nullptr); }

}  // namespace

// An extension runs in the init of maps made after this call; a map that already exists is not
// touched.
void MapLayer2::addExtension(Extension extension) { extensions().push_back(std::move(extension)); }

// The callback added in init captures this map, so it is removed under the same key, the map's
// address, before the map is gone. Otherwise a later quest change would call into a destroyed
// object.
MapLayer2::~MapLayer2() { QuestMenuSlot::changes().remove(reinterpret_cast<std::intptr_t>(this)); }

bool MapLayer2::init() {
    if (!LayerExt::init()) return false;
    load(kDescription);
    bindLocations();
    activateLocations();
    // Dispatched before the icons are made and before this map listens for changes, so the first
    // fill comes after the quests have been processed.
    QuestManager::shared().dispatch();
    m_questsMenu = dynamic_cast<ScrollMenu*>(getChildByPath("questsmenu"));
    createQuestsIcons();
    QuestMenuSlot::changes().add(reinterpret_cast<std::intptr_t>(this), [this] { createQuestsIcons(); });
    // Extensions run last, when the island buttons and the quest menu are already in place for
    // them to use.
    for (const Extension& extension : extensions()) extension(*this);
    return true;
}

void MapLayer2::bindLocations() {
    m_locations = dynamic_cast<engine::Menu*>(getChildByPath("locations"));
    if (!m_locations) {
        engine::log("MapLayer2: %s has no menu \"locations\"", kDescription);
        return;
    }
    for (engine::Node* child : m_locations->getChildren()) {
        auto* item = dynamic_cast<mlMenuItem*>(child);
        if (!item) continue;
        // The number counts only the children that are menu items, so another kind of node between
        // them does not shift the islands. The order of the items in the layout therefore decides
        // which island a button opens.
        const int island = int(m_locationItems.size());
        item->setCallback([this, island](engine::Ref*) { cb_game(island); });
        m_locationItems.push_back(item);
    }
}

void MapLayer2::onEnter() {
    LayerExt::onEnter();
    // On the next frame, once the map and the windows pushed on entering are on stage.
    runAction(engine::CallFunc::create([] { TutorialManager::shared().dispatch("map_enter"); }).get());
    if (auto* menu = dynamic_cast<engine::Menu*>(getChildByName("menu"))) menu->setEnabled(true);
    // cb_game turns this menu off when it opens an island window; entering the stage turns it on
    // again.
    if (m_locations) m_locations->setEnabled(true);
    if (SoundControl* sound = soundControl()) sound->playMusic("##music_map##", true);
}

void MapLayer2::activateLocations() {
    const int passed = passedLevels();
    for (size_t i = 0; i < m_locationItems.size(); ++i) {
        mlMenuItem& item = *m_locationItems[i];
        const int island = int(i);
        // With 7 levels passed, island 0 takes its victory picture, island 1 is open if the
        // catalogue has its levels, and island 2 stays shut because it needs 12. Both states are
        // written, so the method can run again at any time.
        item.setEnabled(CampaignLevels::isIslandOpen(island, passed));
        if (island < CampaignLevels::islandOf(passed)) {
            const std::string victory = item.getParamCollection().get<std::string>("image_victory", "");
            if (!victory.empty()) item.setImageNormal(victory);
        }
    }
}

void MapLayer2::cb_game(int island) {
    const int passed = passedLevels();
    // The "game" button passes -1, which stands for the island of the next level to play.
    if (island < 0) island = CampaignLevels::nextIsland(passed, int(m_locationItems.size()));
    // Islands past the seventh never open; neither does one without levels or one still shut.
    if (island >= 7 || !CampaignLevels::isIslandOpen(island, passed)) {
        showLevelLocked();
        return;
    }
    // Done only after the checks above, so the locked dialog leaves the island buttons working.
    if (m_locations) m_locations->setEnabled(false);
    // The map is booked with the loader only while the window is built; the two calls belong
    // together, so no return may come between them.
    xmlLoader::bookDirectory(this);
    IntrusivePtr<IslandLayer> window = IslandLayer::create(island);
    xmlLoader::unbookDirectory(this);
    pushWindow(window.get());
}

// Does nothing for a null window or without a SmartScene, which lets callers hand over a window
// they could not create.
void MapLayer2::pushWindow(engine::Layer* window) {
    if (SmartScene* scene = sceneOf(this); scene && window) scene->pushLayer(window, true, false);
}

void MapLayer2::showLevelLocked() {
    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create(kLevelLocked, "noname", false);
    pushWindow(dialog.get());
}

void MapLayer2::createQuestsIcons() {
    // The menu is null when the layout has no "questsmenu"; the map then works without quest
    // icons. Also called through QuestMenuSlot::changes, to refill the menu.
    if (m_questsMenu) QuestMenuSlot::fill(*m_questsMenu);
}

// Closing the map means going back to the title, so the flag is ignored and the base class's own
// closing is not run.
void MapLayer2::disappearance(bool) { backToTitle(); }

void MapLayer2::backToTitle() {
    CampaignRoutes* routes = CampaignRoutes::current();
    // m_leaving is set only once a title scene exists: a second tap then does nothing, while a
    // failed attempt leaves the map usable.
    if (m_leaving || !routes) return;
    IntrusivePtr<engine::Scene> title = routes->makeTitle();
    if (!title) return;
    m_leaving = true;
    engine::Director::getInstance().replaceScene(title.get());
}

void MapLayer2::openGarage() {
    // The garage's exit builds a new map, so the garage replaces this one rather than piling
    // up above it.
    IntrusivePtr<engine::Scene> garage = EventScene::GetScene ? EventScene::GetScene("garage") : nullptr;
    // Without a scene factory, or when it gives no scene, the map simply stays.
    if (garage) engine::Director::getInstance().replaceScene(garage.get());
}

void MapLayer2::openInventory() {
    // Pushed: the inventory's "close" pops back to this map as it was.
    IntrusivePtr<engine::Scene> inventory = EventScene::GetScene ? EventScene::GetScene("inventory") : nullptr;
    if (!inventory) return;
    // Before the map leaves the stage, so that a hint pointing at the button closes on the
    // tap that followed it rather than on leaving the map.
    TutorialManager::shared().dispatch("map_openinventory");
    engine::Director::getInstance().pushScene(inventory.get());
}

// Looks the windows up by name on the scene, so a window is found only if its name was set to one
// of kSideWindows before it was pushed.
void MapLayer2::removeSideWindows() {
    engine::Scene* scene = getScene();
    if (!scene) return;
    for (const char* name : kSideWindows) {
        if (engine::Node* window = scene->getChildByName(name)) window->removeFromParent();
    }
}

void MapLayer2::openSettings() {
    engine::Scene* scene = getScene();
    // A settings window that is already open stays as it is. This check comes before
    // removeSideWindows, which would otherwise close it.
    if (!scene || scene->getChildByName("settings")) return;
    removeSideWindows();
    xmlLoader::bookDirectory(this);
    IntrusivePtr<GamePauseLayer> settings = GamePauseLayer::create(kSettings);
    xmlLoader::unbookDirectory(this);
    if (settings) settings->setName("settings");
    pushWindow(settings.get());
}

void MapLayer2::openCredits() {
    engine::Scene* scene = getScene();
    if (!scene || scene->getChildByName("credits")) return;
    removeSideWindows();
    IntrusivePtr<LayerExt> credits = LayerExt::create();
    credits->load(kCredits);
    // The name is what the check above and removeSideWindows look for; without it a second tap
    // would stack another window.
    credits->setName("credits");
    pushWindow(credits.get());
}

std::vector<std::string> MapLayer2::wikiUnits() { return WikiPage::shownUnits(); }

void MapLayer2::openWiki() {
    engine::Scene* scene = getScene();
    if (!scene || scene->getChildByName("wiki_units")) return;
    removeSideWindows();
    // Each item's badge marks its own unread page (WikiUnitButton).
    const std::vector<std::string> names = wikiUnits();
    // The layout reads these macros while it loads, so they are set before load and erased after
    // it. Both loops use the same list, so each macro set here is erased again: a unit named "a"
    // sets and erases "a_enabled".
    for (const std::string& name : names) xmlLoader::macros::set(name + "_enabled", boolToStr(true));
    IntrusivePtr<LayerExt> wiki = LayerExt::create();
    xmlLoader::bookDirectory(this);
    wiki->load(kWiki);
    xmlLoader::unbookDirectory(this);
    for (const std::string& name : names) xmlLoader::macros::erase(name + "_enabled");
    wiki->setName("wiki_units");
    // A wheel step scrolls the units by one row.
    auto wheel = engine::EventListenerMouse::create();
    // The wiki is held by a plain pointer, so the listener must not outlive it; it is registered
    // below with the wiki as its node.
    wheel->onMouseScroll = [layer = wiki.get()](engine::EventMouse* event) {
        auto* units = dynamic_cast<ScrollMenu*>(layer->getChildByPath("units2"));
        const float step = event->getScrollY();
        // Only the sign of the wheel step counts: 3 and 1 both scroll by -1, a negative step by 1,
        // and 0 leaves the list where it is.
        if (units) units->scroll(0, step > 0 ? -1 : step < 0 ? 1 : 0);
    };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel.get(), wiki.get());
    pushWindow(wiki.get());
}

// The name of the tapped node is the key of the unit, both for finding its page and for marking it
// read. The page is marked only after it has been pushed, so one that fails to load, or is not a
// layer, stays unread.
void MapLayer2::showUnitInfo(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const std::string name = node ? node->getName() : std::string();
    const std::string page = WikiPage::path(name);
    if (page.empty()) return;
    IntrusivePtr<engine::Node> info = xmlLoader::load_node(page);
    auto* layer = dynamic_cast<engine::Layer*>(info.get());
    SmartScene* scene = sceneOf(this);
    if (!layer || !scene) return;
    scene->pushLayer(layer, true, false);
    WikiPage::markRead(name);
    // The page is read now: the item's badge and the count on the map's button drop at once.
    if (auto* item = dynamic_cast<WikiUnitButton*>(sender)) item->refresh();
    if (auto* wiki = dynamic_cast<WikiUnitsButton*>(getChildByPath("menu/wiki"))) wiki->refresh();
}

void MapLayer2::changeLanguage(const std::string& code) {
    Language::shared().set(code);
    UserData& data = Singlton<UserData>::shared();
    // Saved before the scene is replaced, whether or not a new map can be made; without one, the
    // current map stays with its old texts.
    data.save();
    // The texts of this map are in the old language: a new map shows the new one.
    if (EventScene::GetScene) {
        if (IntrusivePtr<engine::Scene> map = EventScene::GetScene("map")) engine::Director::getInstance().replaceScene(map.get());
    }
}

void MapLayer2::openAllLevels() {
    // Never beyond the levels the catalogue holds: a passed count past them would unlock
    // levels without map files.
    UserData& data = Singlton<UserData>::shared();
    // The larger value is kept, so the count never drops: with 20 passed and 18 levels in the
    // catalogue it stays 20.
    data.level_setCountPassed(std::max(data.level_getCountPassed(), CampaignLevels::levelCount()));
    data.save();
    // This map stays on stage, so its buttons have to be brought up to the new count here.
    activateLocations();
}

// Turns an action name from the layout into a callback. Many of the callbacks capture this map, so
// they must not be called after it is destroyed. Names not known here go on to the base class.
NodeCallback MapLayer2::get_callback_by_description(const std::string& description) {
    if (description == "back") return [this](engine::Ref*) { backToTitle(); };
    if (description == "garage") return [this](engine::Ref*) { openGarage(); };
    if (description == "inventory") return [this](engine::Ref*) { openInventory(); };
    if (description == "game") return [this](engine::Ref*) { cb_game(-1); };
    if (description == "wiki") return [this](engine::Ref*) { openWiki(); };
    if (description == "showunitinfo") return [this](engine::Ref* sender) { showUnitInfo(sender); };
    if (description == "items") return [](engine::Ref*) { BoxMenu::openItemShop(); };
    if (description == "settings") return [this](engine::Ref*) { openSettings(); };
    if (description == "credits") return [this](engine::Ref*) { openCredits(); };
    if (description == "openalllevels") return [this](engine::Ref*) { openAllLevels(); };
    if (description == "screenmode") {
        return [](engine::Ref* sender) {
            // The cast gives null when the sender is not an mlMenuItem, which switchScreenMode
            // accepts.
            if (CampaignRoutes* routes = CampaignRoutes::current()) routes->switchScreenMode(dynamic_cast<mlMenuItem*>(sender));
        };
    }
    // These two names get a callback that does nothing, so they are not passed on to the base
    // class.
    if (description == "rateme" || description == "shop") return [](engine::Ref*) {};
    if (description.rfind(kLanguagePrefix, 0) == 0) {
        // "lang_en" leaves "en"; the - 1 drops the closing zero that sizeof counts.
        const std::string code = description.substr(sizeof kLanguagePrefix - 1);
        return [this, code](engine::Ref*) { changeLanguage(code); };
    }
    return LayerExt::get_callback_by_description(description);
}
