// Takes the pictures of an unattended battle drawn offscreen: one when each wave starts and one
// when the result window has settled, after which it ends the run.
#pragma once

#include <string>
#include <vector>

namespace engine {
class DesktopApplication;
}

class BattleScreenshots {
public:
    // Frames between the battle's result and the end picture: the result window's appearance.
    static constexpr int kEndDelayFrames = 150;

    // Pictures go to `folder`, which is created when missing.
    explicit BattleScreenshots(std::string folder);

    // After each step, before the frame is drawn: notes wave_<n>.png when wave n started since
    // the last frame and end.png once the settling frames after the result have passed. True
    // when the frame is to be pictured; an offscreen run draws no other.
    bool frameStepped();
    // After the frame is drawn: writes the pictures noted for it, and ends the run after end.png.
    void frameDrawn(engine::DesktopApplication& app);
    // The result is known; the run goes on until the end picture is taken.
    void battleFinished();
    // The path of a picture in the folder.
    std::string path(const std::string& name) const;

private:
    void write(engine::DesktopApplication& app, const std::string& name);

    std::string m_folder;
    std::vector<std::string> m_due;
    unsigned m_wavesWritten = 0;
    int m_framesToEnd = -1;
    bool m_endWritten = false;
};
