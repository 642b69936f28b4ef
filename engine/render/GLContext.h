// Tracks whether a GL context is current and counts context (re)creations, so that GL
// objects made in a lost context are forgotten rather than deleted.
#pragma once

#include <cstdint>

namespace engine {

class GLContext {
public:
    // True when a GL context is current on this thread.
    static bool isCurrent();
    // Increases on every context creation; 0 before the first one.
    static uint32_t generation() { return s_generation; }
    // Called by whoever creates a context, after making it current.
    static void markCreated() { ++s_generation; }
    // Keeps Mesa's driver libraries loaded until process exit. Unloading them at context
    // teardown leaks their allocations as far as leak checkers can see, which would hide ours.
    static void pinDriverLibraries();

private:
    static inline uint32_t s_generation = 0;
};

}  // namespace engine
