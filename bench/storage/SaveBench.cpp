// save() of a large realistic save document: 100 levels with every level key in both modes,
// 50 quests and 200 gear items. Written to a memory file system the sync costs nothing, so the
// two cases show the save with and without the sync to disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "storage/UserData.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 100;
constexpr int kQuests = 50;
constexpr int kGearItems = 200;

// Makes 600 replay increments in all (100 levels, 2 modes, 3 plays). Scores cycle through 1, 2 and
// 3 so that the values differ: level 5 gets score 3 and record 1085.
void fillLevels(UserData& data) {
    for (int level = 0; level < kLevels; ++level) {
        for (int mode = 0; mode < 2; ++mode) {
            for (int play = 0; play < 3; ++play) data.level_incReplayCount(level, mode);
            data.level_incReplayCountSmart(level, mode);
            data.level_setScoresByIndex(level, mode, 1 + level % 3);
        }
        data.level_complite(level);
        data.records_setByLevel(level, 1000 + level * 17);
    }
    data.level_setLastLaunchMode(1);
}

// Three keys a quest, 150 in all, mixing numbers and flags: quest 7 stores state 1, progress 49
// and awarded false.
void fillQuests(UserData& data) {
    for (int quest = 0; quest < kQuests; ++quest) {
        const std::string key = "quest_" + std::to_string(quest);
        data.write(key + "_state", quest % 3);
        data.write(key + "_progress", quest * 7);
        data.write(key + "_awarded", quest % 2 == 0);
    }
}

// Each item is one string under its own key; item 57 becomes
// "name:sword9,level:7,tower:archer,slot:1,rarity:2".
void fillGear(UserData& data) {
    for (int item = 0; item < kGearItems; ++item) {
        data.write("gear_item" + std::to_string(item),
                   "name:sword" + std::to_string(item % 12) + ",level:" + std::to_string(item % 10) +
                       ",tower:archer,slot:" + std::to_string(item % 4) + ",rarity:" + std::to_string(item % 5));
    }
}

// A store over a fresh directory below `base`, filled like a long-played game.
class LargeSave {
public:
    // The process id keeps runs at the same time out of each other's folder, and remove_all clears
    // what an earlier process with the same id may have left.
    explicit LargeSave(const fs::path& base) : m_dir(base / ("brakmoor_save_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The writable path is set before the store is used, so that its file lands in the fresh
        // folder.
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        UserData& data = UserData::shared();
        data.setProfile("player");
        fillLevels(data);
        fillQuests(data);
        fillGear(data);
        data.commondata_write("sound_enabled", true);
        // This first save runs before any timing, so the loop in runSave() rewrites an existing
        // file.
        data.save();
    }
    // The store is dropped before its folder, so that the next case starts with a new one in its
    // own folder.
    ~LargeSave() {
        UserData::reset();
        fs::remove_all(m_dir);
    }
    size_t fileSize() const { return fs::file_size(m_dir / "sd.dat"); }

private:
    fs::path m_dir;
};

// Filling the store happens before the loop and is not timed. The data stays the same between
// iterations, so the size read once afterwards stands for every save. `save` has to outlive those
// reads, because its destructor deletes the file.
void runSave(benchmark::State& state, const fs::path& base) {
    engine::setLogSink([](const std::string&) {});
    LargeSave save(base);
    for (auto _ : state) UserData::shared().save();
    state.counters["bytes"] = static_cast<double>(save.fileSize());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(save.fileSize()));
}

void BM_SaveLargeDocumentWithoutSync(benchmark::State& state) { runSave(state, "/dev/shm"); }
// The temporary folder follows TMPDIR; the sync shows up only if that folder is on a real disk.
void BM_SaveLargeDocumentWithSync(benchmark::State& state) { runSave(state, fs::temp_directory_path()); }

}  // namespace

BENCHMARK(BM_SaveLargeDocumentWithoutSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLargeDocumentWithSync)->Unit(benchmark::kMicrosecond);
