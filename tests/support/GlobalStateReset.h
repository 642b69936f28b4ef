// Puts the game's process-wide state back as a fresh process has it, when a test begins and again
// when it ends, so that no test sees what another one left behind.
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "framework/core/Singlton.h"
#include "framework/events/EventScene.h"
#include "framework/loader/xmlLoader.h"

// A fixture holds one as its last member: it resets after the fixture's TearDown, while the
// fixture's other members still live.
class GlobalStateReset {
public:
    GlobalStateReset() { resetAll(); }
    ~GlobalStateReset() { resetAll(); }
    GlobalStateReset(const GlobalStateReset&) = delete;
    GlobalStateReset& operator=(const GlobalStateReset&) = delete;

    // The log sink goes first: a test's sink writes into the test, and what the rest says while
    // it is taken down belongs to no test. Then the director's scenes, actions, listeners and
    // schedules, every singleton (newest first), the sprite frames, the file roots, the cached
    // documents and the loader's way of building them, the macro table and the scene builder.
    static void resetAll() {
        engine::setLogSink(nullptr);
        engine::Director::getInstance().reset();
        resetAllSingletons();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().reset();
        xmlLoader::clearDocumentCache();
        xmlLoader::setCompiledDescriptions(true);
        xmlLoader::macros::clear();
        EventScene::GetScene = nullptr;
    }
};
