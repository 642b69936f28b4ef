/*
 * Finds a unit's page from its name and keeps one "was shown" flag per name in the user data.
 * path() is the gate: an empty result makes isUnread() answer false and markRead() write nothing.
 */
#include "gear/WikiPage.h"

#include <iterator>
#include <set>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "framework/loader/DataPath.h"
#include "storage/UserData.h"

namespace {

// The towers every player has, shown in the encyclopaedia after the units met.
const char* const kTowers[] = {"scorp", "cannon", "mortar", "freeze", "tesla"};

std::string shownKey(const std::string& name) { return "unitinfo_was_shown_" + name; }

}  // namespace

std::string WikiPage::path(const std::string& name) {
    return isDataKeyName(name) ? "ini/unitinfo/" + name + ".xml" : std::string();
}

bool WikiPage::isUnread(const std::string& name) {
    const std::string page = path(name);
    // A flag that was never stored reads as false, meaning unopened; the file lookup comes last,
    // so pages already read skip it.
    return !page.empty() && !UserData::shared().get<bool>(shownKey(name), false) &&
           engine::FileUtils::getInstance().isFileExist(page);
}

void WikiPage::markRead(const std::string& name) {
    if (path(name).empty()) return;
    UserData::shared().write(shownKey(name), true);
    UserData::shared().save();
}

int WikiPage::unreadCount(const std::vector<std::string>& names) {
    // The set drops repeats: "scorp", "scorp", "tesla" can add 2 at most.
    const std::set<std::string> distinct(names.begin(), names.end());
    int unread = 0;
    for (const std::string& name : distinct) unread += isUnread(name);
    return unread;
}

std::vector<std::string> WikiPage::metUnits() {
    std::vector<std::string> names;
    std::stringstream created(UserData::shared().get_str("createdunits"));
    for (std::string name; std::getline(created, name, ',');)
        if (isDataKeyName(name)) names.push_back(name);
    return names;
}

std::vector<std::string> WikiPage::shownUnits() {
    std::vector<std::string> names = metUnits();
    // The towers are appended without a check for repeats, which unreadCount() absorbs.
    names.insert(names.end(), std::begin(kTowers), std::end(kTowers));
    return names;
}
