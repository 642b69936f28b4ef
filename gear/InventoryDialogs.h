// The questions the inventory asks before it changes gear, its failure notes, and the offer of
// more inventory places for gems; shared by the inventory's layer, gear list and tower details.
#pragma once

#include <functional>
#include <string>

class InventoryDialogs {
public:
    using Yes = std::function<void()>;
    static constexpr int kNoCost = -1;
    static constexpr const char* kExpandPath = "ini/inventory/dialog_expandinventory.xml";
    static constexpr const char* kExpandName = "dialog_expandinventory";
    static constexpr const char* kMaxCapacityPath = "ini/inventory/dialog_inventory_full.xml";

    // Off, every question is answered yes at once (the screen tests and the autoplay use it).
    void setShowDialogs(bool show) { m_show = show; }
    bool showDialogs() const { return m_show; }

    // Pushes the dialog of `path` over the running screen with ##cost## set (unless kNoCost)
    // and runs `yes` on its "ok". Answered at once when dialogs are off or the player asked
    // never to see the dialog `name` again (its don't-ask box is shown).
    void confirm(const std::string& path, const std::string& name, int cost, Yes yes) const;
    // A dialog with one button that changes nothing.
    void tell(const std::string& path, const std::string& name) const;

    // Asks whether to buy the next expansion for its gems; at the largest capacity says so.
    // The question is always asked while dialogs are on: it spends gems.
    void offerExpansion() const;
    // The expansion itself: the analytics of a first one, then the places for their gems (the
    // currency store when the gems are short), and the inventory's sound.
    static void expandInventoryAnswer();

private:
    bool m_show = true;
};
