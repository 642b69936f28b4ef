// A bonus-item button that can be pressed only once its cooldown has run out; a bar over it fills from the bottom while it refills.
//
// States: disabled (switched off), filling (the cooldown runs), idle (ready), selected (picked).
// The engine item is enabled only in idle and selected, so the menu delivers presses only then.
// Events are queued and applied at the next frame's update, or by an explicit process(); in a
// battle, at the next step of the battle's clock instead.
#pragma once

#include <string>

#include "battle/BattleClock.h"
#include "engine/sprites/ProgressTimer.h"
#include "framework/core/FiniteState.h"
#include "framework/widgets/mlMenuItem.h"

class MenuItemCooldown : public mlMenuItem, public FiniteState::Machine {
public:
    enum StateId { kDisabled = 0, kFilling = 1, kIdle = 2, kSelected = 3 };
    enum EventId { kEventDisable = 0, kEventEnable = 1, kEventRestart = 2, kEventFilled = 3, kEventSelect = 4,
                   kEventUnselect = 5 };

    static IntrusivePtr<MenuItemCooldown> create() { return make_intrusive<MenuItemCooldown>(); }
    bool init() override;
    const char* typeName() const override { return "MenuItemCooldown"; }

    // Whatever the state, the next processing ends in filling with the full duration.
    void run();
    void select() { push_event(kEventSelect); }
    void unselect() { push_event(kEventUnselect); }
    // Queues enable or disable; isEnabled() stays the engine item's flag.
    void setEnabled(bool enabled) override;
    // Processes the queued events, then steps the current state.
    void update(float dt) override;
    // From now on updates on the clock's steps, before the battle's update, instead of on the
    // frames: the cooldown then lasts the same steps at every battle speed.
    void runOnClock(BattleClock& clock);

    bool setProperty(int id, const std::string& value) override;
    bool setProperty(const std::string& name, const std::string& value) override;

    float getRemaining() const { return m_remaining; }
    float getDuration() const { return m_duration; }
    engine::ProgressTimer* getProgressBar() const { return m_progressBar.get(); }
    int stateId() const { return current_state() ? current_state()->get_name() : -1; }

protected:
    // Presses while disabled or filling are dropped; others pick or put back before the callback.
    void onClick(engine::Ref* sender) override;
    // Also keeps the bar over the normal image.
    void locateImages() override;

private:
    void buildMachine();
    void onDisabled();
    void onFilling();
    void onIdle();
    void fillStep(float dt);
    void setEngineEnabled(bool enabled) { mlMenuItem::setEnabled(enabled); }
    void setProgressBarShown(bool shown);
    // The picture as the normal image; a picture the description did not give changes nothing.
    void showPicture(const std::string& path);
    void buildProgressBar(const std::string& path);

    float m_remaining = 0;
    float m_duration = 0;
    IntrusivePtr<engine::ProgressTimer> m_progressBar;
    std::string m_readyPicture;
    std::string m_normalPicture;
    std::string m_selectedPicture;
};
