/*
 * Turns the buttons of one chest window into calls on the chest model and redraws the layout from
 * the model's answers. Until setSlot() gives it a valid slot, refresh() changes nothing. While
 * open, it listens to the model's events under a key made from its own address, so each window can
 * remove just its own entries. Both ways of taking a chest close the window first and then hand
 * the slot number to the rewards presentation.
 */
#include "rewards/ChestLayer.h"

#include "battle/ScoreCounter.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/values/TimeUtils.h"
#include "rewards/ChestModel.h"
#include "rewards/ChestsCollectionLayer.h"
#include "rewards/RewardPictures.h"
#include "rewards/RewardServices.h"

namespace {

// The offer named after a callback prefix, or -1 when the text names none of the three.
int offerAfter(const std::string& description, const std::string& prefix) {
    // With three offers, "offer_video:2" gives 2, while "offer_video:3", "offer_video:12" and
    // "offer_video:" give -1.
    const std::string number = description.substr(prefix.size());
    if (number.size() != 1 || number[0] < '0' || number[0] >= '0' + ChestModel::kVideoOffers) return -1;
    return number[0] - '0';
}

void show(engine::Node* root, const std::string& path, bool visible) {
    if (engine::Node* node = getNodeByPath(root, path)) node->setVisible(visible);
}

void setText(engine::Node* root, const std::string& path, const std::string& text) {
    if (engine::Node* node = getNodeByPath(root, path)) xmlLoader::setProperty(node, xmlLoader::kText, text);
}

}  // namespace

ChestLayer::~ChestLayer() {
    ChestModel& model = ChestModel::shared();
    model.opened.remove(key());
    model.ticking.remove(key());
    // The pending video callback captures this window, so it has to be dropped before the window
    // is gone.
    if (m_waitingForVideo) RewardServices::forget(key());
}

bool ChestLayer::init() {
    if (!LayerExt::init()) return false;
    RewardPictures::load();
    ChestModel& model = ChestModel::shared();
    // The slot number in the event is ignored on purpose: another chest starting or finishing also
    // changes whether this one may be opened for free.
    model.opened.add(key(), [this](int) { refresh(); });
    model.ticking.add(key(), [this](int) { refresh(); });
    return true;
}

void ChestLayer::setSlot(int slot) {
    m_slot = ChestModel::isSlot(slot) ? slot : -1;
    refresh();
}

NodeCallback ChestLayer::get_callback_by_description(const std::string& description) {
    if (description == "open") return [this](engine::Ref*) { open(); };
    if (description == "open_instant") return [this](engine::Ref*) { openInstant(); };
    if (description == "reward") return [this](engine::Ref*) { collect(); };
    if (description.rfind("offer_video:", 0) == 0) {
        // The number is parsed once, when the button is built; a bad one gives a button that does
        // nothing.
        const int offer = offerAfter(description, "offer_video:");
        return [this, offer](engine::Ref*) {
            if (offer >= 0) runEvent("show_offer" + toStr(offer));
        };
    }
    if (description.rfind("show_video:", 0) == 0) {
        const int offer = offerAfter(description, "show_video:");
        return [this, offer](engine::Ref*) { showVideo(offer); };
    }
    return LayerExt::get_callback_by_description(description);
}

void ChestLayer::open() {
    // run() refuses while another chest is opening and raises no event when it succeeds, so the
    // window redraws itself.
    ChestModel::shared().run(m_slot);
    refresh();
}

void ChestLayer::openInstant() {
    ChestModel& model = ChestModel::shared();
    if (!ChestModel::isSlot(m_slot) || model.getCollection()[m_slot].isEmpty()) return;
    if (model.stateOf(m_slot) == ChestData::kOpen) {
        collect();
        return;
    }
    // The price is worked out again at the tap, so it can be lower than the one last drawn; 3600
    // seconds left cost 181 gems.
    const int cost = ChestModel::getCostInstantOpen(model.remaining(m_slot));
    ScoreCounter& counter = ScoreCounter::shared();
    if (counter.getMoney(ScoreCounter::kGems) < cost) {
        // The currency store is not part of the game yet; the layout may point at it.
        runEvent("show_bank");
        return;
    }
    counter.subMoney(ScoreCounter::kGems, cost, true);
    // close() resets m_slot and may release the last reference to this window, so from there on
    // only this local copy is used.
    const int slot = m_slot;
    close();
    ChestsCollectionLayer::runReward(slot, true);
}

