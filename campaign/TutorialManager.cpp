#include "campaign/TutorialManager.h"

#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

namespace {
const std::string kCounterPrefix = "tutorial";
}  // namespace

void TutorialManager::onCreate() {
    Tutorial::bookProperties();
    ResetHooks::shared().add("TutorialManager", [] { TutorialManager::shared().recreate(); });
    load();
}

void TutorialManager::load() {
    const auto doc = xmlLoader::getDoc(kPath);
    const pugi::xml_node root = doc->document_element().first_child();
    loadList(root.child("list"));
    const pugi::xml_node events = root.child("events");
    loadEvents(events.child("run"), m_runEvents);
    loadEvents(events.child("close"), m_closeEvents);
}

void TutorialManager::loadList(const pugi::xml_node& list) {
    for (pugi::xml_node element : list.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string dispatched = element.attribute("dispatched").as_string();
        if (!dispatched.empty() && !strToBool(xmlLoader::macros::parse(dispatched))) continue;
        TutorialInfo info;
        info.filename = element.attribute("filename").as_string();
        info.after = element.attribute("after").as_string();
        info.count = element.attribute("count").as_int(1);
        info.forced = element.attribute("forced").as_bool(false);
        m_infos[element.name()] = info;
    }
}

void TutorialManager::loadEvents(const pugi::xml_node& events, std::multimap<std::string, std::string>& table) {
    for (pugi::xml_node element : events.children()) {
        if (element.type() == pugi::node_element) table.emplace(element.name(), element.attribute("value").as_string());
    }
}

void TutorialManager::recreate() {
    m_infos.clear();
    m_runEvents.clear();
    m_closeEvents.clear();
    if (m_current) close(m_current.get(), kClosedByReset);
    load();
}

int TutorialManager::shownCount(const std::string& name) { return UserData::shared().get<int>(kCounterPrefix + name, 0); }

void TutorialManager::raiseShownCount(const std::string& name) {
    UserData::shared().write(kCounterPrefix + name, shownCount(name) + 1);
}

void TutorialManager::countShown(const std::string& name) {
    // Saved at once: the map's daily award waits on a counter, and a run that ends right
    // after the hint must not show the hint again or hold back the award.
    raiseShownCount(name);
    UserData::shared().save();
}

bool TutorialManager::dispatch(const std::string& event, const ParamCollection* /*params*/) {
    bool acted = false;
    // A tutorial whose scene was left is closed (and counted as shown) by the next event. One
    // under a window pushed over its layer has stepped off the stage with the layer, but its
    // scene still runs: the window's own event (a quest's description) may be what closes it.
    if (m_current && !m_current->isRunning() && m_current->getScene() != engine::Director::getInstance().getRunningScene()) {
        close(m_current.get(), kClosedByLeaving);
        acted = true;
    }
    if (m_current) return closeByEvent(event) || acted;
    return openByEvent(event) || acted;
}

bool TutorialManager::closeByEvent(const std::string& event) {
    const auto [begin, end] = m_closeEvents.equal_range(event);
    for (auto it = begin; it != end; ++it) {
        if (it->second != m_current->getName()) continue;
        // The closing event may open a tutorial of its own once nothing is open.
        if (!close(m_current.get(), event)) openByEvent(event);
        return true;
    }
    return false;
}

bool TutorialManager::openByEvent(const std::string& event) {
    const auto [begin, end] = m_runEvents.equal_range(event);
    for (auto it = begin; it != end; ++it) {
        if (open(it->second)) return true;
    }
    return false;
}

bool TutorialManager::checkOpening(const std::string& name) const {
    auto it = m_infos.find(name);
    if (it == m_infos.end()) return false;
    const TutorialInfo& info = it->second;
    if (!info.after.empty() && shownCount(info.after) < 1) return false;
    const int shown = shownCount(name);
    if (shown >= info.count) return false;
    return UserData::shared().get<bool>(kUseTutorialKey, true) || info.forced;
}

bool TutorialManager::open(const std::string& name) {
    if (!checkOpening(name)) return false;
    // The counter and what the tutorial gives as it loads (gold, gear) reach the save
    // together: a game killed in between gives the gift once, never twice or not at all.
    raiseShownCount(name);
    IntrusivePtr<Tutorial> tutorial = Tutorial::create(m_infos[name].filename);
    UserData::shared().save();
    if (!tutorial) return false;
    m_current = tutorial;
    tutorial->setName(name);
    tutorial->enter();
    return true;
}

bool TutorialManager::close(Tutorial* tutorial, const std::string& cause) {
    // Closing may drop the last reference while the tutorial's own callback runs.
    IntrusivePtr<Tutorial> kept(tutorial);
    if (tutorial != m_current.get()) {
        tutorial->exit();
        tutorial->removeFromParent();
        return true;
    }
    countShown(tutorial->getName());
    tutorial->exit();
    tutorial->removeFromParent();
    m_current.reset();
    if (m_closedListener) m_closedListener(tutorial->getName(), cause);
    if (tutorial->next().empty()) return false;
    open(tutorial->next());
    return true;
}
