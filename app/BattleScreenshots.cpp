/*
 * Turns wave starts and the battle's end into file names queued in m_due, which are written once
 * the frame is drawn. frameStepped() fills the queue and frameDrawn() empties it on the same
 * frame. Writing the end picture also stops the director.
 */
#include "app/BattleScreenshots.h"

#include <filesystem>
#include <system_error>

#include "battle/WaveGenerator.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kEndPicture = "end.png";
}  // namespace

BattleScreenshots::BattleScreenshots(std::string folder) : m_folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) engine::log("brakmoor: cannot create the screenshot folder %s", m_folder.c_str());
}

std::string BattleScreenshots::path(const std::string& name) const {
    return (std::filesystem::path(m_folder) / name).string();
}

bool BattleScreenshots::frameStepped() {
    const unsigned started = WaveGenerator::shared().getWaveIndex();
    // A restart starts counting again from the first wave.
    if (started < m_wavesWritten) m_wavesWritten = 0;
    if (started > m_wavesWritten) {
        // When several waves start between two calls, only the latest is pictured: from 2 to 4
        // gives wave_4.png.
        m_wavesWritten = started;
        m_due.push_back("wave_" + std::to_string(started) + ".png");
    }
    // Starting at 150, the end picture is queued on the 151st call, and the counter then rests at
    // -1, which means no countdown.
    if (m_framesToEnd >= 0 && m_framesToEnd-- == 0) m_due.push_back(kEndPicture);
    return !m_due.empty();
}

void BattleScreenshots::frameDrawn(engine::DesktopApplication& app) {
    for (const std::string& name : m_due) write(app, name);
    // Within one call the end name is queued after a wave's, so checking the last entry is enough.
    const bool end = !m_due.empty() && m_due.back() == kEndPicture;
    m_due.clear();
    if (!end) return;
    m_endWritten = true;
    engine::Director::getInstance().end();
}

void BattleScreenshots::battleFinished() {
    if (m_framesToEnd < 0 && !m_endWritten) m_framesToEnd = kEndDelayFrames;
}

void BattleScreenshots::write(engine::DesktopApplication& app, const std::string& name) {
    const std::string file = path(name);
    if (!app.saveScreenshot(file)) engine::log("brakmoor: cannot write the screenshot %s", file.c_str());
}
