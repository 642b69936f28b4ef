// The pictures, font and sound the engine demo shows, drawn in code at start so that the
// demo needs no files: an atlas of shapes (as frames in the frame cache), a spark picture
// for the particles, a bitmap font made from the bundled TrueType face, and a click sound.
#pragma once

#include <string>

namespace demo {

class DemoAssets {
public:
    // Frame names in the sprite frame cache.
    static constexpr const char* SHAPE_FRAMES[] = {"demo/circle", "demo/square", "demo/diamond", "demo/ring"};
    static constexpr const char* PANEL_FRAME = "demo/panel";
    static constexpr const char* BAR_FRAME = "demo/bar";

    // Writes the files into `folder` (created when missing) and fills the frame cache;
    // false (logged) when the folder cannot be written.
    bool build(const std::string& folder);

    const std::string& getSparkFile() const { return m_sparkFile; }
    const std::string& getBitmapFontFile() const { return m_bitmapFontFile; }
    const std::string& getClickSoundFile() const { return m_clickSoundFile; }

private:
    bool buildAtlas();
    bool buildSpark();
    bool buildBitmapFont();
    bool buildClickSound();

    std::string m_folder;
    std::string m_sparkFile, m_bitmapFontFile, m_clickSoundFile;
};

}  // namespace demo
