/*
 * Runs the screen of chest slots on top of the shared ChestModel: the model's events lead to
 * refresh(), which updates the slots and the video button. Button texts from the layout become
 * calls to openWindow, collect or watchVideo, and collecting goes through runReward, which takes
 * the chest from the model and hands its rewards to a presentation layer. init() sets rarity
 * macros that onLoaded() erases, so the layout has to be read between the two.
 */
#include "rewards/ChestsCollectionLayer.h"

#include <algorithm>

#include "framework/loader/xmlLoader.h"
#include "rewards/ChestLayer.h"
#include "rewards/ChestModel.h"
#include "rewards/ChestOpeningLayer.h"
#include "rewards/ModalLayer.h"
#include "rewards/RewardPictures.h"
#include "rewards/RewardServices.h"

namespace {

// The slot named after a callback prefix, or -1 when the text names none of the four.
int slotAfter(const std::string& description, const std::string& prefix) {
    // Exactly one digit is accepted: "open:2" gives 2, while "open:", "open:12" and "open:9" give
    // -1, the last because it is no slot.
    const std::string number = description.substr(prefix.size());
    if (number.size() != 1 || number[0] < '0' || number[0] > '9') return -1;
    const int slot = number[0] - '0';
    return ChestModel::isSlot(slot) ? slot : -1;
}

}  // namespace

ChestsCollectionLayer::~ChestsCollectionLayer() {
    // The model is shared and its callbacks capture this layer, so they have to go before the
    // layer does; key() is the layer's address, the same as when they were added.
    ChestModel& model = ChestModel::shared();
    model.changed.remove(key());
    model.opened.remove(key());
    model.ticking.remove(key());
    if (m_waitingForVideo) RewardServices::forget(key());
}

bool ChestsCollectionLayer::init() {
    if (!LayerExt::init()) return false;
    RewardPictures::load();
    ChestModel& model = ChestModel::shared();
    // An empty slot's chest pictures are hidden; they take rarity 0's so that none is missing.
    for (int slot = 0; slot < ChestModel::kSlots; ++slot)
        xmlLoader::macros::set("slot_rarity" + toStr(slot), toStr(std::max(model.getCollection()[slot].rarity, 0)));
    model.changed.add(key(), [this] { refresh(); });
    model.opened.add(key(), [this](int) { refresh(); });
    model.ticking.add(key(), [this](int) { refresh(); });
    return true;
}

void ChestsCollectionLayer::onLoaded() {
    LayerExt::onLoaded();
    // The macros serve only the reading of this layout; erasing them keeps them out of later
    // loads.
    for (int slot = 0; slot < ChestModel::kSlots; ++slot) xmlLoader::macros::erase("slot_rarity" + toStr(slot));
    m_slots.clear();
    for (int slot = 0; slot < ChestModel::kSlots; ++slot) m_slots.emplace_back(slot, getChildByPath("chests/" + toStr(slot)));
    refresh();
}

NodeCallback ChestsCollectionLayer::get_callback_by_description(const std::string& description) {
    if (description.rfind("open:", 0) == 0) {
        // A text with a bad slot still gets a callback, but with slot -1, which openWindow turns
        // away.
        const int slot = slotAfter(description, "open:");
        return [this, slot](engine::Ref*) { openWindow(slot); };
    }
    if (description.rfind("reward:", 0) == 0) {
        const int slot = slotAfter(description, "reward:");
        return [this, slot](engine::Ref*) { collect(slot); };
    }
    if (description.rfind("video", 0) == 0) return [this](engine::Ref*) { watchVideo(); };
    return LayerExt::get_callback_by_description(description);
}

void ChestsCollectionLayer::openWindow(int slot) {
    ChestModel& model = ChestModel::shared();
    if (!ChestModel::isSlot(slot) || model.getCollection()[slot].isEmpty()) return;
    xmlLoader::macros::set("chest_rarity", toStr(model.getCollection()[slot].rarity));
    IntrusivePtr<ChestLayer> window = xmlLoader::load_node<ChestLayer>(kWindowPath);
    // Erased before the null check, so that a failed load does not leave the macro behind.
    xmlLoader::macros::erase("chest_rarity");
    if (!window) return;
    window->setSlot(slot);
    ModalLayer::push(window.get());
}

void ChestsCollectionLayer::collect(int slot) {
    if (ChestModel::shared().stateOf(slot) != ChestData::kOpen) return;
    runReward(slot, false);
}

ChestsCollectionLayer::SpeedUp ChestsCollectionLayer::videoSpeedUp() {
    const ChestModel& model = ChestModel::shared();
    // Takes the lowest slot that is opening and the first offer with time to give: with slot 2
    // opening, offer 0 at 0 and offer 1 at 300, the result is {2, 1}. Without a match both fields
    // stay -1.
    for (int slot = 0; slot < ChestModel::kSlots; ++slot) {
        if (model.getCollection()[slot].isEmpty() || model.stateOf(slot) != ChestData::kOpening) continue;
        for (int k = 0; k < ChestModel::kVideoOffers; ++k) {
            if (model.getVideoOfferTime(k) > 0) return {slot, k};
        }
    }
    return {};
}

void ChestsCollectionLayer::watchVideo() {
    if (m_waitingForVideo || videoSpeedUp().slot < 0) return;
    m_waitingForVideo = true;
    RewardServices::requestVideo("chests_collection", key(), [this](bool success, int) {
        // Cleared whatever the result, so a failed video can be asked for again.
        m_waitingForVideo = false;
        RewardServices::forget(key());
        // Worked out again rather than remembered from the request, since the chest may have
        // finished or been collected while the video played.
        const SpeedUp speedUp = videoSpeedUp();
        if (!success || speedUp.slot < 0) return;
        ChestModel::shared().subTime(speedUp.slot, speedUp.offer);
        refresh();
    });
}

void ChestsCollectionLayer::refresh() {
    for (ChestExtension& slot : m_slots) slot.visit();
    if (engine::Node* video = getChildByPath("menu_video")) video->setVisible(videoSpeedUp().slot >= 0);
}

void ChestsCollectionLayer::runReward(int slot, bool paid) {
    ChestModel& model = ChestModel::shared();
    if (!ChestModel::isSlot(slot) || model.getCollection()[slot].isEmpty()) return;
    if (!paid && model.stateOf(slot) != ChestData::kOpen) return;
    // Read before collecting, while the slot still holds the chest; the presentation's layout
    // needs it afterwards.
    const int rarity = model.getCollection()[slot].rarity;
    ChestModel::Rewards rewards = paid ? model.collectPaid(slot) : model.collect(slot);
    xmlLoader::macros::set("chest_rarity", toStr(rarity));
    IntrusivePtr<ChestOpeningLayer> presentation = xmlLoader::load_node<ChestOpeningLayer>(kPresentationPath);
    xmlLoader::macros::erase("chest_rarity");
    // The chest has been collected by now, so a failed load costs only the presentation, not the
    // rewards.
    if (!presentation) return;
    presentation->setRewards(std::move(rewards));
    ModalLayer::push(presentation.get());
}
