#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "UnitTestSupport.h"
#include "battle/BattleStatistics.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveGenerator.h"
#include "engine/sprites/PictureRandom.h"
#include "framework/loader/DocumentFile.h"
#include "framework/values/RandomUtils.h"

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so release times compare exactly

// Notes when waves start and creeps appear, and where units leave the board.
class TimedLayer : public RecordingLayer {
public:
    void onStartWave(const WaveInfo& wave) override {
        RecordingLayer::onStartWave(wave);
        waveStarts.push_back(clock);
    }
    void onCreateUnit(engine::Node* unit) override {
        RecordingLayer::onCreateUnit(unit);
        created.push_back({clock, unit->getPosition(), static_cast<Unit*>(unit)});
    }
    void removeObject(engine::Node* node) override {
        RecordingLayer::removeObject(node);
        left.push_back({node->getPosition(), static_cast<Unit*>(node)});
    }

    struct Created {
        float time;
        engine::Vec2 start;
        IntrusivePtr<Unit> unit;
    };
    struct Left {
        engine::Vec2 position;
        Unit* unit;
    };
    float clock = 0;
    std::vector<float> waveStarts;
    std::vector<Created> created;
    std::vector<Left> left;
};

// Notes the battle's start reports.
class StartStatistics : public BattleStatistics {
public:
    void level_started(int levelIndex, GameMode mode) override {
        starts.push_back(std::to_string(levelIndex) + " " + gameModeToStr(mode));
    }
    std::vector<std::string> starts;
};

class BattleRunTest : public UnitFixture {
protected:
    // Plays level 1 to its end, calling each announced wave at once and running `between`
    // after every frame; answers one hash of all unit positions per frame.
    std::vector<size_t> play(TimedLayer& layer, long seed, const std::function<void()>& between = [] {}) {
        seedRandom(seed);
        GameBoard board(layer);
        board.loadLevel(1, kGameModeNormal);
        board.startGame();
        std::vector<size_t> hashes;
        for (int frame = 0; frame < 400; ++frame) {
            if (!WaveGenerator::shared().isRunning()) WaveGenerator::shared().resume();
            layer.clock += kFrame;
            board.update(kFrame);
            hashes.push_back(positionsHash(board));
            between();
        }
        EXPECT_TRUE(board.isAllWavesReleased());
        EXPECT_TRUE(board.getUnits().empty());
        board.clear();
        return hashes;
    }

    static size_t positionsHash(const GameBoard& board) {
        size_t hash = board.getUnits().size();
        for (const auto& unit : board.getUnits()) {
            for (float value : {unit->getPositionX(), unit->getPositionY()}) {
                uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                hash = hash * 1000003u ^ std::hash<uint32_t>()(bits);
            }
        }
        return hash;
    }
};

TEST_F(BattleRunTest, TheFirstWaveAloneReportsTheLevelStart) {
    StartStatistics statistics;
    BattleStatistics::install(&statistics);
    TimedLayer layer;
    play(layer, 21);
    BattleStatistics::install(nullptr);
    ASSERT_EQ(layer.waveStarts.size(), 2u);
    EXPECT_EQ(statistics.starts, std::vector<std::string>{"1 normal"});
}

TEST_F(BattleRunTest, WavesReleaseOnTimeOnTheirLanesAndCreepsWalkToTheEnd) {
    TimedLayer layer;
    play(layer, 21);
    ASSERT_EQ(layer.waveStarts.size(), 2u);
    const struct {
        const char* name;
        int wave;
        float release;  // after the wave's start
        float startY;   // the lane's first point
        float endX;
        float endY;     // the lane's last point
        float health;
    } expected[] = {
        // Count form: the first creep leaves on the first frame of the wave, the next 1 s in.
        {"creep", 0, 0.125f, 100, 200, 100, 150},
        {"creep", 0, 1.0f, 100, 200, 100, 150},
        // Child form: the flyer on the sky route's left lane, then a creep on the right lane 2 s later.
        {"flyer", 1, 0.5f, 300, 20, 400, 20},
        {"creep", 1, 2.5f, 120, 200, 120, 100},
    };
    ASSERT_EQ(layer.created.size(), std::size(expected));
    ASSERT_EQ(layer.left.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = expected[i];
        const TimedLayer::Created& created = layer.created[i];
        EXPECT_EQ(created.unit->getName(), e.name) << i;
        EXPECT_EQ(created.time - layer.waveStarts[e.wave], e.release) << i;
        EXPECT_NEAR(created.start.y, e.startY, 2) << i;
        EXPECT_EQ(created.unit->getHealth(), e.health) << i;
        EXPECT_TRUE(created.unit->getMoveFinished()) << i;
        // Every creep leaves the board where its lane ends, within the lane jitter and one step.
        const auto left = std::find_if(layer.left.begin(), layer.left.end(),
                                       [&](const TimedLayer::Left& l) { return l.unit == created.unit.get(); });
        ASSERT_NE(left, layer.left.end()) << i;
        EXPECT_NEAR(left->position.x, e.endX, 9) << i;
        EXPECT_NEAR(left->position.y, e.endY, 9) << i;
    }
}

TEST_F(BattleRunTest, TheSameSeedPlaysTheSamePositionsFrameByFrame) {
    TimedLayer first;
    TimedLayer second;
    TimedLayer other;
    const std::vector<size_t> a = play(first, 77);
    const std::vector<size_t> b = play(second, 77);
    const std::vector<size_t> c = play(other, 78);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);  // the lane jitter follows the seed
}

TEST_F(BattleRunTest, SavesPicturesAndMusicDrawingMeanwhileLeaveTheBattleAlone) {
    TimedLayer quiet;
    const std::vector<size_t> alone = play(quiet, 77);
    const std::string save = testing::TempDir() + "battle_run_save.xml";
    pugi::xml_document doc;
    doc.append_child("save").append_attribute("gold") = 10;
    int frame = 0;
    TimedLayer busy;
    const std::vector<size_t> meanwhile = play(busy, 77, [&] {
        // A save's key byte, a particle and the pick of the battle music, one each in turn.
        switch (frame++ % 3) {
            case 0: saveDoc(save, doc); break;
            case 1: engine::PictureRandom::global().next(); break;
            default: (void)lrand48(); break;
        }
    });
    std::remove(save.c_str());
    EXPECT_EQ(alone, meanwhile);
    EXPECT_EQ(quiet.created.size(), busy.created.size());
}

}  // namespace
