// Building a creep from its description: the first read (parse) against the tenth (from the
// cache, compiled and interpreted), beside the raw pugixml parse of the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/core/MachineExt.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SpriteExt.h"

namespace {

// A unit-like node: a sprite with the node extension and a state machine read from "machine".
class BenchCreep : public SpriteExt, public MachineExt {
public:
    static IntrusivePtr<BenchCreep> create() { return make_intrusive<BenchCreep>(); }
    // The ids are the array indices, and the names must match the words in kCreep's <machine>
    // element: "fight" is state 2, and "losetarget" is event 1. Renaming one here means changing
    // the description too.
    bool init() override {
        if (!SpriteExt::init()) return false;
        const char* states[] = {"sleep", "move", "fight", "death"};
        for (int id = 0; id < 4; ++id) add_state(id).set_string_name(states[id]);
        const char* events[] = {"seetarget", "losetarget", "kill"};
        for (int id = 0; id < 3; ++id) add_event(id).set_string_name(events[id]);
        return true;
    }
    // Takes only "machine" for the state machine base; every other tag goes on to SpriteExt with
    // its result passed back unchanged.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override {
        if (tag == "machine") {
            MachineExt::load(element);
            return true;
        }
        return SpriteExt::loadXmlEntity(tag, element);
    }
};

// The part that kCreep builds on through its template attribute. It names the type booked in
// CreepFiles and defines the "hit" action that the "damaged" event of kCreep runs.
const char* kTemplate = R"(<unit type="benchcreep" center="0.5x0.2" scale="1" cascadeopacity="yes">
  <actions>
    <action name="walk" value="RepeatForever[Sequence[ScaleTo[0.2,1,1.05],ScaleTo[0.2,1,1]]]"/>
    <action name="hit" value="Sequence[TintTo[0.1,255,80,80],TintTo[0.1,255,255,255]]"/>
  </actions>
  <paramcollection><health value="100"/><speed value="40"/><armor value="2"/></paramcollection>
</unit>)";

// Two of the ##...## macros, bench_dir and sound_death, are set in CreepFiles, while ##hp## gets
// 120 from the macroses attribute. The root has three direct children (shadow, healthbar and fx),
// the number buildCreep() checks; the bar and the value text are below healthbar and do not count.
const char* kCreep = R"(<unit template="##bench_dir##/creep_base.xml" name="goblin" macroses="hp:120">
  <children>
    <node type="sprite" name="shadow" pos="0x-4" opacity="128" z="-1"/>
    <node type="nodeext" name="healthbar" pos="0x40">
      <children>
        <node type="progresstimer" name="bar" progresstype="bar" midpoint="0x0.5" barchangerate="1x0" percent="100"/>
        <node type="text" name="value" text="##hp##" fontsize="12" textalign="center"/>
      </children>
    </node>
    <node type="node" name="fx" visible="no"/>
  </children>
  <actions>
    <action name="die" value="Sequence[FadeOut[0.3],RemoveSelf[]]"/>
    <action name="spawn" value="Spawn[FadeIn[0.2],MoveBy[0.2,0,5]]"/>
  </actions>
  <events>
    <event name="damaged">
      <runaction action="hit"/>
      <setproperty target="healthbar/bar" property="percent" value="50"/>
    </event>
    <event name="death">
      <stopallaction/>
      <runaction action="die"/>
      <playsound sound="##sound_death##"/>
      <createnode target=".." posinfo_method="bycontext"><node type="sprite" name="corpse"/></createnode>
    </event>
  </events>
  <paramcollection><gold value="5"/><score value="10"/></paramcollection>
  <machine start_state="sleep">
    <transitions>
      <sleep seetarget="move"/><move seetarget="fight"/><fight losetarget="move"/>
      <move kill="death"/><fight kill="death"/>
    </transitions>
  </machine>
</unit>)";

// Does the one-time setup for every case here: writes both descriptions, then registers the type
// and the macros they refer to. All of it must be in place before the first load_node(), which
// needs the macro to find the template and the booking to make the node.
struct CreepFiles {
    std::string creep;
    CreepFiles() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brakmoor_loader_bench";
        std::filesystem::create_directories(dir);
        // Descriptions are read only from the game's own folders and declared scratch ones.
        engine::FileUtils::getInstance().addScratchPath(dir.string());
        std::ofstream(dir / "creep_base.xml") << kTemplate;
        creep = (dir / "creep.xml").string();
        std::ofstream(creep) << kCreep;
        // Drops log messages, so that printing them neither adds to the timings nor breaks up the
        // report.
        engine::setLogSink([](const std::string&) {});
        mlObjectFactory::shared().book<BenchCreep>("benchcreep");
        xmlLoader::macros::set("bench_dir", dir.string());
        xmlLoader::macros::set("sound_death", "death.ogg");
        engine::Director::getInstance();
    }
};

// The static is built at the first call and kept for the rest of the process. Each benchmark calls
// this once before its loop, which keeps the writing of the files out of the measured time
// whichever case runs first.
const CreepFiles& files() {
    static const CreepFiles created;
    return created;
}

// One measured build. The child count catches a creep that was made but lost part of its
// description, which would otherwise look like a fast result. The local pointer lets go of the
// creep on return, so releasing it is part of the time.
void buildCreep(benchmark::State& state) {
    IntrusivePtr<engine::Node> creep = xmlLoader::load_node(files().creep);
    if (!creep || creep->getChildrenCount() != 3) state.SkipWithError("creep not built");
    benchmark::DoNotOptimize(creep.get());
}

// The cache is emptied inside the loop, so each iteration reads the descriptions afresh; the
// clearing itself is timed as well.
void BM_BuildCreepFirstRead(benchmark::State& state) {
    files();
    for (auto _ : state) {
        xmlLoader::clearDocumentCache();
        buildCreep(state);
    }
}
BENCHMARK(BM_BuildCreepFirstRead);

// Builds from the recipe compiled at the first read.
void BM_BuildCreepTenthRead(benchmark::State& state) {
    files();
    // Starting from an empty cache makes the count hold whatever ran before: nine untimed reads,
    // then the first timed one is the tenth. Further iterations keep using the same cache.
    xmlLoader::clearDocumentCache();
    for (int read = 0; read < 9; ++read) xmlLoader::load_node(files().creep);
    for (auto _ : state) buildCreep(state);
}
BENCHMARK(BM_BuildCreepTenthRead);

// The same builds interpreting the cached document every time, as elements given directly are.
void BM_BuildCreepTenthReadInterpreted(benchmark::State& state) {
    files();
    // The switch is global. It is turned off before the cache is cleared, so the nine warm-up
    // reads already run in this mode, and it must be turned on again after the loop or later
    // benchmarks would interpret too.
    xmlLoader::setCompiledDescriptions(false);
    xmlLoader::clearDocumentCache();
    for (int read = 0; read < 9; ++read) xmlLoader::load_node(files().creep);
    for (auto _ : state) buildCreep(state);
    xmlLoader::setCompiledDescriptions(true);
}
BENCHMARK(BM_BuildCreepTenthReadInterpreted);

// A lower bound for the first read: the file is loaded from disk and parsed every time, but no
// template is followed, no macro replaced and no node made.
void BM_PugixmlParseCreepFile(benchmark::State& state) {
    files();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(files().creep.c_str())) state.SkipWithError("creep not parsed");
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_PugixmlParseCreepFile);

}  // namespace
