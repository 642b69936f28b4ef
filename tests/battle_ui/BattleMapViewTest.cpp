#include <gtest/gtest.h>

#include "HudFixture.h"
#include "battle_ui/BattleMapView.h"

namespace {

using BattleMapViewTest = HudFixture;

// However far the player drags or zooms, the map fills the view: no band outside it shows at
// the top (under the top bar) or anywhere else.
TEST_F(BattleMapViewTest, TheMapAlwaysFillsTheViewAfterZoomAndDrag) {
    BattleMapView view(*scene);
    // No background picture in the fixture: the field is the design field.
    view.buildBackground(0);
    Scroller& scroller = view.scroller();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Size field = BattleMapView::kDesignField;
    const struct {
        float scale;
        engine::Vec2 dragTo;
    } cases[] = {{1.0f, {0, -5000}}, {1.3f, {0, -5000}}, {1.5f, {-5000, -5000}}, {1.2f, {0, 5000}}};
    for (const auto& c : cases) {
        scroller.setScroll(c.scale, engine::Vec2(visible.width / 2, visible.height / 2));
        scroller.setScrollPosition(c.dragTo);
        scroller.setScroll(scroller.getScrollScale(), engine::Vec2::ZERO);
        const float s = scroller.getScrollScale();
        const engine::Vec2 p = scroller.getScrollPosition();
        EXPECT_LE(p.y, 0) << c.scale;
        EXPECT_GE(p.y + s * field.height, visible.height - 0.01f) << c.scale;
        EXPECT_GE(p.x + s * field.width, visible.width - 0.01f) << c.scale;
    }
}

}  // namespace
