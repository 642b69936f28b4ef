/*
 * Checks a single menu item: its state images and caption, the scale effect of a press, and what
 * activation sets off. Most tests build the item with one of the create forms and call selected,
 * unselected or activate on it directly, without touches; two load it from XML. Where time matters
 * the item goes on the fixture's scene and advance moves the clock, so effects and delays can be
 * checked part of the way through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/widgets/mlMenuItem.h"
#include "tests/framework/MenuTestSupport.h"

namespace {

class RecordingSoundPlayer : public SoundEffectPlayer {
public:
    int playEffect(const std::string& sound, bool looped, float volume) override {
        // Folds the three arguments into one string so that a whole call can be compared at once.
        // std::to_string writes six decimals, so a volume of 1 ends in "1.000000".
        played.push_back(sound + (looped ? ":looped:" : ":once:") + std::to_string(volume));
        return 1;
    }
    void stopEffect(int) override {}
    std::vector<std::string> played;
};

class mlMenuItemTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        normal = writePicture("item_normal", 120, 60);
        selected = writePicture("item_selected", 120, 60);
        // Differs in size from the other two, so that a test can see the item take over new
        // dimensions.
        other = writePicture("item_other", 80, 40);
    }
    std::string normal, selected, other;
};

TEST_F(mlMenuItemTest, CreateFormsChooseTheStateImages) {
    auto single = mlMenuItem::create(normal, nullptr);
    // With one image the selected state falls back to it and there is no disabled image at all.
    // With two, the disabled state gets an image of its own, made from the normal picture.
    EXPECT_EQ(single->getImageSelectedPath(), normal);
    EXPECT_EQ(single->getImageDisabled(), nullptr);
    auto pair = mlMenuItem::create(normal, selected, nullptr);
    EXPECT_EQ(pair->getImageDisabledPath(), normal);
    ASSERT_NE(pair->getImageNormal(), nullptr);
    EXPECT_EQ(pair->getImageNormal()->getName(), "normal");
    EXPECT_EQ(pair->getImageSelected()->getName(), "selected");
    EXPECT_EQ(pair->getImageDisabled()->getName(), "disabled");
    // Every image shares the normal image's centre.
    for (engine::Node* image : {pair->getImageNormal(), pair->getImageSelected(), pair->getImageDisabled()}) {
        EXPECT_EQ(image->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // Half of 120 x 60.
        EXPECT_EQ(image->getPosition(), engine::Vec2(60, 30));
    }
}

TEST_F(mlMenuItemTest, RectIsTheUnscaledNormalImageAtThePosition) {
    auto item = mlMenuItem::create(normal, selected, nullptr);
    item->setPosition(200, 100);
    // The scale must not reach rect(), or the touch area would change while the press effect runs.
    // The corner is the position less half the size: 200 - 60 = 140 and 100 - 30 = 70.
    item->getImageNormal()->setScale(3);
    EXPECT_EQ(item->rect(), engine::Rect(140, 70, 120, 60));
}

TEST_F(mlMenuItemTest, ChangingTheNormalImageKeepsTheNodeAndTakesTheNewSize) {
    auto item = mlMenuItem::create(normal, selected, nullptr);
    // Kept to show that the same node gets the new picture, so its children, such as the label,
    // and pointers to it stay valid.
    engine::Node* image = item->getImageNormal();
    item->setImageNormal(other);
    EXPECT_EQ(item->getImageNormal(), image);
    EXPECT_EQ(item->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(item->rect().size, engine::Size(80, 40));
}

TEST_F(mlMenuItemTest, LabelsShowOnlyWithText) {
    auto item = mlMenuItem::create(normal, selected, "", "Play", nullptr);
    Text* label = item->getLabelNormal();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), item->getImageNormal());
    EXPECT_EQ(label->getName(), "text");
    EXPECT_EQ(label->getPosition(), engine::Vec2(60, 30));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getStrech().mode, Strech::MIN);
    // The caption may use 70 % of the button's width: 0.7 * 120 = 84.
    EXPECT_FLOAT_EQ(label->getStrech().boundingSize.width, 84);
    item->setText("");
    EXPECT_FALSE(label->isVisible());
}

// Two buttons of one font size: the short caption keeps its size, the one too long for the
// button shrinks into 70 % of its width.
TEST_F(mlMenuItemTest, CaptionsShrinkToFitButNeverGrow) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        const char* caption;
        bool shrunk;
    } cases[] = {{"Go", false}, {"A caption far too long for this button", true}};
    for (const Case& c : cases) {
        auto item = mlMenuItem::create(normal, selected, "", c.caption, nullptr);
        item->setTtfFontName(font);
        item->setFontSize(20);
        Text* label = item->getLabelNormal();
        ASSERT_NE(label, nullptr);
        if (c.shrunk) {
            EXPECT_LT(label->getScale(), 1.f) << c.caption;
            // The bound is 84; the extra half point leaves room for rounding.
            EXPECT_LE(label->getContentSize().width * label->getScale(), 84.5f) << c.caption;
        } else {
            EXPECT_FLOAT_EQ(label->getScale(), 1.f) << c.caption;
        }
    }
}

TEST_F(mlMenuItemTest, PressScaleEffectRunsTaggedOnTheImages) {
    auto item = mlMenuItem::create(normal, selected, nullptr);
    scene->addChild(item.get());
    item->selected();
    // Both images are scaled, so the effect does not depend on which of them is visible.
    for (engine::Node* image : {item->getImageNormal(), item->getImageSelected()})
        EXPECT_NE(image->getActionByTag(mlMenuItem::kScaleActionTag), nullptr);
    EXPECT_EQ(item->getImageDisabled()->getActionByTag(mlMenuItem::kScaleActionTag), nullptr);
    // A new press stops the previous one: one scale action per image.
    item->unselected();
    EXPECT_EQ(item->getImageNormal()->getNumberOfRunningActions(), 1u);
    // The release effect has to end at full size, otherwise the next press would start from a
    // shrunken image.
    advance(0.3f);
    EXPECT_FLOAT_EQ(item->getImageNormal()->getScale(), 1.f);

    item->selected();
    advance(0.35f);
    // While the item stays selected the image rests at 0.8; only unselected brings it back.
    EXPECT_FLOAT_EQ(item->getImageNormal()->getScale(), 0.8f);
}

TEST_F(mlMenuItemTest, NoPressScaleWhenSwitchedOff) {
    auto item = mlMenuItem::create(normal, selected, nullptr);
    scene->addChild(item.get());
    item->setScaleEffect(false);
    item->selected();
    EXPECT_EQ(item->getImageNormal()->getActionByTag(mlMenuItem::kScaleActionTag), nullptr);
}

TEST_F(mlMenuItemTest, AnEventListForTheStateReplacesThePressScale) {
    pugi::xml_document doc;
    // The event named "selected" has no actions inside, but its list being there is enough to
    // switch off the built-in scale. The image is set after loading, as the check needs a node to
    // look at.
    doc.load_string("<node type='menuitem'><events><selected name='selected'/></events></node>");
    auto item = xmlLoader::load_node<mlMenuItem>(doc.document_element());
    ASSERT_NE(item, nullptr);
    item->setImageNormal(normal);
    scene->addChild(item.get());
    item->selected();
    EXPECT_EQ(item->getImageNormal()->getActionByTag(mlMenuItem::kScaleActionTag), nullptr);
}

TEST_F(mlMenuItemTest, DelayedActivationCallsBackLaterButNotifiesAtOnce) {
    int calls = 0, activated = 0;
    auto item = mlMenuItem::create(normal, selected, [&](engine::Ref*) { ++calls; });
    item->observerActivated().add(1, [&] { ++activated; });
    scene->addChild(item.get());
    item->setDelayOnActivate(0.5f);
    item->activate();
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(calls, 0);
    // 0.45 is just short of the delay of 0.5, and the next step takes the total to 0.55. Observers
    // do not wait: they were told within activate itself.
    advance(0.45f);
    EXPECT_EQ(calls, 0);
    advance(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(mlMenuItemTest, ClickPlaysTheSoundOnceThroughThePlayer) {
    RecordingSoundPlayer player;
    setSoundEffectPlayer(&player);
    auto item = mlMenuItem::create(normal, selected, nullptr);
    item->activate();
    item->setSound("");
    item->activate();
    // The player is a local variable, so the global pointer to it must be cleared before the test
    // returns.
    setSoundEffectPlayer(nullptr);
    // One entry for two activations: the first plays the item's default sound, and the second adds
    // nothing after setSound.
    EXPECT_EQ(player.played, std::vector<std::string>{"##sound_button##:once:1.000000"});
}

TEST_F(mlMenuItemTest, DisabledItemDoesNotActivate) {
    int calls = 0;
    auto item = mlMenuItem::create(normal, selected, [&](engine::Ref*) { ++calls; });
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(calls, 0);
    // Disabling also swaps the pictures, so exactly one of these two is visible.
    EXPECT_TRUE(item->getImageDisabled()->isVisible());
    EXPECT_FALSE(item->getImageNormal()->isVisible());
}

TEST_F(mlMenuItemTest, LoaderRowsReachTheItem) {
    const std::string xml = "<node type='menuitem' imageN='" + normal + "' imageS='" + selected +
                            "' text='Go' sound='click' scale_effect='no' pos='10x20'/>";
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    auto item = xmlLoader::load_node<mlMenuItem>(doc.document_element());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getImageNormalPath(), normal);
    EXPECT_EQ(item->getImageSelectedPath(), selected);
    EXPECT_EQ(item->getText(), "Go");
    EXPECT_EQ(item->getSound(), "click");
    EXPECT_FALSE(item->getScaleEffect());
    // The "10x20" in the row is read as x and y.
    EXPECT_EQ(item->getPosition(), engine::Vec2(10, 20));
}

}  // namespace
