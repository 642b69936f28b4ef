/*
 * Drives a roulette wheel through opening, spinning, waiting and skipping the wait, with the wall
 * clock in the test's hands. The wheel moves only in update, while its drawn list, time stamps and
 * skip counter live in the user data, where tests read them or plant damaged values. Entries and
 * settings have to be loaded before open, which draws or restores the sectors, and a spin needs an
 * opened wheel. A prize is granted when the wheel stops or is left, and the four hours' wait
 * follows.
 */
#include <pugixml.hpp>

#include "battle/ScoreCounter.h"
#include "rewards/RouletteWheel.h"
#include "storage/UserData.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

class RouletteWheelTest : public RewardsFixture {
protected:
    // Three entries: 10 gems, 20 gold and an unknown type; the screen's default settings.
    void SetUp() override {
        RewardsFixture::SetUp();
        // The weights make every draw certain: the normal ones can only pick entry 0 (gems) and
        // the premium ones only entry 1 (gold). A stored list of zeros or ones therefore tells
        // which weights were used.
        m_doc.load_string(R"(<rewards>
            <r type="reward" gems="10" probability="1" probability_premium="0" cost="3"/>
            <r type="reward" gold="20" probability="0" probability_premium="1"/>
            <r type="treasure" probability="0" probability_premium="0"/>
        </rewards>)");
        wheel.loadEntries(m_doc.document_element());
        wheel.setSetting("spin_duration", "1");
        wheel.setSetting("spin_dumping", "1");
        wheel.setSetting("spin_angular_velocity", "360");
        // The hooks are given by position: a border click, the granted sector, becoming idle, a
        // reload. The counters show how often each was called.
        wheel.setHooks({[this] { ++arrows; }, [this](int sector) { granted.push_back(sector); },
                        [this] { ++idles; }, [this] { ++reloads; }});
    }
    // Frames of 1/60 s until the wheel stops (at most a minute's worth).
    void spinToTheEnd() {
        for (int frame = 0; frame < 3600 && wheel.state() == RouletteWheel::kSpinning; ++frame) {
            // The wall clock follows the frames: it gains a second at frame 0, 60, 120 and so on,
            // so it has moved even after a very short spin.
            now += frame % 60 == 0;
            wheel.update(1.f / 60);
        }
    }
    static UserData& data() { return UserData::shared(); }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }

    RouletteWheel wheel;
    int arrows = 0, idles = 0, reloads = 0;
    std::vector<int> granted;

private:
    pugi::xml_document m_doc;
};

}  // namespace

