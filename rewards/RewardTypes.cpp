#include "rewards/RewardTypes.h"

#include "framework/loader/mlObjectFactory.h"
#include "rewards/Reward.h"
#include "rewards/RewardChest.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardVideoOfferNode.h"

void bookRewardTypes() {
    mlObjectFactory& factory = mlObjectFactory::shared();
    factory.book<Reward>("reward");
    factory.book<Reward>("award");
    factory.book<RewardItem>("rewarditem");
    factory.book<RewardItem>("awarditem");
    factory.book<RewardChest>("rewardchest");
    factory.book<RewardVideoOfferNode>("rwo_node");
}
