#include <gtest/gtest.h>

#include "CombatTestSupport.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveInfo.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A layer that answers without noting anything, so that what the board allocates shows alone.
class QuietLayer : public CombatLayer {
public:
    void createEffect(Unit*, Unit*, const std::string&) override {}
};

class BoardStepTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        accounts.setMoney(ScoreCounter::kLives, 20, false);
        board = std::make_unique<GameBoard>(layer);
        board->onStartWave(WaveInfo());
    }
    void TearDown() override {
        board->clear();
        board.reset();
        UnitFixture::TearDown();
    }

    void placeSentry(const engine::Vec2& position) {
        IntrusivePtr<Unit> sentry = Unit::create("ini/units/combat", "sentry.xml");
        sentry->setPosition(position);
        board->addUnit(sentry);
    }
    // A creep that no sentry kills, walking right along y = 500 from x.
    void placeWalker(float x) {
        IntrusivePtr<Unit> creep = Unit::create("ini/units/combat", "creep.xml");
        creep->setCurrentHealth(1e9f);
        creep->getMover().setRoute({RoutePoint({x, 500}), RoutePoint({x + 3000, 500})});
        creep->move();
        board->addUnit(creep);
    }

    QuietLayer layer;
    std::unique_ptr<GameBoard> board;
};

}  // namespace

// Creeps walk into and out of the sentries' reach, so targets are dropped and taken again and
// the sentries shoot; while no unit comes or goes, a frame allocates nothing.
TEST_F(BoardStepTest, AFrameWithoutArrivalsOrDeathsAllocatesNothing) {
    for (float x : {300.0f, 700.0f, 1100.0f}) placeSentry({x, 520});
    for (int creep = 0; creep < 12; ++creep) placeWalker(100 + static_cast<float>(creep) * 70);
    // Long enough for every sentry to have held two targets and shot.
    for (int frame = 0; frame < 300; ++frame) board->update(kFrame);
    const size_t units = board->getUnits().size();
    std::vector<size_t> targetsSeen;
    targetsSeen.reserve(200);
    const test_support::AllocationCounter counter;
    for (int frame = 0; frame < 120; ++frame) {
        board->update(kFrame);
        targetsSeen.push_back(board->getUnits().front()->getTargets().size());
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(board->getUnits().size(), units);
    EXPECT_NE(std::count(targetsSeen.begin(), targetsSeen.end(), 2u), 0);
}