TEST_F(RouletteWheelTest, TheWeightedDrawSkipsEntriesOfWeightZero) {
    struct Case {
        std::vector<float> weights;
        double draw;
        int position;
    };
    // The pick is the first entry of positive weight whose running sum reaches the draw. With 0,
    // 5, 3 the sums are 0, 5, 8, so 5 gives position 1 and 5.5 gives position 2. A negative weight
    // counts as nothing: with -4 and 2 a draw of 1 still finds position 1. An empty list gives 0
    // as well, so the result alone does not prove that there is an entry.
    const Case cases[] = {
        {{0, 5, 3}, 0, 1},  // a draw of exactly 0 does not pick the entry of weight 0
        {{0, 5, 3}, 5, 1},
        {{0, 5, 3}, 5.5, 2},
        {{0, 5, 3}, 9, 0},  // beyond the sum: position 0
        {{0, 0}, 0, 0},
        {{}, 0, 0},
        {{-4, 2}, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(RouletteWheel::drawEntry(c.weights, c.draw), c.position) << c.draw;
}

TEST_F(RouletteWheelTest, TheFirstOpeningDrawsWithTheNormalWeights) {
    wheel.open();
    EXPECT_EQ(data().get_str("RouletteLayer_rewards"), "0,0,0,0,0,0,0,0");
    EXPECT_TRUE(data().get<bool>("RouletteLayer_generated"));
    EXPECT_EQ(data().get<int64_t>("RouletteLayer_generation_time"), now);
    EXPECT_EQ(wheel.state(), RouletteWheel::kIdle);
    EXPECT_EQ(idles, 1);
    EXPECT_TRUE(wheel.canSpin());
}

TEST_F(RouletteWheelTest, ASpinGrantsOnceThenTheWheelWaitsFourHours) {
    wheel.open();
    EXPECT_EQ(wheel.payToSkip(), RouletteWheel::Skip::kNotWaiting);
    ASSERT_TRUE(wheel.spin());
    // A turning wheel refuses a second spin, a re-roll and a paid skip alike.
    EXPECT_FALSE(wheel.spin());
    EXPECT_FALSE(wheel.canReroll());
    EXPECT_EQ(wheel.payToSkip(), RouletteWheel::Skip::kNotWaiting);
    spinToTheEnd();
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_GT(arrows, 0);
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(services.eventCount("roulette_reward"), 1);
    EXPECT_EQ(services.events.back().second.get("cost"), "3");
    EXPECT_EQ(wheel.state(), RouletteWheel::kWaiting);
    EXPECT_EQ(reloads, 1);
    // The full wait is left because it runs from the stop. Counted from the start of the spin it
    // would be shorter, as the clock moved on meanwhile.
    EXPECT_EQ(RouletteWheel::getTimeLeft(), RouletteWheel::kWait);
    EXPECT_FALSE(wheel.spin());
    now += RouletteWheel::kWait;
    // The end of the wait is noticed in update, so the state changes only with the next frame.
    wheel.update(1.f / 60);
    EXPECT_EQ(wheel.state(), RouletteWheel::kIdle);
    EXPECT_TRUE(wheel.spin());
}

TEST_F(RouletteWheelTest, ThePaidSkipCostsMoreWithinFourHours) {
    wheel.open();
    wheel.spin();
    spinToTheEnd();
    EXPECT_EQ(wheel.skipCost(), 200);
    // The prize of 10 gems is all there is, against a cost of 200.
    EXPECT_EQ(wheel.payToSkip(), RouletteWheel::Skip::kTooFewGems);
    ScoreCounter::shared().addMoney(ScoreCounter::kGems, 290, true);  // 300 with the prize
    EXPECT_EQ(wheel.payToSkip(), RouletteWheel::Skip::kDone);
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(wheel.state(), RouletteWheel::kIdle);
    EXPECT_EQ(RouletteWheel::getTimeLeft(), 0);
    // One skip is counted now, which raises the next cost: 200 * sqrt(2) = 282.8, cut to 282.
    EXPECT_EQ(wheel.skipCost(), 282);
    EXPECT_EQ(services.events.back().first, "roulete_reset");
    now += RouletteWheel::kWait + 1;
    EXPECT_EQ(wheel.skipCost(), 200);
}

TEST_F(RouletteWheelTest, ADamagedSkipCounterIsReadWithinBounds) {
    struct Case {
        const char* counter;
        int cost;
    };
    // The costs fit 200 * sqrt(counter + 1): 3 gives 200 * 2 = 400. Negative counters cost the
    // same as 0, and a huge one stops at 20000.
    const Case cases[] = {{"-1", 200}, {"-2", 200}, {"0", 200}, {"3", 400}, {"999999999", 20000}};
    // A fresh reset time keeps the counter in force. After more than four hours the cost would be
    // back to 200 and the cases would show nothing.
    data().write("RouletteLayer_cost_reset_time", now);
    for (const Case& c : cases) {
        data().write("RouletteLayer_cost_reset_counter", std::string(c.counter));
        EXPECT_EQ(wheel.skipCost(), c.cost) << c.counter;
    }
}

TEST_F(RouletteWheelTest, AStoredListThatNoLongerFitsIsDrawnAgain) {
    struct Case {
        const char* stored;
        const char* loaded;  // null: drawn again
    };
    // The wheel has eight sectors by default, so a list must hold exactly eight positions. Those
    // past the end wrap by the number of entries: 4, 5, 7 with three entries become 1, 2, 1.
    const Case cases[] = {
        {"1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1"},
        {"4,5,7,1,1,1,1,1", "1,2,1,1,1,1,1,1"},  // beyond the three entries: wraps
        {"1,1,1", nullptr},                      // too few
        {"1,1,1,1,1,1,1,1,1", nullptr},
        {"1,-2,1,1,1,1,1,1", nullptr},  // -2 would index before the entries
        {"1,x,1,1,1,1,1,1", nullptr},
        {"", nullptr},
    };
    pugi::xml_document doc;
    doc.load_string("<rewards><r type='reward' gems='1'/><r type='reward' gems='2'/><r type='reward' gems='3'/></rewards>");
    for (const Case& c : cases) {
        data().write("RouletteLayer_rewards", std::string(c.stored));
        data().write("RouletteLayer_generated", true);
        // An old time marks the planted list; a new draw replaces it with the current time, which
        // is how the test recognises one.
        data().write("RouletteLayer_generation_time", int64_t{1});
        RouletteWheel fresh;
        fresh.loadEntries(doc.document_element());
        fresh.open();
        ASSERT_EQ(fresh.sectors().size(), 8u) << c.stored;
        std::string loaded;
        for (int position : fresh.sectors()) loaded += (loaded.empty() ? "" : ",") + toStr(position);
        if (c.loaded) {
            EXPECT_EQ(loaded, c.loaded) << c.stored;
        } else {
            EXPECT_EQ(data().get<int64_t>("RouletteLayer_generation_time"), now) << c.stored;
            // What was drawn is random here, so it is compared with the stored list and not with
            // fixed positions.
            EXPECT_EQ(data().get_str("RouletteLayer_rewards"), loaded) << c.stored;
        }
    }
}

TEST_F(RouletteWheelTest, SectorCountsOutsideOneTo360AreBoundedAndNoEntriesMeansNoSpin) {
    struct Case {
        const char* count;
        int used;
    };
    const Case cases[] = {{"0", 1}, {"-3", 1}, {"361", 360}, {"12", 12}};
    for (const Case& c : cases) {
        logLines.clear();
        RouletteWheel sized;
        sized.setSetting("count_rewards", c.count);
        EXPECT_EQ(sized.sectorCount(), c.used);
        // A count that is used as given logs nothing; a bounded one logs one line.
        EXPECT_EQ(logged("count_rewards"), c.used == strToInt(c.count) ? 0 : 1) << c.count;
        sized.open();
        // No entries were loaded, so even a valid count of 12 leaves nothing to place on the
        // sectors.
        EXPECT_TRUE(sized.sectors().empty());
        EXPECT_FALSE(sized.spin());
    }
}

TEST_F(RouletteWheelTest, LeavingMidSpinGrantsTheSectorUnderThePointer) {
    wheel.open();
    wheel.spin();
    // One short step, so the wheel is still turning when it is left.
    wheel.update(0.1f);
    wheel.leave();
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0], RouletteSpin::sectorAt(wheel.rotation(), 8));
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(wheel.state(), RouletteWheel::kWaiting);
    // The first leave has already granted and begun the wait, so leaving again must not pay twice.
    wheel.leave();
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(RouletteWheelTest, AReRollDuringASpinWaitsForTheStop) {
    wheel.open();
    wheel.spin();
    wheel.update(0.1f);
    now += 1;
    // The request is only remembered while the wheel turns. Drawing at once would swap the prizes
    // under a spin that has begun.
    wheel.rerollAfterVideo();
    EXPECT_EQ(data().get_str("RouletteLayer_rewards"), "0,0,0,0,0,0,0,0");
    spinToTheEnd();
    EXPECT_EQ(gems(), 10);  // the stop grants from the sectors the spin began with
    // Then the premium weights: only the gold entry.
    EXPECT_EQ(data().get_str("RouletteLayer_rewards"), "1,1,1,1,1,1,1,1");
    // The draw uses the premium flag up, so the one after it goes back to the normal weights.
    EXPECT_FALSE(data().get<bool>("RouletteLayer_premium"));
}

TEST_F(RouletteWheelTest, AClockSetForwardAndBackWaitsNoLongerThanFourHours) {
    data().write("RouletteLayer_refresh_time", now + 30 * 86400);
    // A start 30 days ahead would otherwise mean a wait of 30 days and four hours.
    EXPECT_EQ(RouletteWheel::getTimeLeft(), RouletteWheel::kWait);
    data().write("RouletteLayer_refresh_time", now - 100);
    EXPECT_EQ(RouletteWheel::getTimeLeft(), RouletteWheel::kWait - 100);
    // After 2038: the three time keys keep every bit through the save.
    now = 2200000000;
    wheel.open();
    wheel.spin();
    spinToTheEnd();
    resetAllSingletons();
    // 2200000000 is above 2147483647, the largest 32-bit signed value. It is still the time of the
    // opening: the stop, at least a second later, did not draw again.
    EXPECT_EQ(data().get<int64_t>("RouletteLayer_generation_time"), 2200000000);
    EXPECT_EQ(RouletteWheel::getTimeLeft(), RouletteWheel::kWait);
}
