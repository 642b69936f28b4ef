// A short battle on what the data folders hold, for the harnesses that feed battle files.
#pragma once

#include "FuzzSupport.h"
#include "battle/GameBoard.h"
#include "battle/WaveGenerator.h"
#include "bench/battle/BenchLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"

namespace fuzz {

// Loads level 0 in `mode`, starts it and plays `seconds` of battle in steps of a tenth of a
// second (coarse, so that the waves come within few steps), then takes it all down again.
inline void playLevel(GameMode mode, float seconds) {
    dataScratchRoot();
    {
        BenchLayer layer({1366, 768});
        GameBoard board(layer);
        board.loadLevel(0, mode);
        board.startGame();
        for (float played = 0; played < seconds && !board.getIsGameFinished(); played += 0.1f) board.update(0.1f);
        board.clear();
    }
    WaveGenerator::reset();
    engine::Director::getInstance().reset();
    xmlLoader::clearDocumentCache();
    xmlLoader::macros::clear();
}

}  // namespace fuzz
