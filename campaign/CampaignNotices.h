// What the battle tells the campaign: its tutorial events go to the tutorial manager, its deeds
// to the achievements, and a restart starts the tutorials again.
#pragma once

#include "battle/BattleNotices.h"

class CampaignNotices : public BattleNotices {
public:
    bool tutorialEvent(const std::string& name) override;
    void achievement(const std::string& name, int count) override;
    void levelRestarted() override;
};
