#include "battle/GameBoard.h"
#include "battle/TowerPlace.h"
#include "battle/WaveGenerator.h"
#include "battle/mlEffect.h"
#include "battle/mlUnitInfo.h"
#include "battle/BattleTypes.h"
#include "tests/gear/GearFixture.h"
#include "tests/support/BattleFakes.h"

namespace {

// The game's own level 1, towers, database and gear tables, with the test's save folder first.
class GearInBattleTest : public GearFixture {
protected:
    void SetUp() override {
        GearFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({BRAKMOOR_DATA_DIR});
        xmlLoader::clearDocumentCache();
        bookBattleTypes();
        TowerGearSource::install(&TowerEquipment::shared());
    }
    void TearDown() override {
        WaveGenerator::reset();
        mlUnitInfo::reset();
        GearFixture::TearDown();
    }

    struct Built {
        float damage;
        float radius;
        float crit;
    };
    // A cannon built on the first place of level 1 as the player would.
    static Built buildCannon() {
        RecordingLayer layer;
        GameBoard board(layer);
        board.loadLevel(0, kGameModeNormal);
        IntrusivePtr<TowerPlace> place = TowerPlace::create(layer.places.at(0));
        layer.selectedPlace = place.get();
        ScoreCounter::shared().setMoney(ScoreCounter::kSilver, 1000, false);
        EXPECT_TRUE(board.createTower("cannon"));
        const IntrusivePtr<Unit>& tower = board.getUnits().back();
        const mlEffect::Positive& hit = tower->getEffect()->positive;
        Built built{hit.damage, tower->getRadius(), hit.crit};
        board.clear();
        return built;
    }
};

}  // namespace

TEST_F(GearInBattleTest, AttachedGearAndTheGarageLevelChangeTheBuiltTowersDamage) {
    const Built plain = buildCannon();
    ASSERT_GT(plain.damage, 0.f);

    // The game's garage: level 2 of the cannon multiplies its damage by 1.2.
    UserData::shared().write("GarageUnitLevelcannon", 2);
    const Built garage = buildCannon();
    EXPECT_FLOAT_EQ(garage.damage, plain.damage * 1.2f);

    // The game's gear: power level 3 adds 0.3 to the factor, radius level 5 adds 0.2.
    InventoryGear& inventory = InventoryGear::shared();
    TowerEquipment::shared().add("cannon", inventory.add("power", 3));
    TowerEquipment::shared().add("cannon", inventory.add("radius", 5));
    TowerEquipment::shared().add("cannon", inventory.add("crit", 1));
    const Built geared = buildCannon();
    EXPECT_FLOAT_EQ(geared.damage, plain.damage * 1.2f * 1.3f);
    EXPECT_NEAR(geared.radius, garage.radius * 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(geared.crit, plain.crit + 0.03f);
    // Another tower type keeps its own gear (none).
    EXPECT_FLOAT_EQ(TowerEquipment::shared().getDamage("scorp"), 1.f);
}
