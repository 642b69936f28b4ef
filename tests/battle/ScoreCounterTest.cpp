/*
 * Checks the balances of ScoreCounter in memory, in the saved user data and towards their
 * observers. A change is clamped, told to the observers of its kind and, when persisted,
 * enciphered into two words under scores_L and scores_R plus the kind's number, then saved.
 * resetAllSingletons plays a restart: the next shared() gives a counter that reads the file again,
 * so references taken before it must not be used afterwards.
 */
#include <climits>

#include "EconomyFixture.h"
#include "battle/BattleAccounts.h"
#include "battle/ScoreCounter.h"
#include "storage/UserData.h"

namespace {

using ScoreCounterTest = EconomyFixture;

// Words are stored as signed decimals, so one with this bit set is written as a negative number;
// 0x80000000 becomes -2147483648.
constexpr uint32_t kHighBit = 0x80000000u;

// The first balance from 1 up whose chosen stored word has the high bit set.
int firstBalanceWithHighWord(int kind, int word) {
    // The search is short, as about half of all enciphered words have the bit set.
    int balance = 1;
    while ((ScoreCounter::encipher(kind, balance)[static_cast<size_t>(word)] & kHighBit) == 0) ++balance;
    return balance;
}

}  // namespace

TEST_F(ScoreCounterTest, BalancesNeverGoBelowZeroAndEachKindHasItsOwnObservers) {
    struct Case {
        int kind;
        int start;
        int delta;
        int expected;
    };
    // Results are held between 0 and INT_MAX: 5 - 10 gives 0, INT_MAX + 1 stays at INT_MAX, and 7
    // + INT_MIN gives 0 without wrapping. A change by 0 is still told to the observers.
    const Case cases[] = {
        {ScoreCounter::kSilver, 0, 30, 30},  {ScoreCounter::kGold, 5, -10, 0},
        {ScoreCounter::kGold, 5, -5, 0},     {ScoreCounter::kGold, 5, -4, 1},
        {ScoreCounter::kLives, 20, -1, 19},  {ScoreCounter::kStars, 3, 0, 3},
        {ScoreCounter::kGems, INT_MAX, 1, INT_MAX}, {ScoreCounter::kWaves, 7, INT_MIN, 0},
    };
    ScoreCounter& counter = ScoreCounter::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " start " << c.start << " delta " << c.delta);
        // The start balance is set before the observers join, so they hear just the change.
        counter.setMoney(c.kind, c.start, false);
        std::map<int, std::vector<int>> heard;
        // A second kind is watched too; a call to its observer would add a key to heard and fail
        // the comparison.
        for (int kind : {c.kind, c.kind == 0 ? 1 : 0}) {
            counter.observer(kind).add(1, [&heard, kind](int balance) { heard[kind].push_back(balance); });
        }
        counter.change(c.kind, c.delta, false);
        EXPECT_EQ(counter.getMoney(c.kind), c.expected);
        EXPECT_EQ(heard, (std::map<int, std::vector<int>>{{c.kind, {c.expected}}}));
        // The observers refer to heard, which dies with this pass, so they are removed; 0, 1 and
        // c.kind cover both kinds watched.
        for (int kind : {0, 1, c.kind}) counter.observer(kind).remove(1);
    }
}

TEST_F(ScoreCounterTest, AddSubAndSetAreChangesAndOnlyPersistedOnesReachTheUserData) {
    ScoreCounter& counter = ScoreCounter::shared();
    counter.addMoney(ScoreCounter::kSilver, 40, false);
    counter.subMoney(ScoreCounter::kSilver, 15, false);
    EXPECT_EQ(counter.getMoney(ScoreCounter::kSilver), 25);
    counter.setMoney(ScoreCounter::kGold, 70, true);
    // Setting replaces the balance, here as a change of -10, rather than adding to it.
    counter.setMoney(ScoreCounter::kGold, 60, true);
    EXPECT_EQ(counter.getMoney(ScoreCounter::kGold), 60);
    EXPECT_EQ(BattleAccounts::shared().getMoney(ScoreCounter::kGold), 60);

    UserData& data = UserData::shared();
    EXPECT_EQ(data.get_str("scores_L0"), "");
    EXPECT_NE(data.get_str("scores_L6"), "");
    EXPECT_NE(data.get_str("scores_L6"), "60");  // never in plain sight
    EXPECT_EQ(data.version(), UserData::kVersion);  // persisting saves the document
}

