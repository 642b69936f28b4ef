/*
 * Builds rewards from small XML elements through the object factory, applies them and compares
 * what they report with what really reached the score counter, the user data and the chest model.
 * Most tests follow one path: build, load, apply, then read the shared state back. Amounts are
 * compared as totals, not as differences, so the shared counters must stand at zero when a test
 * begins. The last test takes another path and lets each kind of reward fill a scene node instead
 * of granting anything.
 */
#include <pugixml.hpp>

#include "battle/ScoreCounter.h"
#include "engine/scene/Node.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "rewards/ChestModel.h"
#include "rewards/Reward.h"
#include "rewards/RewardChest.h"
#include "rewards/RewardItem.h"
#include "storage/UserData.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

class RewardTest : public RewardsFixture {
protected:
    // The reward the factory builds for the element's type, loaded from it.
    template <class T = Reward>
    IntrusivePtr<T> build(const char* xml) {
        // Loading a new text replaces the previous tree, so element handles from an earlier call
        // are no longer valid. Several tests keep a reward across another build, so a reward must
        // have taken its values by the time load returns.
        m_doc.load_string(xml);
        const pugi::xml_node element = m_doc.document_element();
        IntrusivePtr<T> reward = mlObjectFactory::shared().build<T>(element.attribute("type").as_string());
        // An unknown type name gives null, which goes back to the caller as it is. Callers that
        // dereference the result at once rely on a known type.
        if (reward) reward->load(element);
        return reward;
    }
    static int money(int kind) { return ScoreCounter::shared().getMoney(kind); }

private:
    pugi::xml_document m_doc;
};

}  // namespace

TEST_F(RewardTest, EveryTypeNameBuildsItsClass) {
    EXPECT_TRUE(build("<r type='reward'/>"));
    EXPECT_TRUE(build("<r type='award'/>"));
    EXPECT_TRUE(build<RewardItem>("<r type='rewarditem'/>"));
    EXPECT_TRUE(build<RewardItem>("<r type='awarditem'/>"));
    EXPECT_TRUE(build<RewardChest>("<r type='rewardchest'/>"));
    EXPECT_FALSE(build("<r type='treasure'/>"));
}

TEST_F(RewardTest, CurrenciesAreGrantedTogetherAndShownByTheFirstAmount) {
    IntrusivePtr<Reward> reward = build("<r type='reward' gems='5' silver='100'/>");
    EXPECT_TRUE(reward->apply());
    EXPECT_EQ(money(ScoreCounter::kGems), 5);
    EXPECT_EQ(money(ScoreCounter::kSilver), 100);
    // Both currencies are granted, but only one is shown and reported: gems 5, although silver 100
    // is the larger amount.
    EXPECT_EQ(reward->getValue(), 5);
    EXPECT_EQ(reward->getAwardType(), ScoreCounter::kGems);
    ParamCollection params;
    reward->fetchStatistic(params);
    EXPECT_EQ(params.get("score_name"), "gems");
    EXPECT_EQ(params.get("score_count"), "5");

    // "crystal" and "gems" are one currency: the last one read stays. Macros are expanded.
    xmlLoader::macros::set("prize", "30");
    reward = build("<r type='award' crystal='7' gems='##prize##' gold='2'/>");
    EXPECT_EQ(reward->getGems(), 30u);
    EXPECT_EQ(reward->getValue(), 30);
    // Again the size does not decide: gold 2 is shown before silver 9.
    EXPECT_EQ(build("<r type='reward' gold='2' silver='9'/>")->getAwardType(), ScoreCounter::kGold);
}

