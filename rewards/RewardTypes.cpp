/*
 * Ties XML type names to the classes the object factory makes for them. It has to run before the
 * factory is asked for one of these names.
 */
#include "rewards/RewardTypes.h"

#include "framework/loader/mlObjectFactory.h"
#include "rewards/ChestLayer.h"
#include "rewards/ChestOpeningLayer.h"
#include "rewards/ChestsCollectionLayer.h"
#include "rewards/Reward.h"
#include "rewards/RewardChest.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardVideoOfferNode.h"
#include "rewards/RouletteLayer.h"

void bookRewardTypes() {
    mlObjectFactory& factory = mlObjectFactory::shared();
    // "reward" and "award" make the same class, as do the two item names below, so descriptions
    // may use either.
    factory.book<Reward>("reward");
    factory.book<Reward>("award");
    factory.book<RewardItem>("rewarditem");
    factory.book<RewardItem>("awarditem");
    factory.book<RewardChest>("rewardchest");
    factory.book<RewardVideoOfferNode>("rwo_node");
    factory.book<RouletteLayer>("roulettelayer");
    factory.book<ChestsCollectionLayer>("chestscollection");
    factory.book<ChestLayer>("chestlayer");
    factory.book<ChestOpeningLayer>("chestopenlayer");
}
