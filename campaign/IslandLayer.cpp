/*
 * Builds the window of one island from its layout and keeps the level buttons in menu order, so a
 * button's index is its position on the island. init reads the progress and the last launch mode
 * from UserData and fills the labels; switching the mode changes m_mode and redraws only what
 * depends on it. A tap on a level ends in cb_game, which checks the level, gets a loading scene
 * from CampaignRoutes and replaces the current scene with it.
 */
#include "campaign/IslandLayer.h"

#include "battle/LevelParams.h"
#include "campaign/CampaignLevels.h"
#include "campaign/CampaignRoutes.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/Language.h"
#include "storage/UserData.h"

namespace {

const char kDescription[] = "ini/layers/map/levelpack.xml";
const char kGamePrefix[] = "game:";

UserData& data() { return Singlton<UserData>::shared(); }

// A null node or one that is not a label is skipped, so a layout may leave a label out.
void setLabel(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) label->setString(text);
}

}  // namespace

bool IslandLayer::init(int island) {
    if (!LayerExt::init()) return false;
    m_island = island;
    // Set before load, which uses it, and erased after, so that no later layout sees this island's
    // number.
    xmlLoader::macros::set("island_index", std::to_string(island + 1));
    load(kDescription);
    xmlLoader::macros::erase("island_index");
    // A stored mode other than hard counts as normal, so m_mode holds one of these two.
    m_mode = data().level_getLastLaunchMode() == kGameModeHard ? kGameModeHard : kGameModeNormal;
    m_locations = dynamic_cast<engine::Menu*>(getChildByPath("locations"));
    if (m_locations) {
        for (engine::Node* child : m_locations->getChildren()) {
            if (auto* item = dynamic_cast<mlMenuItem*>(child)) m_locationItems.push_back(item);
        }
    } else {
        engine::log("IslandLayer: %s has no menu \"locations\"", kDescription);
    }
    activateLocations();
    displayModeButtonState();
    displayAward();
    displayStars();
    return true;
}

// Position 2 of island 1 is level 1 * 6 + 2 = 8, counted from 0.
int IslandLayer::levelAt(int position) const { return m_island * CampaignLevels::kLevelsPerIsland + position; }

void IslandLayer::activateLocations() {
    const int passed = data().level_getCountPassed();
    for (size_t i = 0; i < m_locationItems.size(); ++i) {
        mlMenuItem& item = *m_locationItems[i];
        const int level = levelAt(int(i));
        // The passed count is also the index of the next level. With 8 passed, levels 6 and 7 of
        // island 1 take the passed picture, level 8 is enabled, and 9 to 11 keep the state the
        // layout gave them.
        if (level < passed) {
            item.setEnabled(true);
            const std::string image = item.getParamCollection().get<std::string>("passed", "");
            if (!image.empty()) item.setImageNormal(image);
        } else if (level == passed) {
            item.setEnabled(true);
        }
        if (engine::Node* index = item.getChildByName("index")) {
            setLabel(index, std::to_string(level + 1));
            index->setOpacity(level <= passed ? 255 : 128);
        }
    }
}

void IslandLayer::displayStars() {
    for (size_t i = 0; i < m_locationItems.size(); ++i) {
        const int stars = data().level_getScoresByIndex(levelAt(int(i)), m_mode);
        // A score of 2 shows star1 and star2 and hides star3.
        for (int star = 1; star <= 3; ++star) {
            if (engine::Node* node = m_locationItems[i]->getChildByName("star" + std::to_string(star)))
                node->setVisible(star <= stars);
        }
    }
}

void IslandLayer::displayModeButtonState() {
    const char* key = m_mode == kGameModeHard ? "gamemode_hard" : "gamemode_normal";
    setLabel(getChildByPath("menu/mode/normal/text"), Language::shared().string(key, Language::kDefaultDepth));
}

void IslandLayer::displayAward() {
    const unsigned gold = LevelParams::shared().getAwardGold(levelAt(0), 3, m_mode == kGameModeHard);
    setLabel(getChildByPath("award"), "@" + std::to_string(gold));
}

void IslandLayer::cb_gamemode() {
    m_mode = m_mode == kGameModeHard ? kGameModeNormal : kGameModeHard;
    displayModeButtonState();
    displayAward();
    displayStars();
}

void IslandLayer::cb_game(int position) {
    if (m_launching) return;
    const int passed = data().level_getCountPassed();
    // With 8 levels passed, island 0 is won and gives position 5, while island 1 gives 8 % 6 = 2.
    if (position < 0) {
        const bool won = m_island < CampaignLevels::islandOf(passed);
        position = won ? CampaignLevels::kLastPosition : passed % CampaignLevels::kLevelsPerIsland;
    }
    const int level = levelAt(position);
    if (!CampaignLevels::canLaunch(level, passed)) return;
    CampaignRoutes* routes = CampaignRoutes::current();
    IntrusivePtr<engine::Scene> loading = routes ? routes->makeLevelLoading(level, m_mode) : nullptr;
    if (!loading) {
        engine::log("IslandLayer: cannot open the loading screen of level %d", level);
        return;
    }
    // Set only once the loading scene exists, so a failed attempt can be tried again.
    m_launching = true;
    data().level_setLastLaunchMode(m_mode);
    data().save();
    engine::Director::getInstance().replaceScene(loading.get());
}

NodeCallback IslandLayer::get_callback_by_description(const std::string& description) {
    if (description.rfind(kGamePrefix, 0) == 0) {
        // sizeof counts the closing zero of the prefix, hence the - 1: "game:3" leaves "3".
        const std::optional<int> position = CampaignLevels::levelPosition(description.substr(sizeof kGamePrefix - 1));
        if (!position) return nullptr;
        const int chosen = *position;
        return [this, chosen](engine::Ref*) { cb_game(chosen); };
    }
    if (description == "mode") return [this](engine::Ref*) { cb_gamemode(); };
    return LayerExt::get_callback_by_description(description);
}
