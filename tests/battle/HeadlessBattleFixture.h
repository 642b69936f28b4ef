// A fresh profile in the test's own directory over the loop fixture data, with the game's real score counter, user data and result collection, for tests that play or build like the game does.
#pragma once

#include "EconomyFixture.h"
#include "battle/GameBoard.h"
#include "battle/LevelParams.h"
#include "battle/TowerPlace.h"
#include "storage/DataBase.h"
#include "tests/support/BattleFakes.h"

// The battle screen of a headless game: a field the towers may aim into and real tower places.
class HeadlessLayer : public RecordingLayer {
public:
    engine::Size getGameArea() const override { return {1000, 1000}; }
    // Marks the place built from the level's n-th definition.
    TowerPlace* selectPlace(size_t index) {
        placeObjects.push_back(TowerPlace::create(places.at(index)));
        selectedPlace = placeObjects.back().get();
        return selectedPlace;
    }
    std::vector<IntrusivePtr<TowerPlace>> placeObjects;
};

class HeadlessBattleFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        const std::string data = BRAKMOOR_TEST_DATA;
        engine::FileUtils::getInstance().setSearchPaths({m_dir.string() + "/", data + "/loop/", data + "/"});
    }
};
