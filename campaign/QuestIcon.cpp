/*
 * Builds a quest's map button from the quest's own icon file, opens its description window on a
 * click and pays the award from there. Values reach the xml files as macros that are set before a
 * load and erased after it. The window's buttons come back through get_callback_by_description,
 * because the icon is booked as a callback directory during the load. A successful award closes
 * the window and has the quest manager rebuild its active quests.
 */
#include "campaign/QuestIcon.h"

#include <algorithm>

#include "campaign/QuestManager.h"
#include "campaign/TutorialManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/StringUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/DialogConfirm.h"
#include "services/StatisticEvents.h"
#include "storage/UserData.h"

namespace {
using macros = xmlLoader::macros;

SmartScene* runningScene() { return dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene()); }
}  // namespace

bool QuestIcon::init(Quest* quest) {
    if (!quest || !mlMenuItem::init()) return false;
    m_quest = quest;
    setCallback([this](engine::Ref*) { click(); });
    // Has to precede the load, which is when the icon's file can use the macro; it is erased
    // afterwards so that no later file picks it up.
    macros::set("award_enabled", toStr(quest->isComplite()));
    load(quest->getIconPath());
    macros::erase("award_enabled");
    // Named after its quest, so a path such as a tutorial's target can find it.
    setName(quest->getName());
    m_indicator = getNodeByPath(this, getParamCollection().get("path_awardindicator"));
    showIndicator();
    return true;
}

void QuestIcon::showIndicator() {
    // The indicator is optional: a path that finds no node leaves it null.
    if (m_indicator) m_indicator->setVisible(m_quest->isComplite());
}

void QuestIcon::onEnter() {
    mlMenuItem::onEnter();
    showIndicator();
    const std::string firstShown = "QuestIcon_onEnter_" + m_quest->getName();
    // The flag defaults to true and is stored per quest name, so an icon rebuilt for the same
    // quest does not play the event again.
    if (!UserData::shared().get<bool>(firstShown, true)) return;
    UserData::shared().write(firstShown, false);
    runEvent("onActivate");
}

std::vector<std::string> QuestIcon::setDescriptionMacros() {
    Quest& quest = *m_quest;
    std::vector<std::string> names;
    auto set = [&names](const std::string& name, const std::string& value) {
        macros::set(name, value);
        names.push_back(name);
    };
    std::vector<std::string> icons;
    split(icons, quest.getAwardIcons(), ',');
    // Only pairs of icon and award are set: icons "a,b,c" with two awards fill the numbers 0 and
    // 1, and the third icon is dropped.
    const size_t shown = std::min(icons.size(), quest.getAwardsCount());
    for (size_t k = 0; k < shown; ++k) {
        set("award_icon" + toStr(k), icons[k]);
        set("award_text" + toStr(k), toStr(quest.getAwardValue(k)));
        set("award_visible" + toStr(k), "yes");
    }
    // Runs before the progress macros, as isComplite recomputes the sums they read. The shown
    // progress is capped: 7 done of 5 needed shows 5.
    const bool complete = quest.isComplite();
    set("award_visibled", toStr(complete));
    set("awardlock_visibled", toStr(!complete));
    set("progress1", toStr(std::min(quest.getProgressComplite(), quest.getProgressNeccessary())));
    set("progress2", toStr(quest.getProgressNeccessary()));
    set("showprogress", toStr(quest.getIsShowProgress()));
    set("caption", quest.getCaption());
    set("description", quest.getDescription());
    set("character", quest.getCharacter());
    return names;
}

void QuestIcon::click() {
    runEvent("activateStop");
    IntrusivePtr<LayerExt> layer = LayerExt::create();
    // The description's buttons find the icon's callbacks.
    xmlLoader::bookDirectory(this);
    const std::vector<std::string> names = setDescriptionMacros();
    const std::string& path = m_quest->getDescriptionPath();
    layer->load(path);
    for (const std::string& name : names) macros::erase(name);
    xmlLoader::unbookDirectory(this);
    // Without the file the window is not shown, only reported; the tutorial event below goes out
    // either way.
    if (!isFileExist(path)) {
        ParamCollection params;
        params["event"] = "error_filenotfound";
        params["path"] = path;
        statistic::send(params);
    } else if (SmartScene* scene = runningScene()) {
        scene->pushLayer(layer.get(), true, false);
        m_description = layer;
    }
    TutorialManager::shared().dispatch("quest_opendesc");
}

NodeCallback QuestIcon::get_callback_by_description(const std::string& description) {
    if (description == "award") return [this](engine::Ref* sender) { award(sender); };
    if (description == "awardlock") return [this](engine::Ref*) { showAwardLock(); };
    return mlMenuItem::get_callback_by_description(description);
}

void QuestIcon::award(engine::Ref* sender) {
    // The rebuild after the award refreshes the quest menu, which removes this icon.
    IntrusivePtr<QuestIcon> self(this);
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    // Disabled before the payout and enabled again only if it fails; after a success the window
    // goes away.
    if (button) button->setEnabled(false);
    if (!m_quest->award()) {
        // Nothing or not all was paid: the player may try again.
        if (button) button->setEnabled(true);
        return;
    }
    if (m_description) m_description->disappearance(false);
    m_description.reset();
    QuestManager::shared().dispatch();
}

void QuestIcon::showAwardLock() {
    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create(kAwardLockDialog, "noname", false);
    if (SmartScene* scene = runningScene(); scene && dialog) scene->pushLayer(dialog.get(), true, false);
}
