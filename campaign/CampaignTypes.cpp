/*
 * Ties the type name of each quest task to its class in the shared object factory, so it has to
 * run before XML that uses these names is loaded.
 */
#include "campaign/CampaignTypes.h"

#include "campaign/QuestTaskComliteLevels.h"
#include "campaign/QuestTaskEquipment.h"
#include "campaign/QuestTaskGear.h"
#include "campaign/QuestTaskLumberjack.h"
#include "campaign/QuestTaskTowerUpgrade.h"
#include "framework/loader/mlObjectFactory.h"

void bookCampaignTypes() {
    mlObjectFactory& factory = mlObjectFactory::shared();
    factory.book<QuestTaskEquipment>("equipment");
    factory.book<QuestTaskTowerUpgrade>("towerupgrade");
    factory.book<QuestTaskLumberjack>("lumberjack");
    factory.book<QuestTaskGear>("gear");
    factory.book<QuestTaskComliteLevels>("complitelevels");
}
