// A unit's encyclopaedia page, ini/unitinfo/<name>.xml, and whether the player has opened it:
// the encyclopaedia marks pages as read, its badges count the unread ones.
#pragma once

#include <string>
#include <vector>

class WikiPage {
public:
    // Empty for a name that is no plain key (names come from the save, which may be edited).
    static std::string path(const std::string& name);
    // The page exists and was never opened.
    static bool isUnread(const std::string& name);
    static void markRead(const std::string& name);
    // Unread pages among the names, each name counted once.
    static int unreadCount(const std::vector<std::string>& names);
    // The stored "createdunits": the units met in battles, in the order they were met; names
    // that are no plain key are skipped with a line.
    static std::vector<std::string> metUnits();
    // What the encyclopaedia shows: the units met, then the five towers every player has.
    static std::vector<std::string> shownUnits();
};
