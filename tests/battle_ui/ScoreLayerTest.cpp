/*
 * Checks that the score panel mirrors money and wave numbers held elsewhere. Tests set values in
 * the shared score counter, in installed fake accounts or through the wave generator's observer,
 * then read the panel's labels as text. Balances change at once while the panel is off stage and
 * roll over time when it is on a scene. The counter and generator are shared objects that outlive
 * a test, so the panel has to unsubscribe when it is destroyed.
 */
#include <string>

#include "HudFixture.h"
#include "battle/BattleAccounts.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "battle_ui/ScoreLayer.h"
#include "battle_ui/ScoresNode.h"
#include "tests/support/BattleFakes.h"

namespace {

using enum ScoreCounter::Kind;

using ScoreLayerTest = HudFixture;

std::string textOf(const ScoreLayer& panel, int kind) {
    engine::Label* label = panel.getLabel(kind);
    return label ? label->getString() : "<none>";
}

// The balances are set before the panel exists, so its first texts come from the current values
// and not from a change event. Setting both each time also wipes what an earlier case left in the
// shared counter.
IntrusivePtr<ScoresNode> makePanel() {
    ScoreCounter::shared().setMoney(kSilver, 120, false);
    ScoreCounter::shared().setMoney(kGold, 7, false);
    return ScoresNode::create();
}

TEST_F(ScoreLayerTest, LabelsFollowTheCounterAtOnceOffStageAndRollOnStage) {
    struct Case {
        const char* name;
        bool onStage;
        int kind;
        int value;
        // What the label shows a quarter of a second and a second after the change.
        std::string soon;
        std::string later;
    };
    // Silver goes from 120 to 220 and is halfway at 170; gold goes from 7 down to 3 and is halfway
    // at 5. Off stage both readings already show the final value.
    const Case cases[] = {
        {"off stage, silver", false, kSilver, 220, "220", "220"},
        {"off stage, gold", false, kGold, 3, "3", "3"},
        {"on stage, silver rolls up", true, kSilver, 220, "170", "220"},
        {"on stage, gold rolls down", true, kGold, 3, "5", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = makePanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(textOf(*panel, kSilver), "120");
        EXPECT_EQ(textOf(*panel, kGold), "7");
        // The panel must be on stage before the money changes, since that decides between rolling
        // and an immediate text.
        if (c.onStage) scene->addChild(panel.get());
        ScoreCounter::shared().setMoney(c.kind, c.value, false);
        // The roll's first step starts its clock; a quarter second later it is halfway.
        run(0.25f + 1.f / 60);
        EXPECT_EQ(textOf(*panel, c.kind), c.soon);
        // Together with the first run this passes the one-second mark, so the roll has finished.
        run(0.75f);
        EXPECT_EQ(textOf(*panel, c.kind), c.later);
        // The scene is shared by the cases, so the old panel is taken off before the next one is
        // made.
        panel->removeFromParent();
    }
}

TEST_F(ScoreLayerTest, UnnamedOrMissingLabelsShowNothingAndTheCounterForgetsADestroyedPanel) {
    auto panel = makePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getLabel(kGems), nullptr);
    EXPECT_EQ(panel->getLabel(2), nullptr);
    // The panel subscribes to silver exactly once; a second subscription would show up here as 2.
    EXPECT_EQ(ScoreCounter::shared().observer(kSilver).size(), 1u);
    panel.reset();
    // Dropping the last handle destroys the panel, and its subscriptions to both the counter and
    // the wave generator must go with it.
    EXPECT_EQ(ScoreCounter::shared().observer(kSilver).size(), 0u);
    EXPECT_EQ(WaveGenerator::shared().observer().size(), 0u);
    // A change after the panel has gone reaches no one.
    ScoreCounter::shared().setMoney(kSilver, 5, false);
}

// A test's accounts hold the balances the panel shows: the score counter's stay unseen.
TEST_F(ScoreLayerTest, InstalledAccountsFeedThePanel) {
    FakeAccounts accounts;
    accounts.money[kSilver] = 40;
    // The accounts are installed before the panel is made, because the panel reads and subscribes
    // during creation: it shows 40 although makePanel sets the counter to 120.
    BattleAccounts::install(&accounts);
    auto panel = makePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(textOf(*panel, kSilver), "40");
    accounts.change(kSilver, 15, false);
    // The accounts' change takes 40 to 55, while the counter's 999 must leave no trace in the
    // label.
    ScoreCounter::shared().setMoney(kSilver, 999, false);
    EXPECT_EQ(textOf(*panel, kSilver), "55");
    panel.reset();
    EXPECT_TRUE(accounts.balanceObserver(kSilver).empty());
    // The accounts object is a local, so it is uninstalled before it goes out of scope.
    BattleAccounts::install(nullptr);
}

TEST_F(ScoreLayerTest, TheBattlePanelShowsTheWaveCounterAfterEveryWaveStart) {
    auto panel = makePanel();
    ASSERT_TRUE(panel);
    scene->addChild(panel.get());
    EXPECT_EQ(textOf(*panel, kWaves), "0/0");
    const std::pair<int, int> waves[] = {{1, 10}, {3, 10}, {10, 10}};
    for (auto [index, count] : waves) {
        // No frame runs between the event and the check, so the wave text has to change inside the
        // call even though the panel is on stage.
        WaveGenerator::shared().observer().pushevent(index, count);
        EXPECT_EQ(textOf(*panel, kWaves), std::to_string(index) + "/" + std::to_string(count));
    }
}

// A description the panel doesn't know gives an empty callback, which tests as false.
TEST_F(ScoreLayerTest, OnlyTheStoreDescriptionsAnswer) {
    auto panel = ScoreLayer::create();
    EXPECT_TRUE(panel->get_callback_by_description("shop"));
    EXPECT_TRUE(panel->get_callback_by_description("shop_gold"));
    EXPECT_FALSE(panel->get_callback_by_description("close"));
    EXPECT_FALSE(panel->getDispatchKeyBack());
}

}  // namespace
