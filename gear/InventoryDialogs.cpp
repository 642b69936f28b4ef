/*
 * Shows the inventory's confirmation dialogs and carries out the purchase of more places. A
 * question is built from an XML layout, given a result observer and pushed onto the running scene;
 * the action runs later, when the player agrees. With dialogs off, or a question silenced by the
 * player, the action runs at once inside the call.
 */
#include "gear/InventoryDialogs.h"

#include "battle/ScoreCounter.h"
#include "engine/scene/Director.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/DialogConfirm.h"
#include "gear/Bank.h"
#include "gear/GearDeals.h"
#include "gear/GearsBase.h"
#include "gear/InventoryGear.h"
#include "services/StatisticEvents.h"

namespace {

// Does nothing when the running scene is no SmartScene or the dialog could not be built.
void push(DialogConfirm* dialog) {
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    if (scene && dialog) scene->pushLayer(dialog, true, false);
}

IntrusivePtr<DialogConfirm> build(const std::string& path, const std::string& name, int cost, bool showDontAsk) {
    // Set before create() so that the layout can show the price, and erased right after so that no
    // later layout picks it up.
    if (cost != InventoryDialogs::kNoCost) xmlLoader::macros::set("cost", toStr(cost));
    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create(path, name, showDontAsk);
    xmlLoader::macros::erase("cost");
    if (dialog) dialog->setName(name);
    return dialog;
}

void ask(const std::string& path, const std::string& name, int cost, bool showDontAsk, const InventoryDialogs::Yes& yes) {
    IntrusivePtr<DialogConfirm> dialog = build(path, name, cost, showDontAsk);
    if (!dialog) return;
    // The callback holds its own copy of `yes`, because ask() returns long before the player
    // answers.
    dialog->observerResult().add(reinterpret_cast<std::intptr_t>(dialog.get()), [yes](int result) {
        if (result & DialogConfirm::Yes) yes();
        return true;
    });
    push(dialog.get());
}

}  // namespace

void InventoryDialogs::confirm(const std::string& path, const std::string& name, int cost, Yes yes) const {
    if (!m_show || DialogConfirm::isDontAsk(name)) {
        yes();
        return;
    }
    ask(path, name, cost, true, yes);
}

void InventoryDialogs::tell(const std::string& path, const std::string& name) const {
    if (!m_show) return;
    // The temporary pointer returned by build() lives until push() has returned, so the dialog
    // exists throughout the call.
    push(build(path, name, kNoCost, false).get());
}

void InventoryDialogs::offerExpansion() const {
    if (!GearDeals::canExpandInventory()) {
        tell(kMaxCapacityPath, "dialog_inventory_full");
        return;
    }
    if (!m_show) {
        expandInventoryAnswer();
        return;
    }
    // The don't-ask box is left out here, so this question cannot be silenced.
    ask(kExpandPath, kExpandName, GearsBase::shared().costExpandInventory(), false, expandInventoryAnswer);
}

void InventoryDialogs::expandInventoryAnswer() {
    InventoryGear& inventory = InventoryGear::shared();
    const int gems = ScoreCounter::shared().getMoney(ScoreCounter::kGems);
    // The price is worked out again at the answer, as gems and capacity may have changed while the
    // dialog was open.
    const int cost = GearsBase::shared().costExpandInventory();
    // Sent before the purchase, so that it carries the gems, capacity and free places from before
    // it. The condition keeps it from being sent when the gems are short or the capacity is at its
    // limit.
    if (gems >= cost && GearDeals::canExpandInventory())
        statistic::inventory_first_expand(gems, static_cast<int>(inventory.capacity()),
                                          static_cast<int>(inventory.capacity()) - inventory.reservedSpace());
    const GearDeals::Result result = GearDeals::expandInventory();
    if (result == GearDeals::Result::kNoGems) Bank::open();
    if (result != GearDeals::Result::kDone) return;
    if (SoundEffectPlayer* sound = soundEffectPlayer()) sound->playEffect("##inventory_action##", false, 1.f);
}
