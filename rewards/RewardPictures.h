// The atlas of the rewards' pictures (chests, currencies, items, the wheel), loaded by each
// reward screen as it is made so the screens work wherever they are opened.
#pragma once

class RewardPictures {
public:
    static constexpr const char* kAtlas = "images";
    static constexpr const char* kPath = "atlases/images.plist";
    static void load();
};
