// How the battle layer routes a finger: a touch that ends less than 50 map points from where it
// began is a tap; a tap marks the tower place under it (and opens the build menu), a second tap
// on it or a tap elsewhere unmarks it; a tap on a tower toggles the tower menu.
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "battle_ui/GameLayer.h"
#include "engine/input/InputInjector.h"

namespace {

using engine::Vec2;

class GameLayerTouchTest : public MenusFixture {
protected:
    // Places and the tower in map space, far enough apart that each tap hits one of them.
    static constexpr Vec2 kPlaceA{200, 300};
    static constexpr Vec2 kPlaceB{600, 300};
    static constexpr Vec2 kTower{400, 600};
    static constexpr Vec2 kEmpty{900, 650};

    void SetUp() override {
        MenusFixture::SetUp();
        layer = GameLayer::create();
        ASSERT_TRUE(layer);
        ASSERT_TRUE(layer->getBuildMenu() && layer->getTowerMenu());
        scene->addChild(layer.get());
        for (const Vec2& at : {kPlaceA, kPlaceB}) places.push_back(layer->createTowerPlace({at, true, 1.0f, "place"}));
        tower = Unit::create("ini/units/towers", "arrow1.xml");
        ASSERT_TRUE(tower);
        tower->setType(kUnitTypeTower);
        tower->setPosition(kTower);
        layer->addObject(tower.get(), 0);
        layer->setTouchNormal();
        // The menus close on creation and take their closing time before they open.
        advance(1.0f);
    }
    void TearDown() override {
        layer->removeFromParent();
        layer.reset();
        MenusFixture::TearDown();
    }

    // A finger put down at `from` and lifted at `to` (map points), with no move between, then
    // time for the menus to finish opening or closing.
    void touch(const Vec2& from, const Vec2& to) {
        input.touchBegan(0, layer->mapToScreen(from));
        input.touchEnded(0, layer->mapToScreen(to));
        advance(1.0f);
    }

    IntrusivePtr<GameLayer> layer;
    std::vector<IntrusivePtr<TowerPlace>> places;
    IntrusivePtr<Unit> tower;
    engine::InputInjector input;
};

TEST_F(GameLayerTouchTest, TapsMarkAndUnmarkPlacesAndToggleTheTowerMenu) {
    struct Step {
        Vec2 from, to;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int markedPlace;  // index into places, -1 for none
        bool buildMenuOpen, towerMenuOpen;
    };
    const Vec2 shift(0, 49), drag(0, 51);
    const Case cases[] = {
        {"tap on a place marks it", {{kPlaceA, kPlaceA}}, 0, true, false},
        {"a second tap on it unmarks it", {{kPlaceA, kPlaceA}, {kPlaceA, kPlaceA}}, -1, false, false},
        {"a tap on another place moves the mark", {{kPlaceA, kPlaceA}, {kPlaceB, kPlaceB}}, 1, true, false},
        {"a tap on empty ground unmarks", {{kPlaceA, kPlaceA}, {kEmpty, kEmpty}}, -1, false, false},
        {"ending 49 points away is still a tap", {{kPlaceA, kPlaceA + shift}}, 0, true, false},
        {"ending 51 points away is no tap", {{kPlaceA, kPlaceA + drag}}, -1, false, false},
        {"a tap on the tower opens its menu", {{kTower, kTower}}, -1, false, true},
        {"a second tap on the tower closes it", {{kTower, kTower}, {kTower, kTower}}, -1, false, false},
        {"a tap on a place closes the tower menu", {{kTower, kTower}, {kPlaceA, kPlaceA}}, 0, true, false},
        {"a drag off the tower opens nothing", {{kTower, kTower + drag}}, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) touch(step.from, step.to);
        TowerPlace* expected = c.markedPlace < 0 ? nullptr : places[static_cast<size_t>(c.markedPlace)].get();
        EXPECT_EQ(layer->getSelectedTowerPlaces(), expected);
        EXPECT_EQ(!layer->getBuildMenu()->isHidden(), c.buildMenuOpen);
        EXPECT_EQ(!layer->getTowerMenu()->isHidden(), c.towerMenuOpen);
        EXPECT_EQ(layer->getSelectedUnit() == tower.get(), c.towerMenuOpen);
        // Back to nothing marked and both menus closed for the next case.
        layer->markTowerPlaceOnLocation(kEmpty);
        if (layer->getSelectedUnit()) touch(kTower, kTower);
        advance(1.0f);
        ASSERT_EQ(layer->getSelectedTowerPlaces(), nullptr);
        ASSERT_TRUE(layer->getBuildMenu()->isHidden());
        ASSERT_TRUE(layer->getTowerMenu()->isHidden());
    }
}

}  // namespace
