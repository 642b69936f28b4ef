/*
 * Loads the rewards' picture atlas through the shared image manager.
 */
#include "rewards/RewardPictures.h"

#include "framework/resources/ImageManager.h"

void RewardPictures::load() { ImageManager::shared().load_plist(kPath, kAtlas); }
