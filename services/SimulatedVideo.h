// The desktop's stand-in for a rewarded video: an overlay labelled "Simulated video" over the
// running scene counts down kLength seconds beside a Close button, and the shell's reports come
// as an ads service would raise them: "shown" at the start, "finished" (amount 1) when the
// countdown ends, "closed" at the Close button. In a windowed run a worker thread raises them
// through the main-thread queue, as the ads service's own thread would; in a fixed-step run they
// are counted in frames on the main thread, so a replay sees them on the same steps.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

class SimulatedVideo {
public:
    static constexpr int kLength = 5;
    static constexpr int kFramesPerSecond = 60;

    enum class Timing { Thread, Frames };

    explicit SimulatedVideo(Timing timing) : m_timing(timing) {}
    ~SimulatedVideo();
    SimulatedVideo(const SimulatedVideo&) = delete;
    SimulatedVideo& operator=(const SimulatedVideo&) = delete;

    // A scene runs for the overlay to cover and none shows yet.
    bool canStart() const;
    // Shows the overlay on the running scene and starts the countdown; false when it cannot.
    bool start();
    // The Close button: the overlay goes and "closed" is raised.
    void close();
    // Stops the worker (joined) and takes the overlay away without a report: before the
    // director resets, or when the bridge goes.
    void stop();
    bool isShowing() const { return m_overlay != nullptr; }
    engine::LayerColor* overlay() const { return m_overlay.get(); }

private:
    void buildOverlay();
    void countDown(float dt);
    void showSecondsLeft(int seconds);
    void runWorker();

    Timing m_timing;
    IntrusivePtr<engine::LayerColor> m_overlay;
    IntrusivePtr<engine::Label> m_secondsLeft;
    int m_frames = 0;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false;
};
