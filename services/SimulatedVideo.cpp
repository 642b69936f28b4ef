/*
 * Plays the part of an ad with an overlay, a per-frame countdown and posted reports. start builds
 * the overlay and schedules countDown; then either a worker thread posts "shown" and "finished",
 * or start posts the first and countDown the second. close is stop followed by the "closed"
 * report, so stop alone ends the video silently. The worker touches only m_mutex, m_wake and
 * m_cancelled of the changing state, while the overlay and labels stay with the thread that calls
 * start and stop.
 */
#include "services/SimulatedVideo.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/core/PlatformCallbacks.h"
#include "framework/resources/Language.h"

namespace {

constexpr char kCountdownKey[] = "simulated_video_countdown";
constexpr int kOverlayOrder = 1 << 20;
constexpr float kTitleSize = 48, kTextSize = 32;
const engine::Color4B kShade(0, 0, 0, 200);

IntrusivePtr<engine::Label> label(const std::string& key, float size) {
    return engine::Label::createWithSystemFont(Language::shared().string(key), "", size);
}

}  // namespace

// Destroying a std::thread that is still joinable terminates the program, so the worker has to be
// joined here at the latest.
SimulatedVideo::~SimulatedVideo() { stop(); }

bool SimulatedVideo::canStart() const { return !isShowing() && engine::Director::getInstance().getRunningScene(); }

bool SimulatedVideo::start() {
    if (!canStart()) return false;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    buildOverlay();
    scene->addChild(m_overlay.get(), kOverlayOrder);
    m_frames = 0;
    m_started = std::chrono::steady_clock::now();
    m_overlay->schedule([this](float dt) { countDown(dt); }, kCountdownKey);
    if (m_timing == Timing::Thread) {
        // Clears the flag left by the previous stop, or the new worker would end its wait at once.
        // No lock is needed, as no worker exists at this point.
        m_cancelled = false;
        m_worker = std::thread([this] { runWorker(); });
    } else {
        postRewardedVideoShown();
    }
    return true;
}

void SimulatedVideo::close() {
    if (!isShowing()) return;
    // The worker is joined before "closed" is posted, so its "finished" can only come ahead of it,
    // never after.
    stop();
    postRewardedVideoClosed();
}

void SimulatedVideo::stop() {
    if (m_worker.joinable()) {
        {
            // Setting the flag under the mutex keeps the worker from missing it between testing
            // the flag and going to sleep. The lock is released before join, since the worker must
            // take it again to leave its wait.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_cancelled = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    if (!m_overlay) return;
    m_overlay->unschedule(kCountdownKey);
    m_overlay->removeFromParent();
    m_overlay = nullptr;
    m_secondsLeft = nullptr;
}

void SimulatedVideo::buildOverlay() {
    const engine::Size size = engine::Director::getInstance().getWinSize();
    m_overlay = engine::LayerColor::create(kShade, size.width, size.height);
    IntrusivePtr<engine::Label> title = label("simulated_video", kTitleSize);
    title->setPosition(engine::Vec2(size.width / 2, size.height * 0.65f));
    m_overlay->addChild(title.get());
    m_secondsLeft = label("simulated_video_left", kTextSize);
    m_secondsLeft->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    m_overlay->addChild(m_secondsLeft.get());
    // Needs m_secondsLeft to exist, so it follows the label's creation.
    showSecondsLeft(kLength);

    IntrusivePtr<engine::Label> closeText = label("simulated_video_close", kTextSize);
    IntrusivePtr<engine::MenuItemSprite> closeItem =
        engine::MenuItemSprite::create(closeText.get(), nullptr, [this](engine::Ref*) { close(); });
    IntrusivePtr<engine::Menu> menu = engine::Menu::createWithItems({closeItem.get()});
    menu->setPosition(engine::Vec2(size.width / 2, size.height * 0.3f));
    m_overlay->addChild(menu.get());

    // A video covers the game: no touch but the Close button's reaches the screen below.
    IntrusivePtr<engine::EventListenerTouchOneByOne> cover = engine::EventListenerTouchOneByOne::create();
    cover->setSwallowTouches(true);
    cover->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(cover.get(),
                                                                                               m_overlay.get());
}

void SimulatedVideo::countDown(float /*dt*/) {
    double elapsed = 0;
    if (m_timing == Timing::Frames) {
        elapsed = double(++m_frames) / kFramesPerSecond;
        // Equality, not "at least", posts the report once, on frame 5 * 60 = 300, although the
        // overlay goes on counting frames until it is closed.
        if (m_frames == kLength * kFramesPerSecond) postRewardedVideoFinished(1);
    } else {
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    }
    // Rounds the remaining time up: 4.2 seconds elapsed leaves 5 - 4 = 1. After the end it stays
    // at 0 until the overlay is closed.
    showSecondsLeft(std::max(0, kLength - int(std::floor(elapsed))));
}

void SimulatedVideo::showSecondsLeft(int seconds) {
    const std::string text = Language::shared().string("simulated_video_left");
    m_secondsLeft->setString(text + " " + std::to_string(seconds) + " " + Language::shared().string("sec"));
}

void SimulatedVideo::runWorker() {
    postRewardedVideoShown();
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns the flag's value: false after the full 5 seconds, true as soon as stop sets it.
    // Testing the flag also makes spurious wake-ups harmless.
    const bool cancelled = m_wake.wait_for(lock, std::chrono::seconds(kLength), [this] { return m_cancelled; });
    if (!cancelled) postRewardedVideoFinished(1);
}
