/*
 * Drives the shared wave generator by hand with fixed time steps and checks what it tells a
 * listener and its observers. XML goes in through load; after start, the first update announces a
 * wave, the listener pauses the generator during that call, and resume lets the wave start,
 * release its creeps and finish. The listener stamps starts and creeps with a frame number, from
 * which release times are computed. Other tests inspect the parsed waves without running them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/WaveGenerator.h"
#include "battle/WaveListener.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GlobalStateReset.h"

namespace {

// Plays the board's part: pauses at each announcement and notes the frame of every call.
class FrameListener : public WaveListener {
public:
    void onPredelayWave(const WaveInfo& wave, float delay) override {
        announced.push_back({wave.index, delay});
        // Runs inside the generator's own update, so the generator is already paused when that
        // update returns; the wave cannot start until a test calls resume.
        WaveGenerator::shared().pause();
    }
    void onStartWave(const WaveInfo& wave) override { started.push_back({wave.index, frame}); }
    void onFinishWave() override { ++finishedWaves; }
    void onFinishWaves() override { ++allFinished; }
    void createCreep(const std::string& name, RouteSubType lane, int routeIndex, unsigned score, float rate) override {
        creeps.push_back({name, lane, routeIndex, score, rate, frame});
    }

    struct Creep {
        std::string name;
        RouteSubType lane;
        int routeIndex;
        unsigned score;
        float rate;
        int frame;
    };
    int frame = 0;
    std::vector<std::pair<int, float>> announced;
    std::vector<std::pair<int, int>> started;
    std::vector<Creep> creeps;
    int finishedWaves = 0;
    int allFinished = 0;
};

class WaveGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({BRAKMOOR_TEST_DATA});
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        WaveGenerator::shared().setListener(&listener);
        WaveGenerator::shared().observer().add(1, [this](int index, int count) { seen.push_back({index, count}); });
    }

    void load(const std::string& xml) {
        doc.load_string(xml.c_str());
        WaveGenerator::shared().load(doc.first_child());
    }

    // Starts, lets the first wave be announced and called, then runs `frames` steps of dt.
    void runFirstWave(float dt, int frames) {
        WaveGenerator& generator = WaveGenerator::shared();
        generator.start();
        generator.update(dt);
        generator.resume();
        // The update above only announced the wave. Frame 0 of this loop starts it, so frame n
        // lies n * dt after the start, and the loop makes frames + 1 updates.
        for (listener.frame = 0; listener.frame <= frames; ++listener.frame) generator.update(dt);
    }

    // Release times of the creeps, in seconds after the frame that started the wave.
    std::vector<float> releaseTimes(float dt) const {
        std::vector<float> times;
        for (const auto& creep : listener.creeps) times.push_back(static_cast<float>(creep.frame) * dt);
        return times;
    }

    pugi::xml_document doc;
    FrameListener listener;
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> seen;
    // The last member is destroyed first, while the listener and lines that SetUp handed out still
    // exist.
    GlobalStateReset globalState;
};

TEST_F(WaveGeneratorTest, ReleaseTimesKeepTheOvershoot) {
    // In the template case the second round waits the wave's 5 s after the creep at 2 s, and then
    // its first creep's own delay of 1: 2 + 5 + 1 = 8, then 9.
    const struct {
        const char* wave;
        float dt;
        std::vector<float> times;
    } cases[] = {
        // The first creep of a count wave has delay 0: it goes in the first frame after the start.
        {"<wave name='a' count='3' delay='2'/>", 0.5f, {0.5f, 2, 4}},
        // 0.75 s frames overshoot by 0.75, 0.5, 0.25: the average spacing stays 1 s.
        {"<wave name='a' count='4' delay='1'/>", 0.75f, {0.75f, 1.5f, 2.25f, 3}},
        // Template of two creeps (delays 1, 1) repeated twice, the wave's delay 5 before the repetition.
        {"<wave template='ini/waves/pair.xml' count='2' delay='5'/>", 0.5f, {1, 2, 8, 9}},
        {"<wave><c name='a' delay='0.5'/><c name='b' delay='3'/></wave>", 0.25f, {0.5f, 3.5f}},
    };
    for (const auto& c : cases) {
        // Each case begins on a reset generator, so the listener is registered again; the listener
        // itself outlives the reset, and its creeps have to be emptied by hand.
        WaveGenerator::reset();
        WaveGenerator::shared().setListener(&listener);
        listener.creeps.clear();
        load(std::string("<waves>") + c.wave + "</waves>");
        runFirstWave(c.dt, 40);
        EXPECT_EQ(releaseTimes(c.dt), c.times) << c.wave;
    }
}

TEST_F(WaveGeneratorTest, TemplateFormTakesTheWaveValuesWhereSet) {
    load("<waves><wave template='ini/waves/pair.xml' score='9' routeindex='3'/></waves>");
    // Score and route index are set on the wave and replace those of both creeps; names, health
    // rates and lanes are not, so they come from the template.
    const WaveInfo& wave = WaveGenerator::shared().getWaves().front();
    EXPECT_EQ(wave.names, (std::vector<std::string>{"flyer", "flyer"}));
    EXPECT_EQ(wave.scores, (std::vector<unsigned>{9, 9}));
    EXPECT_EQ(wave.healthRates, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_EQ(wave.routeSubTypes, (std::vector<RouteSubType>{kRouteMain, kRouteLeft}));
    EXPECT_EQ(wave.routeIndices, (std::vector<int>{3, 3}));
}

TEST_F(WaveGeneratorTest, ChildFormFillsEmptyValuesFromTheWave) {
    // The first child's healthrate of 0 counts as unset and takes the wave's 0.5. In the second
    // wave the wave's own value is 0 too, so 0 remains.
    load("<waves><wave name='w' healthrate='0.5' score='7' delay='1' routeindex='2' routesubtype='right'>"
         "<c healthrate='0'/><c name='b' score='3' delay='4' routeindex='1' routesubtype='left' healthrate='2'/>"
         "</wave><wave name='z' healthrate='0'><c/></wave></waves>");
    const auto& waves = WaveGenerator::shared().getWaves();
    const WaveInfo& wave = waves.front();
    EXPECT_EQ(wave.names, (std::vector<std::string>{"w", "b"}));
    EXPECT_EQ(wave.healthRates, (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(wave.scores, (std::vector<unsigned>{7, 3}));
    EXPECT_EQ(wave.delays, (std::vector<float>{1, 4}));
    EXPECT_EQ(wave.routeIndices, (std::vector<int>{2, 1}));
    EXPECT_EQ(wave.routeSubTypes, (std::vector<RouteSubType>{kRouteRight, kRouteLeft}));
    EXPECT_EQ(waves.back().healthRates, (std::vector<float>{0}));
}

TEST_F(WaveGeneratorTest, LoadLogsDurationsAndSkipsDevWaves) {
    // A count wave has no delay before its first creep: three creeps 2 s apart last 4 s, two
    // creeps 1.5 s apart last 1.5 s. The dev wave is neither kept, numbered nor logged, while the
    // tag "other" is accepted like "wave".
    load("<waves><note/><wave name='a' count='3' delay='2'/><wave dev='yes' name='b' count='5'/>"
         "<other name='c' count='2' delay='1.5'/></waves>");
    const auto& waves = WaveGenerator::shared().getWaves();
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[1].names.front(), "c");
    EXPECT_EQ(waves[1].index, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"wave duration [4.000000]", "wave duration [1.500000]"}));
}

TEST_F(WaveGeneratorTest, MissingOrUnsafeTemplateGivesAnEmptyWave) {
    // The second path leads to an existing template, but it is spelled with the data folder in
    // front instead of relative to the search path, and is turned down as well.
    load("<waves><wave template='ini/waves/none.xml' count='2'/>"
         "<wave template='" BRAKMOOR_TEST_DATA "/ini/waves/pair.xml'/></waves>");
    for (const WaveInfo& wave : WaveGenerator::shared().getWaves()) EXPECT_TRUE(wave.empty());
}

TEST_F(WaveGeneratorTest, AnnouncesPausesAndStartsWavesWhenResumed) {
    load("<waves defaultdelayonewave='12'><wave name='a' count='1'/><wave name='b' count='2' delay='1'/></waves>");
    WaveGenerator& generator = WaveGenerator::shared();
    generator.setRate(2);
    generator.start();
    generator.update(1);
    EXPECT_EQ(listener.announced, (std::vector<std::pair<int, float>>{{0, 0}}));
    EXPECT_FALSE(generator.isRunning());
    for (int i = 0; i < 5; ++i) generator.update(1);
    EXPECT_TRUE(listener.started.empty());

    generator.resume();
    for (int i = 0; i < 4; ++i) generator.update(1);  // start, release, finish, announce
    EXPECT_EQ(listener.started.size(), 1u);
    EXPECT_EQ(listener.creeps.size(), 1u);
    EXPECT_EQ(listener.finishedWaves, 1);
    EXPECT_EQ(listener.announced.back(), (std::pair<int, float>{1, 12}));

    generator.resume();
    // The announced delay of 12 is only passed on to the listener: ten one-second updates after
    // resume are enough to start the wave, release both creeps and finish.
    for (int i = 0; i < 10; ++i) generator.update(1);
    EXPECT_EQ(listener.creeps.size(), 3u);
    EXPECT_EQ(listener.creeps.back().rate, 0.0f);  // health rate 0 stays 0 whatever the level rate
    EXPECT_EQ(listener.finishedWaves, 2);
    EXPECT_EQ(listener.allFinished, 1);
    // Observers see the number climb from 0 to the total of 2, with one notice per value.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(WaveGeneratorTest, CreepRateIsHealthRateTimesLevelRate) {
    // The rate becomes 1.5 * 2 = 3, and the score 12.7 loses its fraction.
    load("<waves><wave name='a' count='1' healthrate='1.5' score='12.7' routeindex='4' routesubtype='left'/></waves>");
    WaveGenerator::shared().setRate(2);
    runFirstWave(1, 2);
    ASSERT_EQ(listener.creeps.size(), 1u);
    const auto& creep = listener.creeps.front();
    EXPECT_EQ(creep.name, "a");
    EXPECT_EQ(creep.lane, kRouteLeft);
    EXPECT_EQ(creep.routeIndex, 4);
    EXPECT_EQ(creep.score, 12u);
    EXPECT_EQ(creep.rate, 3.0f);
}

TEST_F(WaveGeneratorTest, ClearForgetsWavesAndTellsObservers) {
    load("<waves><wave name='a' count='1'/></waves>");
    WaveGenerator& generator = WaveGenerator::shared();
    generator.setRate(3);
    generator.start();
    generator.clear();
    EXPECT_TRUE(generator.getWaves().empty());
    // Back from 3 to 1 and not to 0, because the level rate is a factor on each creep's health
    // rate.
    EXPECT_EQ(generator.getRate(), 1.0f);
    EXPECT_EQ(generator.getWavesCount(), 0u);
    EXPECT_EQ(seen.back(), (std::pair<int, int>{0, 0}));
}

}  // namespace
