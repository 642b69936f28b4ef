/*
 * Reads the achievements from XML, joins each with its saved progress and counts reported events
 * towards the targets. load() fills the map at creation and again after clear(), taking progress
 * from UserData. process() advances the map and writes the same number back under the
 * achievement's name, so a reload continues from it.
 */
#include "campaign/Achievements.h"

#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

void Achievements::onCreate() {
    // The hook asks for shared() when it runs and holds no pointer to this object.
    ResetHooks::shared().add("Achievements", [] { Achievements::shared().clear(); });
    load();
}

void Achievements::load() {
    const auto doc = xmlLoader::getDoc(kPath);
    UserData& data = UserData::shared();
    for (pugi::xml_node element : doc->document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string name = element.attribute("name").as_string();
        // The progress is stored under the name; a name the save refuses would count from 0 at
        // every start.
        if (!mlUserData::isValidKey(name)) {
            engine::log("Achievements: %s: the name \"%s\" cannot be a save key; the achievement is left out",
                        describeElement(element).c_str(), name.c_str());
            continue;
        }
        Info info;
        info.desc = element.attribute("desc").as_string();
        info.event = element.attribute("event").as_string();
        info.award = element.attribute("award").as_int();
        info.value = element.attribute("value").as_int();
        info.pos = strToPoint(element.attribute("pos").as_string());
        info.icon = std::string("images/achievements/") + element.attribute("icon").as_string();
        info.progress = data.get<int>(name, 0);
        // If two elements share a name, the later one replaces the earlier.
        m_infos[name] = info;
    }
}

void Achievements::clear() {
    m_infos.clear();
    load();
}

// An achievement at its target is skipped, so the listener hears of it once. The last step is not
// cut off: progress 8 of 10 plus 5 is stored as 13. A target of 0 is met from the start and never
// reported.
void Achievements::process(const std::string& event, int amount) {
    for (auto& [name, info] : m_infos) {
        if (info.event != event || info.progress >= info.value) continue;
        info.progress += amount;
        UserData::shared().write(name, info.progress);
        // Called after the write, so the listener finds the final count in the user data. It must
        // not call clear(), which would empty the map during this loop.
        if (info.progress >= info.value && m_onComplete) m_onComplete(name);
    }
}

void Achievements::fetch(std::set<std::string>& names) const {
    for (const auto& [name, info] : m_infos) names.insert(name);
}

Achievements::Info Achievements::info(const std::string& name) const {
    auto it = m_infos.find(name);
    return it == m_infos.end() ? Info() : it->second;
}
