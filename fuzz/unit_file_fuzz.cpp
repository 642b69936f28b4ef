// Plays a short battle in which an arbitrary unit file is both a preset unit on a tower place
// and the creep of the waves, next to the game's own creeps: whatever the file makes of the
// unit (tower, creep, bullet, item), building, stepping and killing it must not crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzBattle.h"

namespace {

// One route, the fuzzed unit on it at once, then waves of it and of grunts walking past it.
const char* const kLevel = R"(<map><normal startscore="500" healths="20" star1="1" star2="10" star3="18"/>
<routes><route name="0" type="earth"><main><p x="-60" y="400"/><p x="700" y="420"/><p x="1460" y="400"/></main>
<left><p x="-60" y="380"/><p x="1460" y="380"/></left><right><p x="-60" y="440"/><p x="1460" y="440"/></right>
</route></routes><towerplaces><place x="700" y="500" active="yes"/></towerplaces>
<units><unit name="fuzzed" routeindex="0" delay="0"/><unit name="fuzzed" x="700" y="500" delay="2"/></units>
<waves defaultdelayonewave="2"><wave name="grunt" count="3" delay="0.5" score="8" healthrate="1"/>
<wave name="fuzzed" count="3" delay="0.5" score="8" healthrate="1"/></waves></map>)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Unit files name bullets, templates and pictures; a device file could block the read.
    if (fuzz::namesSystemFiles(text)) return 0;
    fuzz::writeDataFile("ini/maps/map0.xml", kLevel);
    fuzz::writeDataFile("ini/units/fuzzed.xml", text);
    fuzz::playLevel(kGameModeNormal, 20);
    return 0;
}