TEST_F(RewardTest, NegativeAmountsAndCountsReadAsZeroWithOneLine) {
    struct Case {
        const char* xml;
        const char* attribute;
    };
    // Each element is paired with the text its log line must contain. One bad attribute has to
    // give exactly one line.
    const Case cases[] = {
        {"<r type='reward' gems='-5'/>", "gems=\"-5\""},
        {"<r type='reward' crystal='-5'/>", "crystal=\"-5\""},
        {"<r type='reward' gold='-1'/>", "gold=\"-1\""},
        {"<r type='reward' silver='-3'/>", "silver=\"-3\""},
        {"<r type='rewarditem' name='bomb' count='-1'/>", "count=\"-1\""},
        {"<r type='rewardchest' rare='0' count='-1'/>", "count=\"-1\""},
    };
    for (const Case& c : cases) {
        // The item and the chest case look for the same text, count="-1", so lines kept from the
        // former would make the latter count 2.
        logLines.clear();
        IntrusivePtr<Reward> reward = build(c.xml);
        ASSERT_TRUE(reward) << c.xml;
        EXPECT_EQ(logged(c.attribute), 1) << c.xml;
        EXPECT_EQ(reward->getValue(), 0) << c.xml;
        // The result does not matter here. The totals after the loop show whether an apply granted
        // something.
        reward->apply();
    }
    EXPECT_EQ(money(ScoreCounter::kGems), 0);
    EXPECT_EQ(money(ScoreCounter::kGold), 0);
    EXPECT_EQ(UserData::shared().bonusitem_count("bomb"), 0);
    // A chest count of -1 read as unsigned would be four thousand million chest additions.
    EXPECT_EQ(ChestModel::shared().freeSlots(), ChestModel::kSlots);
}

TEST_F(RewardTest, AnItemRewardGrantsOneOfItsNamesChosenWhenLoaded) {
    IntrusivePtr<RewardItem> reward = build<RewardItem>("<r type='rewarditem' name='bomb,ice,fire' count='3'/>");
    // The pick is random, so the test accepts each of the three names and uses the one it got from
    // here on.
    const std::string name = reward->getItemName();
    EXPECT_TRUE(name == "bomb" || name == "ice" || name == "fire") << name;
    EXPECT_TRUE(reward->apply());
    EXPECT_TRUE(reward->apply());
    // The name is settled in load and not in apply, so two applies of 3 add up to 6 of the same
    // item.
    EXPECT_EQ(UserData::shared().bonusitem_count(name), 6);
    EXPECT_EQ(reward->getValue(), 3);
    ParamCollection params;
    reward->fetchStatistic(params);
    // The whole string is compared, so an extra key or another key order fails too.
    EXPECT_EQ(params.string(), "count:3,item:" + name + ",reward_type:item");
    // An item without a count is one item, while a chest reward without a count is none and its
    // apply returns false.
    EXPECT_EQ(build<RewardItem>("<r type='awarditem' name='bomb'/>")->getCount(), 1u);
}

TEST_F(RewardTest, AChestRewardStopsAtTheFirstChestThatDoesNotFit) {
    // One slot is taken first, so only three of the six chests asked for can fit.
    ChestModel::shared().addChect(0);
    IntrusivePtr<RewardChest> reward = build<RewardChest>("<r type='rewardchest' rare='2' count='6'/>");
    EXPECT_EQ(reward->getRarity(), 2);
    // The result is true although only part of the count was granted; what is missing shows in the
    // statistic instead.
    EXPECT_TRUE(reward->apply());
    EXPECT_EQ(ChestModel::shared().freeSlots(), 0);
    // Three fitted, the fourth did not, and no further one was tried.
    EXPECT_EQ(reward->getGivedChests(), (std::vector<int>{2, 2, 2, 2}));
    ParamCollection params;
    // The statistic carries the failed fourth chest in its rarity list, the count asked for and
    // not the count given, and "no" because not everything fitted. Fetching it also empties the
    // list of given chests, so a second fetch can't report the same chests again.
    reward->fetchStatistic(params);
    EXPECT_EQ(params.get("is_collected"), "no");
    EXPECT_EQ(params.get("rarity"), "2,2,2,2");
    EXPECT_EQ(params.get("count"), "6");
    EXPECT_TRUE(reward->getGivedChests().empty());

    IntrusivePtr<RewardChest> none = build<RewardChest>("<r type='rewardchest' rare='1'/>");
    EXPECT_FALSE(none->apply());
}

