#include "app/BattleScreenshots.h"

#include <filesystem>
#include <system_error>

#include "battle/WaveGenerator.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/scene/Director.h"

BattleScreenshots::BattleScreenshots(std::string folder) : m_folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) engine::log("brakmoor: cannot create the screenshot folder %s", m_folder.c_str());
}

std::string BattleScreenshots::path(const std::string& name) const {
    return (std::filesystem::path(m_folder) / name).string();
}

void BattleScreenshots::frameDrawn(engine::DesktopApplication& app) {
    const unsigned started = WaveGenerator::shared().getWaveIndex();
    // A restart starts counting again from the first wave.
    if (started < m_wavesWritten) m_wavesWritten = 0;
    if (started > m_wavesWritten) {
        m_wavesWritten = started;
        write(app, "wave_" + std::to_string(started) + ".png");
    }
    if (m_framesToEnd < 0 || m_framesToEnd-- > 0) return;
    write(app, "end.png");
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
