// Captures what the GL context has drawn as an RGBA picture, and reads and writes such
// pictures as PNG files (screenshots and golden-image tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Top row first, 4 bytes a pixel.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* pixel(int x, int y) const { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

class FrameCapture {
public:
    // The current draw buffer (width × height from the origin); empty without a GL context.
    static PixelImage readFrame(int width, int height);
    // Logs and returns false when the file cannot be written.
    static bool savePNG(const PixelImage& image, const std::string& path);
    // Empty (and one log line) when the file is missing or not a picture.
    static PixelImage loadPNG(const std::string& path);
};

}  // namespace engine