void ChestLayer::collect() {
    // Reached from the "reward" button and from openInstant(), so the state is checked here rather
    // than trusted to the visible button.
    if (ChestModel::shared().stateOf(m_slot) != ChestData::kOpen || ChestModel::shared().getCollection()[m_slot].isEmpty())
        return;
    const int slot = m_slot;
    close();
    ChestsCollectionLayer::runReward(slot, false);
}

void ChestLayer::showVideo(int offer) {
    if (offer < 0 || m_waitingForVideo || ChestModel::shared().getVideoOfferTime(offer) == 0) return;
    // Set before the request, so that an answer arriving during the call still finds the flag to
    // clear; while it is set, further taps are ignored.
    m_waitingForVideo = true;
    RewardServices::requestVideo("chest_collectionofferIndex", key(), [this, offer](bool success, int) {
        m_waitingForVideo = false;
        RewardServices::forget(key());
        // If the window was closed meanwhile, m_slot is -1, which both subTime() and refresh()
        // ignore.
        if (success) ChestModel::shared().subTime(m_slot, offer);
        refresh();
    });
}

void ChestLayer::close() {
    // The window may go before the presentation comes: nothing may reach it afterwards.
    ChestModel::shared().opened.remove(key());
    ChestModel::shared().ticking.remove(key());
    m_slot = -1;
    // At once: the presentation pushed next pauses the layers below it, a closing action too.
    IntrusivePtr<ChestLayer> self(this);
    // The local reference keeps the window alive until this function ends, even if the parent held
    // the last one.
    removeFromParent();
}

void ChestLayer::refresh() {
    ChestModel& model = ChestModel::shared();
    if (!ChestModel::isSlot(m_slot)) return;
    // An empty slot would read as closed; -1 matches no state, so all three state panels are
    // hidden.
    const int state = model.getCollection()[m_slot].isEmpty() ? -1 : model.stateOf(m_slot);
    show(this, "state_closed", state == ChestData::kClosed);
    show(this, "state_opening", state == ChestData::kOpening);
    show(this, "state_open", state == ChestData::kOpen);
    show(this, "menu_video", state == ChestData::kOpening);
    // Offers count from 0 but their layout nodes from 1: offer 0 is "menu_video/1". A cooling
    // offer is hidden.
    for (int k = 0; k < ChestModel::kVideoOffers; ++k) show(this, "menu_video/" + toStr(k + 1), model.getVideoOfferTime(k) > 0);
    const int64_t remaining = model.remaining(m_slot);
    const std::string cost = "@" + toStr(ChestModel::getCostInstantOpen(remaining));
    if (state == ChestData::kClosed) {
        // This slot is closed here, so the loop can only find other chests. One found means run()
        // would refuse, so the paid button replaces the free one.
        bool anotherOpening = false;
        for (int slot = 0; slot < ChestModel::kSlots; ++slot)
            anotherOpening |= !model.getCollection()[slot].isEmpty() && model.stateOf(slot) == ChestData::kOpening;
        show(this, "state_closed/open_free", !anotherOpening);
        show(this, "state_closed/open_pay", anotherOpening);
        setText(this, "state_closed/open_pay/normal/cost", cost);
        setText(this, "state_closed/open_free/normal/time", formatTimeString(static_cast<int>(remaining), true));
    } else if (state == ChestData::kOpening) {
        setText(this, "state_opening/open/normal/cost", cost);
        setText(this, "state_opening/timer", formatTimeString(static_cast<int>(remaining), true));
    }
}
