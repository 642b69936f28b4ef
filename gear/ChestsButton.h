// The chests' badge: how many of the four slots hold a chest that is open and waits to be collected.
#pragma once

#include "gear/FrameBadgeButton.h"

class ChestModel;

class ChestsButton : public FrameBadgeButton {
public:
    static IntrusivePtr<ChestsButton> create() { return make_intrusive<ChestsButton>(); }
    void refresh() override;
    static int openChests(const ChestModel& chests);
    const char* typeName() const override { return "ChestsButton"; }
};
