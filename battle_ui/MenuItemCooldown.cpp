/*
 * Drives the button through a state machine whose transition table decides what a queued event
 * does. Clicks, setEnabled and run change the state only by pushing events; update applies them
 * and then steps the current state, which in filling counts the time down and queues the event
 * that leads to idle. The callbacks on entering and leaving a state switch the engine item, the
 * bar and the picture, so these follow the state and not the call that asked for it. Pictures and
 * duration arrive through setProperty, and the cycle also works without them.
 */
#include "battle_ui/MenuItemCooldown.h"

#include "engine/sprites/Sprite.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/ValueConversions.h"

namespace {

// The fill picture is drawn see-through over the button.
constexpr uint8_t kBarOpacity = 100;
constexpr int kBarZOrder = 1;

}  // namespace

bool MenuItemCooldown::init() {
    // The machine starts before the base init because overrides of this class, such as setEnabled,
    // push events into it.
    buildMachine();
    start(kDisabled);
    scheduleUpdate();
    if (!mlMenuItem::init()) return false;
    start(kFilling);
    return true;
}

void MenuItemCooldown::buildMachine() {
    add_state(kDisabled, [this] { onDisabled(); }).add_onDeactivateCallBack([this] { setEngineEnabled(false); });
    add_state(kFilling, [this] { onFilling(); }).set_updateCallback([this](void* dt) {
        fillStep(*static_cast<float*>(dt));
    });
    add_state(kIdle, [this] { onIdle(); });
    add_state(kSelected, [this] { showPicture(m_selectedPicture); }).add_onDeactivateCallBack([this] {
        showPicture(m_readyPicture);
    });
    // Registers the events by counting through their ids, so the ids must stay contiguous and a
    // new last one must move the loop's end.
    for (int id = kEventDisable; id <= kEventUnselect; ++id) add_event(id);
    struct Transition {
        int from, event, to;
    };
    // Disabled is left only into filling, so an item switched off and on again waits the full
    // duration even if it was ready before.
    static constexpr Transition kTransitions[] = {
        {kDisabled, kEventEnable, kFilling},   {kFilling, kEventFilled, kIdle},    {kFilling, kEventDisable, kDisabled},
        {kIdle, kEventSelect, kSelected},      {kIdle, kEventDisable, kDisabled},  {kIdle, kEventRestart, kFilling},
        {kSelected, kEventUnselect, kIdle},    {kSelected, kEventRestart, kFilling},
        {kSelected, kEventDisable, kDisabled},
    };
    for (const Transition& transition : kTransitions) state(transition.from).add_transition(transition.event, transition.to);
}

void MenuItemCooldown::onDisabled() { setEngineEnabled(false); }

void MenuItemCooldown::onFilling() {
    m_remaining = m_duration;
    // Presses wait until the cooldown has run out.
    setEngineEnabled(false);
    setProgressBarShown(true);
    showPicture(m_normalPicture);
}

void MenuItemCooldown::onIdle() {
    setProgressBarShown(false);
    setEngineEnabled(true);
    showPicture(m_readyPicture);
}

void MenuItemCooldown::showPicture(const std::string& path) {
    if (!path.empty()) setImageNormal(path);
}

void MenuItemCooldown::fillStep(float dt) {
    m_remaining -= dt;
    // The event is only queued here, so idle begins with the next process(). A duration of 0 gets
    // here on the first step, and the check below keeps it out of the division.
    if (m_remaining <= 0) push_event(kEventFilled);
    // With a duration of 10 and 4 left the bar stands at 60 percent.
    if (m_progressBar && m_duration > 0) m_progressBar->setPercentage((1 - m_remaining / m_duration) * 100);
}

void MenuItemCooldown::setProgressBarShown(bool shown) {
    if (m_progressBar) m_progressBar->setVisible(shown);
}

// From idle or selected the first two events lead through disabled into filling, which resets the
// remaining time; filling itself has no row for the restart.
void MenuItemCooldown::run() {
    push_event(kEventDisable);
    push_event(kEventEnable);
    push_event(kEventRestart);
}

void MenuItemCooldown::setEnabled(bool enabled) { push_event(enabled ? kEventEnable : kEventDisable); }

void MenuItemCooldown::update(float dt) {
    process();
    if (FiniteState::State* current = current_state()) current->update(&dt);
}

void MenuItemCooldown::runOnClock(BattleClock& clock) {
    // Without this the item would be stepped by the frames as well as by the clock.
    unscheduleUpdate();
    // The callback holds a reference, so the item lives at least as long as the clock keeps the
    // callback.
    IntrusivePtr<MenuItemCooldown> self(this);
    clock.add(this, [self](float dt) { self->update(dt); }, BattleClock::Phase::kBeforeUpdate);
}

void MenuItemCooldown::onClick(engine::Ref* sender) {
    const int id = stateId();
    if (id == kDisabled || id == kFilling) return;
    // Only queued, so a callback run by the base click still reads the old stateId() unless
    // process() is called first.
    push_event(id == kSelected ? kEventUnselect : kEventSelect);
    mlMenuItem::onClick(sender);
}

bool MenuItemCooldown::setProperty(int id, const std::string& value) {
    switch (id) {
        case xmlLoader::kImageNormal:
            m_normalPicture = value;
            setImageNormal(value);
            return true;
        case xmlLoader::kImageSelected:
            m_selectedPicture = value;
            if (stateId() == kSelected) showPicture(value);
            return true;
        case xmlLoader::kImageDisabled:
            setImageDisabled(value);
            return true;
        case xmlLoader::kDuration:
            // The remaining time is set too, because init has already entered filling with the
            // duration known then; a change during filling restarts the countdown.
            m_duration = m_remaining = strToFloat(value);
            return true;
        default: return mlMenuItem::setProperty(id, value);
    }
}

bool MenuItemCooldown::setProperty(const std::string& name, const std::string& value) {
    if (name == "imageFill") {
        m_readyPicture = xmlLoader::macros::parse(value);
        return true;
    }
    if (name == "imageOnfill") {
        buildProgressBar(xmlLoader::macros::parse(value));
        return true;
    }
    return mlMenuItem::setProperty(name, value);
}

void MenuItemCooldown::buildProgressBar(const std::string& path) {
    if (m_progressBar) removeChild(m_progressBar.get());
    m_progressBar = nullptr;
    IntrusivePtr<engine::Sprite> sprite = ImageManager::shared().sprite(path);
    if (!sprite) return;
    sprite->setOpacity(kBarOpacity);
    m_progressBar = engine::ProgressTimer::create(sprite.get());
    if (!m_progressBar) return;
    m_progressBar->setType(engine::ProgressTimer::Type::BAR);
    m_progressBar->setMidpoint(engine::Vec2(0.5f, 0));
    // Change only in height, with the midpoint at the bottom edge, makes the bar grow upwards at
    // full width.
    m_progressBar->setBarChangeRate(engine::Vec2(0, 1));
    m_progressBar->setPercentage(0);
    addChild(m_progressBar.get(), kBarZOrder);
    locateImages();
}

void MenuItemCooldown::locateImages() {
    mlMenuItem::locateImages();
    engine::Node* normal = getNormalImage();
    if (normal && m_progressBar) m_progressBar->setPosition(normal->getPosition());
}
