// Plays a short battle on an arbitrary level file in both modes: routes, tower places, preset
// units and waves of any shape must load and run without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Preset units and waves name unit files; a device file could block the read.
    if (fuzz::namesSystemFiles(text)) return 0;
    fuzz::writeDataFile("ini/maps/map0.xml", text);
    fuzz::playLevel(kGameModeNormal, 30);
    fuzz::playLevel(kGameModeHard, 30);
    return 0;
}
