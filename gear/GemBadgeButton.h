// A badge button refreshed on entering the scene and on every change of the gems.
#pragma once

#include <cstdint>

#include "gear/NotificationButton.h"

class GemBadgeButton : public NotificationButton {
public:
    ~GemBadgeButton() override;
    bool init() override;
    void onEnter() override;
    virtual void refresh(int gems) = 0;

private:
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }
};
