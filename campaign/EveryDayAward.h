// The daily gem award of the campaign map: once per UTC day it offers the next of six awards
// in a fixed cycle, and "get" pays it.
#pragma once

#include <string>

#include "engine/core/IntrusivePtr.h"
#include "framework/nodes/LayerExt.h"

class EveryDayAward : public LayerExt {
public:
    static constexpr int kSteps = 6;
    static constexpr char kLayout[] = "ini/layers/awardeveryday.xml";
    static constexpr char kDayKey[] = "everydayaward_day";
    static constexpr char kStepKey[] = "everydayaward_awardnumber";

    // The window offering the next award, or null when today's award was collected already
    // (unless `force`).
    static IntrusivePtr<EveryDayAward> create(bool force) { return make_intrusive<EveryDayAward>(force); }
    using LayerExt::init;
    bool init(bool force);

    // Whole UTC days since the last collected award: 0 once collected today, 1 when none was
    // ever collected; negative when the clock was set back, which offers the award again.
    static int getDayNumber();
    // Today's day number since the epoch in UTC.
    static int today();
    // The award a stored step number leads to, 1 to 6; a damaged negative step still gives one.
    static int nextStep(int storedStep);
    // The gems of award 1 to 6.
    static int gemsOf(int step);

    int getAwardNumber() const { return m_step; }
    // Moves the offered award's node "menuitems/" + N to the parameter "award_pos".
    void displayAward();
    void writeCurrentDay();

    // "get" pays the award; anything else goes to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;

    const char* typeName() const override { return "EveryDayAward"; }

private:
    void collect();

    int m_step = 1;
    bool m_collected = false;
};