TEST_F(RewardTest, AQuestChestAwardIsAllOrNothing) {
    ChestModel& model = ChestModel::shared();
    model.addChect(0);
    model.addChect(0);
    model.addChect(0);
    IntrusivePtr<RewardChest> two = build<RewardChest>("<r type='rewardchest' rare='1' count='2'/>");
    // Repeating the award (a quest retrying) adds nothing until both fit.
    EXPECT_FALSE(two->applyAllOrNothing());
    EXPECT_FALSE(two->applyAllOrNothing());
    EXPECT_EQ(model.freeSlots(), 1);
    EXPECT_TRUE(two->getGivedChests().empty());
    // Two slots are free now. The rarities checked below show that the emptied place 0 is filled
    // again and the other chests don't move up: the new ones land at 0 and 3.
    model.removeChect(0);
    EXPECT_TRUE(two->applyAllOrNothing());
    EXPECT_EQ(model.freeSlots(), 0);
    EXPECT_EQ(model.getCollection()[0].rarity, 1);
    EXPECT_EQ(model.getCollection()[3].rarity, 1);
    EXPECT_FALSE(build<RewardChest>("<r type='rewardchest' rare='1'/>")->applyAllOrNothing());
}

TEST_F(RewardTest, EachKindShowsItselfInTheGrantingScreensNode) {
    // The node a granting screen gives: five icons and a text, as the layouts have them.
    const auto shownNode = [] {
        IntrusivePtr<engine::Node> node = engine::Node::create();
        IntrusivePtr<engine::Node> icons = engine::Node::create();
        icons->setName("icon");
        node->addChild(icons.get());
        for (const char* name : {"score", "gems", "gold", "silver", "item"}) {
            IntrusivePtr<engine::Node> icon = engine::Node::create();
            icon->setName(name);
            icons->addChild(icon.get());
        }
        IntrusivePtr<engine::Node> text = engine::Node::create();
        text->setName("text");
        // The text starts hidden, so "+text" in a result proves that fetch turned it on.
        text->setVisible(false);
        node->addChild(text.get());
        return node;
    };
    // Joins the names of the visible icons in child order. Two icons left visible would read
    // "gemssilver", so the comparison also catches an icon that was not hidden.
    const auto visibleIcons = [](engine::Node* node) {
        std::string shown;
        for (engine::Node* icon : node->getChildByName("icon")->getChildren())
            if (icon->isVisible()) shown += icon->getName();
        return shown + (node->getChildByName("text")->isVisible() ? "+text" : "");
    };
    struct Case {
        const char* xml;
        const char* shown;
    };
    // A currency reward shows its text for any amount, even with no icon to go with it. Items and
    // chests show the text only for a count above one, and a chest uses the "score" icon.
    const Case cases[] = {
        {"<r type='reward' gems='5' silver='100'/>", "gems+text"},
        {"<r type='reward' silver='100'/>", "silver+text"},
        {"<r type='reward'/>", "+text"},
        {"<r type='rewarditem' name='bomb'/>", "item"},
        {"<r type='rewarditem' name='bomb' count='3'/>", "item+text"},
        {"<r type='rewardchest' rare='1' count='1'/>", "score"},
        {"<r type='rewardchest' rare='1' count='2'/>", "score+text"},
    };
    for (const Case& c : cases) {
        // Fetch changes the visibility of the node's children, so each case needs a node of its
        // own.
        IntrusivePtr<engine::Node> node = shownNode();
        build(c.xml)->fetch(node.get());
        EXPECT_EQ(visibleIcons(node.get()), c.shown) << c.xml;
    }
}
