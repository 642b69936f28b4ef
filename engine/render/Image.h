// A decoded picture: RGBA8 pixels, straight (not premultiplied) alpha, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

struct SDL_Surface;

namespace engine {

class Image : public Ref {
public:
    static IntrusivePtr<Image> create() { return make_intrusive<Image>(); }
    bool init() { return true; }

    // Decodes any format SDL_image reads (PNG and JPEG among them). A damaged or unknown
    // picture logs one line and leaves the image empty.
    bool initWithImageData(const uint8_t* data, size_t length);
    // Reads the file through FileUtils' lookup, then decodes it.
    bool initWithImageFile(const std::string& path);
    // Takes width × height × 4 bytes of straight RGBA as they are.
    bool initWithRawData(std::vector<uint8_t> rgba, int width, int height);

    // Whether `bytes` is exactly the size of a width × height RGBA picture.
    static bool isRgbaSize(size_t bytes, int width, int height) {
        return width > 0 && height > 0 && bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<uint8_t>& getData() const { return m_pixels; }
    bool isEmpty() const { return m_pixels.empty(); }
    // The full path of the file it came from, when it came from a file.
    const std::string& getFilePath() const { return m_filePath; }

    // Encoded copies, for tools and generated fixtures; empty when encoding fails.
    std::vector<uint8_t> encodePng() const;
    std::vector<uint8_t> encodeJpeg(int quality) const;

private:
    bool takePixels(SDL_Surface* surface);
    template <class Save>
    std::vector<uint8_t> encode(Save save) const;

    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    std::string m_filePath;
};

}  // namespace engine
