/*
 * Checks the spots where towers can be built: how a place is made from its definition and a shared
 * XML template, and how it answers taps. The template supplies the size and the events for
 * selecting and unselecting, while the definition supplies name, position, activity and radius
 * rate. A place must stay usable when the template cannot be loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapObjectFixture.h"
#include "battle/TowerPlace.h"

namespace {

class TowerPlaceTest : public MapObjectFixture {
protected:
    // Values chosen to be easy to tell apart, so a field that is not taken over shows up in the
    // test.
    static TowerPlaseDef definition() {
        TowerPlaseDef def;
        def.position = engine::Vec2(400, 300);
        def.active = true;
        def.radius = 1.25f;
        def.name = "place3";
        return def;
    }
};

TEST_F(TowerPlaceTest, TakesItsDefinitionAndTheSharedTemplate) {
    const IntrusivePtr<TowerPlace> place = TowerPlace::create(definition());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->getName(), "place3");
    EXPECT_EQ(place->getPosition(), engine::Vec2(400, 300));
    EXPECT_TRUE(place->getActive());
    EXPECT_FLOAT_EQ(place->getRateRadius(), 1.25f);
    EXPECT_EQ(place->getCost(), 0u);
    EXPECT_EQ(place->getContentSize().width, 80);
    place->selected();
    place->unselected();
    EXPECT_EQ(notes(), (std::vector<std::string>{"selected", "unselected"}));
}

TEST_F(TowerPlaceTest, WithoutItsTemplateThePlaceStillExistsAndItsEventsDoNothing) {
    useDataFolder("no_such_folder");
    TowerPlaseDef def = definition();
    def.active = false;
    const IntrusivePtr<TowerPlace> place = TowerPlace::create(def);
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->getActive());
    EXPECT_EQ(place->getContentSize().width, 0);
    place->selected();
    EXPECT_TRUE(notes().empty());
    // The missing template is reported once, by path; selecting the place afterwards adds no
    // further line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("ini/gamescene/towerplace.xml"), std::string::npos);
}

// The tap area is the ellipse of radius 100 around the place, half as tall again in weight:
// vertical offsets count 1.5 times, and the edge counts.
TEST_F(TowerPlaceTest, TapsHitTheEllipseAroundThePlace) {
    struct Case {
        engine::Vec2 offset;
        bool hit;
    };
    // Worked for the slanted pair: (60, 53) weighs 60² + 79.5² = 9920, within 100² = 10000, while
    // (60, -54) weighs 60² + 81² = 10161 and misses.
    const Case cases[] = {
        {{90, 0}, true},        {{0, 90}, false},       {{0, 60}, true},       {{0, -60}, true},
        {{-100, 0}, true},      {{100.5f, 0}, false},   {{0, 66.0f}, true},    {{0, -67.0f}, false},
        {{60, 53}, true},       {{60, -54}, false},     {{0, 0}, true},
    };
    const IntrusivePtr<TowerPlace> place = TowerPlace::create(definition());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        // No length is negative, so a leftover -1 would show that checkClick did not write the
        // distance. What it writes is the plain length, without the vertical weight used for the
        // hit.
        float distance = -1;
        EXPECT_EQ(place->checkClick(place->getPosition() + c.offset, distance), c.hit);
        EXPECT_FLOAT_EQ(distance, c.offset.length());
    }
}

TEST_F(TowerPlaceTest, AnInvisiblePlaceNeverAnswersButStillMeasures) {
    const IntrusivePtr<TowerPlace> place = TowerPlace::create(definition());
    place->setVisible(false);
    float distance = -1;
    // The point is 10 units from the centre, so only the invisibility can cause the refusal.
    EXPECT_FALSE(place->checkClick(engine::Vec2(410, 300), distance));
    EXPECT_FLOAT_EQ(distance, 10);
}

}  // namespace
