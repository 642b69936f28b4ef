#include "battle_ui/CameraFlight.h"

#include <gtest/gtest.h>

#include "HudFixture.h"

namespace {

class CameraFlightTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        view = Scroller::create();
        view->setAnchorPoint(engine::Vec2::ZERO);
        scene->addChild(view.get());
    }

    IntrusivePtr<Scroller> view;
    int landings = 0;
};

constexpr float kMapHeight = 2000;

// The view starts at the far end of the map and comes to rest at the end whose half holds the
// point; only then is the landing told.
TEST_F(CameraFlightTest, EndsAtTheEndOfTheMapWhereThePointIs) {
    const float screen = engine::Director::getInstance().getVisibleSize().height;
    struct Case {
        float pointY;
        float start;
        float target;
    };
    const Case cases[] = {
        {screen * 0.5f + 1, 0, screen - kMapHeight},  // upper half: the map's top is shown
        {screen * 0.5f - 1, screen - kMapHeight, 0},  // lower half: the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointY);
        landings = 0;
        CameraFlight flight(*view, [this] { ++landings; });
        flight.flyAbove({300, c.pointY}, kMapHeight);
        EXPECT_FLOAT_EQ(view->getPosition().y, c.start);
        run(0.9f);
        EXPECT_EQ(landings, 0);
        run(0.3f);
        EXPECT_EQ(landings, 1);
        EXPECT_FLOAT_EQ(view->getPosition().y, c.target);
    }
}

// Only the first wave's entry is flown to; the later waves leave the view where the player has it.
TEST_F(CameraFlightTest, FliesToTheEntryOnlyOnce) {
    CameraFlight flight(*view, [this] { ++landings; });
    EXPECT_TRUE(flight.flyToEntryOnce({0, 0}, kMapHeight));
    run(1.2f);
    EXPECT_FALSE(flight.flyToEntryOnce({0, 0}, kMapHeight));
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
    run(1.2f);
    EXPECT_EQ(landings, 1);
}

}  // namespace
