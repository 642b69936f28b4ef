/*
 * Passes each battle notice straight on to a shared campaign object and keeps no state of its own;
 * only tutorialEvent returns an answer.
 */
#include "campaign/CampaignNotices.h"

#include "campaign/Achievements.h"
#include "campaign/TutorialManager.h"

bool CampaignNotices::tutorialEvent(const std::string& name) { return TutorialManager::shared().dispatch(name); }

void CampaignNotices::achievement(const std::string& name, int count) { Achievements::shared().process(name, count); }

void CampaignNotices::levelRestarted() { TutorialManager::shared().recreate(); }