TEST_F(ScoreCounterTest, StoredWordsReadBackBitForBitAcrossARestartAlsoAtAndAbove2To31) {
    const int kind = ScoreCounter::kGold;
    // The last two balances set the top bit of the first or the second word, where reading a
    // negative decimal back must restore the same bits.
    const int balances[] = {1, 250, INT_MAX, firstBalanceWithHighWord(kind, 0), firstBalanceWithHighWord(kind, 1)};
    for (int balance : balances) {
        SCOPED_TRACE(balance);
        ScoreCounter::shared().setMoney(kind, balance, true);
        const xtea::Block words = ScoreCounter::encipher(kind, balance);
        EXPECT_EQ(UserData::shared().get_str("scores_L6"), std::to_string(static_cast<int32_t>(words[0])));
        EXPECT_EQ(UserData::shared().get_str("scores_R6"), std::to_string(static_cast<int32_t>(words[1])));
        resetAllSingletons();  // the next counter reads the saved file
        EXPECT_EQ(ScoreCounter::shared().getMoney(kind), balance);
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ScoreCounterTest, DocumentsBeforeVersion2HoldPlainBalancesWhichTheCounterEnciphers) {
    struct Case {
        const char* name;
        bool stamped;
        int expectedGold;
    };
    const Case cases[] = {{"unstamped document", false, 250}, {"version 2 document", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            UserData& data = UserData::shared();
            data.write("scores_6", 250);
            data.write("scores_1", 40);
            if (c.stamped) {
                // Saving through UserData stamps the version, so the plain keys are ignored and
                // both balances read 0.
                data.save();
            } else {
                data.mlUserData::save();  // written as an older game did, without the stamp
            }
        }
        resetAllSingletons();
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), c.expectedGold);
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), c.stamped ? 0 : 40);
        resetAllSingletons();  // the converted balances survive in their enciphered form
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), c.expectedGold);
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), c.stamped ? 0 : 40);
        // Otherwise the next case would find this one's enciphered balances.
        UserData::shared().clear();
    }
}

TEST_F(ScoreCounterTest, DamagedOrForeignWordsReadAsZeroWithOneLine) {
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 90, true);
    UserData& data = UserData::shared();
    // Gold's words hold the gems' balance: the kind they carry does not match.
    data.write("scores_L6", data.get_str("scores_L1"));
    // Both halves are copied, so the pair deciphers to a whole balance of 90 and fails for gold on
    // its kind alone.
    data.write("scores_R6", data.get_str("scores_R1"));
    data.save();
    resetAllSingletons();
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), 0);
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), 90);
    EXPECT_TRUE(logged("stored balance of kind 6 is damaged"));
}

TEST_F(ScoreCounterTest, ResettingTheUserDataEmptiesTheBalancesAndKeepsTheObservers) {
    ScoreCounter& counter = ScoreCounter::shared();
    counter.setMoney(ScoreCounter::kGold, 300, true);
    counter.setMoney(ScoreCounter::kSilver, 20, false);
    std::vector<int> heard;
    // It joins after the balance is set and hears 5 alone, so clear empties the balances without
    // telling the observers.
    counter.observer(ScoreCounter::kGold).add(1, [&](int balance) { heard.push_back(balance); });
    UserData::shared().clear();
    EXPECT_EQ(counter.getMoney(ScoreCounter::kGold), 0);
    EXPECT_EQ(counter.getMoney(ScoreCounter::kSilver), 0);
    counter.addMoney(ScoreCounter::kGold, 5, false);
    EXPECT_EQ(heard, std::vector<int>{5});
}
