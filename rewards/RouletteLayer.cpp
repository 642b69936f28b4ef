/*
 * Connects the wheel's rules to the nodes of its screen: taps go into RouletteWheel, and its hooks
 * and state come back as events, texts and visibility. Settings and entries are read while the
 * layout loads, and onLoaded then opens the wheel, which needs both. From there update advances
 * the wheel each frame, copies its rotation to the wheel node and refreshes the timer and buttons.
 * Rewards are already applied when onGranted runs, so this code only displays them.
 */
#include "rewards/RouletteLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/Language.h"
#include "framework/values/TimeUtils.h"
#include "framework/widgets/DialogConfirm.h"
#include "rewards/ModalLayer.h"
#include "rewards/RewardPictures.h"
#include "rewards/RewardServices.h"
#include "storage/UserData.h"

namespace {

// A path that leads to no node is skipped, so a layout may do without it.
void show(engine::Node* root, const std::string& path, bool visible) {
    if (engine::Node* node = getNodeByPath(root, path)) node->setVisible(visible);
}

void setText(engine::Node* root, const std::string& path, const std::string& text) {
    if (engine::Node* node = getNodeByPath(root, path)) xmlLoader::setProperty(node, xmlLoader::kText, text);
}

}  // namespace

RouletteLayer::~RouletteLayer() {
    // The video callback captures this layer and must not run after it is gone.
    if (m_waitingForVideo) RewardServices::forget(key());
}

bool RouletteLayer::init() {
    if (!LayerExt::init()) return false;
    RewardPictures::load();
    // The hooks are matched by position, so their order has to follow RouletteWheel::Hooks. They
    // are set here because open() already runs the idle or the reload hook.
    m_wheel.setHooks({[this] { runEvent("arrow_action"); }, [this](int sector) { onGranted(sector); },
                      [this] { runEvent("set_state_idle"); }, [this] { runEvent("set_state_reload"); }});
    return true;
}

bool RouletteLayer::setProperty(const std::string& name, const std::string& value) {
    // The wheel gets the value with its macros parsed, while the layer gets the raw text for names
    // the wheel doesn't know.
    return m_wheel.setSetting(name, xmlLoader::macros::parse(value)) || LayerExt::setProperty(name, value);
}

bool RouletteLayer::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "rewards") return LayerExt::loadXmlEntity(tag, element);
    m_wheel.loadEntries(element);
    return true;
}

void RouletteLayer::onLoaded() {
    LayerExt::onLoaded();
    m_wheelNode = getChildByName("wheel");
    // Opening fills the sectors, so it has to come before showSectors; before it the wheel has no
    // sectors to show.
    m_wheel.open();
    showSectors();
    showState();
}

void RouletteLayer::onEnter() {
    LayerExt::onEnter();
    engine::Director::getInstance().getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, false);
}

void RouletteLayer::onExit() {
    // leave() ends a running spin and calls onGranted before it returns. The flag keeps that call
    // from pushing a reward layer over a screen that is closing.
    m_leaving = true;
    m_wheel.leave();
    m_leaving = false;
    engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
    LayerExt::onExit();
}

void RouletteLayer::update(float dt) {
    // Remembered before the update, which may finish the spin and move on to another state. The
    // change is the moment to give back the back key that spin() took away.
    const bool spinning = m_wheel.state() == RouletteWheel::kSpinning;
    m_wheel.update(dt);
    if (m_wheelNode) m_wheelNode->setRotation(m_wheel.rotation());
    if (spinning && m_wheel.state() != RouletteWheel::kSpinning) setDispatchKeyBack(true);
    showState();
}

NodeCallback RouletteLayer::get_callback_by_description(const std::string& description) {
    if (description == "spin") return [this](engine::Ref*) { spin(); };
    if (description == "again") return [this](engine::Ref*) { again(); };
    if (description == "refresh") return [this](engine::Ref*) { refresh(); };
    return LayerExt::get_callback_by_description(description);
}

void RouletteLayer::spin() {
    if (!m_wheel.spin()) return;
    runEvent("on_spin");
    setDispatchKeyBack(false);
}

void RouletteLayer::again() {
    if (m_wheel.payToSkip() == RouletteWheel::Skip::kTooFewGems) runEvent("show_bank");
    showState();
}

void RouletteLayer::refresh() {
    // One request at a time: the flag stays set until the result arrives, and further taps are
    // ignored.
    if (!m_wheel.canReroll() || m_waitingForVideo) return;
    UserData& data = UserData::shared();
    if (!data.get<bool>(kFirstVideoKey, true)) {
        watchVideo();
        return;
    }
    // The first time, a dialog says what the video does; any answer shows it only once.
    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create(kRefreshDialogPath, "", false);
    if (!dialog) {
        // Without a dialog to show, the first tap goes straight to the video, so the button still
        // works.
        data.write(kFirstVideoKey, false);
        watchVideo();
        return;
    }
    dialog->setName("roulette_refresh");
    dialog->observerResult().add(key(), [this](int result) {
        UserData::shared().write(kFirstVideoKey, false);
        if (result & DialogConfirm::Yes) watchVideo();
        return true;
    });
    ModalLayer::push(dialog.get());
}

void RouletteLayer::watchVideo() {
    // Checked again because a dialog's answer arrives later than the tap, when a spin may have
    // begun.
    if (!m_wheel.canReroll() || m_waitingForVideo) return;
    m_waitingForVideo = true;
    RewardServices::requestVideo("roulete", key(), [this](bool success, int) {
        m_waitingForVideo = false;
        RewardServices::forget(key());
        if (!success) return;
        m_wheel.rerollAfterVideo();
        showSectors();
    });
}

void RouletteLayer::showSectors() {
    if (!m_wheelNode) return;
    for (int sector = 0; sector < static_cast<int>(m_wheel.sectors().size()); ++sector) {
        const RouletteWheel::Entry* entry = m_wheel.sectorEntry(sector);
        // The wheel's children are named after their sector: "0" for the first, "7" for the last
        // of eight.
        engine::Node* node = m_wheelNode->getChildByName(toStr(sector));
        if (entry && entry->reward && node) entry->reward->fetch(node);
    }
}

void RouletteLayer::showState() {
    const bool waiting = m_wheel.state() == RouletteWheel::kWaiting;
    setText(this, "timer/text", waiting ? formatTimeString(static_cast<int>(getTimeLeft()), false)
                                        : Language::shared().string("time_to_spin"));
    setText(this, "menu/again/normal/cost", "@" + toStr(m_wheel.skipCost()));
    show(this, "menu/again", waiting);
    show(this, "menu/spin", !waiting);
    if (engine::Node* spinButton = getNodeByPath(this, "menu/spin"))
        xmlLoader::setProperty(spinButton, xmlLoader::kEnabled, m_wheel.canSpin() ? "yes" : "no");
}

void RouletteLayer::onGranted(int sector) {
    runEvent("on_spin_finish");
    // Each sector has its own event, for example "show_reward3" for sector 3.
    runEvent("show_reward" + toStr(sector));
    // Granted on the way out: nothing to show it in.
    if (m_leaving) return;
    const RouletteWheel::Entry* entry = m_wheel.sectorEntry(sector);
    IntrusivePtr<engine::Node> shown = xmlLoader::load_node(kRewardLayerPath);
    auto* layer = dynamic_cast<engine::Layer*>(shown.get());
    // If the layout gives no layer, only the display is dropped; the player keeps the reward.
    if (!layer) return;
    if (entry && entry->reward) entry->reward->fetch(getNodeByPath(layer, "reward"));
    ModalLayer::push(layer);
}
