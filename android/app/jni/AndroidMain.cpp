// The game's entry point on Android: SDL2's activity runs SDL_main on the game's main thread,
// after libmain's JNI_OnLoad (services/jni/JniTarget.cpp) has handed over the Java machine.
#include <SDL.h>

#include <string>

#include "app/GameApplication.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/PlatformBridge.h"
#include "services/PlatformSettings.h"
#include "services/jni/JniPlatformBridge.h"

extern "C" int SDL_main(int, char**) {
    // The game reads its data as files: the app's data folder holds them (see README.md).
    const std::string internal = SDL_AndroidGetInternalStoragePath();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoots({internal + "/data"});
    files.setWritablePath(internal);

    // The packages are settings: the bridge and its natives exist once they are read, on this
    // thread, before anything reaches the shell.
    const PlatformSettings& settings = PlatformSettings::shared();
    static JniPlatformBridge bridge(settings.activityPackage(), settings.socialPackage());
    bridge.registerNatives();
    setPlatformBridge(&bridge);

    GameApplication app;
    return app.run({});
}
