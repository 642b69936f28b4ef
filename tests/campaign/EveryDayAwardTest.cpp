#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "battle/ScoreCounter.h"
#include "campaign/EveryDayAward.h"
#include "services/Clock.h"
#include "tests/campaign/CampaignFixture.h"

namespace campaign_test {
namespace {

// 2024-12-25 00:00:00 UTC, day 20082 since the epoch.
constexpr int64_t kChristmas = 1735084800;
constexpr int kChristmasDay = 20082;
constexpr int64_t kDay = 86400;

class EveryDayAwardTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        std::string items;
        for (int step = 1; step <= EveryDayAward::kSteps; ++step)
            items += "<node type='node' name='" + std::to_string(step) + "' pos='" + std::to_string(step * 100) + "x0'/>";
        writeFile(EveryDayAward::kLayout, "<layer type='layerext'><paramcollection><award_pos value='300x200'/></paramcollection>"
                                          "<children><node type='node' name='menuitems'><children>" +
                                              items + "</children></node></children></layer>");
        Clock::setSource([this] { return now; });
    }
    void TearDown() override {
        Clock::setSource(nullptr);
        CampaignTest::TearDown();
    }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }
    // Opens the window as the map does and collects; the step it offered, or 0 when none opened.
    static int collectToday() {
        IntrusivePtr<EveryDayAward> window = EveryDayAward::create(false);
        if (!window) return 0;
        window->get_callback_by_description("get")(nullptr);
        return window->getAwardNumber();
    }

    int64_t now = kChristmas + 12 * 3600;
};

TEST_F(EveryDayAwardTest, SixStepsOnePerDayThenTheCycleStartsAgain) {
    EXPECT_EQ(EveryDayAward::getDayNumber(), 1);
    const int expectedGems[] = {100, 200, 300, 400, 500, 1000, 100};
    int total = 0;
    for (int day = 0; day < 7; ++day) {
        now = kChristmas + day * kDay + 3600;
        EXPECT_EQ(collectToday(), day % EveryDayAward::kSteps + 1) << "day " << day;
        total += expectedGems[day];
        EXPECT_EQ(gems(), total) << "day " << day;
        // The same day the window stays shut; forced, it offers the next step without paying.
        EXPECT_EQ(EveryDayAward::getDayNumber(), 0);
        EXPECT_FALSE(EveryDayAward::create(false));
        EXPECT_TRUE(EveryDayAward::create(true));
    }
    EXPECT_EQ(data().get<int>(EveryDayAward::kDayKey), kChristmasDay + 6);
    EXPECT_EQ(gems(), total);
}

TEST_F(EveryDayAwardTest, ClockSetBackOffersTheNextAwardAgain) {
    EXPECT_EQ(collectToday(), 1);
    now -= kDay;
    EXPECT_EQ(EveryDayAward::getDayNumber(), -1);
    EXPECT_EQ(collectToday(), 2);
}

// The day is counted in UTC whatever the device's zone: in the zones farthest ahead of and
// behind UTC the day still changes exactly at 00:00 UTC.
TEST_F(EveryDayAwardTest, TheDayChangesAtMidnightUtcInEveryZone) {
    const std::string kept = std::getenv("TZ") ? std::getenv("TZ") : "";
    for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        data().clear();
        now = kChristmas - 1;  // 23:59:59 UTC on the 24th
        EXPECT_EQ(collectToday(), 1) << zone;
        now = kChristmas - 1;
        EXPECT_EQ(collectToday(), 0) << zone;
        now = kChristmas;  // 00:00:00 UTC on the 25th
        EXPECT_EQ(EveryDayAward::getDayNumber(), 1) << zone;
        EXPECT_EQ(collectToday(), 2) << zone;
        now = kChristmas + kDay - 1;
        EXPECT_EQ(collectToday(), 0) << zone;
    }
    if (kept.empty()) ::unsetenv("TZ");
    else ::setenv("TZ", kept.c_str(), 1);
    ::tzset();
}

TEST_F(EveryDayAwardTest, ASecondGetWhileClosingPaysNothing) {
    IntrusivePtr<EveryDayAward> window = EveryDayAward::create(false);
    ASSERT_TRUE(window);
    const NodeCallback get = window->get_callback_by_description("get");
    get(nullptr);
    get(nullptr);
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(data().get<int>(EveryDayAward::kStepKey), 1);
}

// The gems' save is the one that records the award: when the gems arrive the day and the step
// are already written, so a kill before that save loses nothing and one after it pays nothing
// twice.
TEST_F(EveryDayAwardTest, TheDayAndStepAreWrittenBeforeTheGems) {
    IntrusivePtr<EveryDayAward> window = EveryDayAward::create(false);
    ASSERT_TRUE(window);
    std::vector<std::pair<int, int>> seenWithGems;
    ScoreCounter::shared().observer(ScoreCounter::kGems).add(1, [&](int) {
        seenWithGems.emplace_back(data().get<int>(EveryDayAward::kDayKey), data().get<int>(EveryDayAward::kStepKey));
    });
    window->get_callback_by_description("get")(nullptr);
    ASSERT_EQ(seenWithGems.size(), 1u);
    EXPECT_EQ(seenWithGems[0], std::make_pair(kChristmasDay, 1));
}

TEST_F(EveryDayAwardTest, AStoredStepOfAnyValueLeadsToOneOfTheSix) {
    struct Case {
        int stored;
        int next;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {5, 6}, {6, 1}, {13, 2}, {-1, 6}, {-6, 1}, {-7, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(EveryDayAward::nextStep(c.stored), c.next) << c.stored;
        data().write(EveryDayAward::kStepKey, c.stored);
        IntrusivePtr<EveryDayAward> window = EveryDayAward::create(true);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getAwardNumber(), c.next) << c.stored;
    }
}

TEST_F(EveryDayAwardTest, TheOfferedAwardIsDrawnAboveTheOthers) {
    data().write(EveryDayAward::kStepKey, 2);
    IntrusivePtr<EveryDayAward> window = EveryDayAward::create(false);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getChildByPath("menuitems/3")->getLocalZOrder(), 999);
    EXPECT_EQ(window->getChildByPath("menuitems/2")->getLocalZOrder(), 0);
}

}  // namespace
}  // namespace campaign_test
