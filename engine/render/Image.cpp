/*
 * Decodes pictures from files or memory to RGBA pixels and encodes them back to PNG or JPEG, with
 * SDL_image doing the format work. Loading a file finds its full path, reads the bytes and passes
 * them to initWithImageData(), which decodes them and lets takePixels() copy the result out of
 * SDL's surface. Encoding runs the other way: encode() wraps the pixels in a surface and hands it
 * to a save callback, which writes into a byte vector through a small custom stream.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// An SDL stream that appends everything written to a byte vector.
size_t appendToVector(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(bytes);
    out->insert(out->end(), first, first + size * count);
    // SDL expects the number of objects written, not the number of bytes.
    return count;
}

// Only "where am I" is answered; encoders that write straight through need no more.
Sint64 tellVector(SDL_RWops* stream, Sint64 offset, int whence) {
    if (offset != 0 || whence != RW_SEEK_CUR) return -1;
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
}

int closeVectorStream(SDL_RWops* stream) {
    // Frees only the stream; the vector belongs to encode().
    SDL_FreeRW(stream);
    return 0;
}

SDL_RWops* openVectorStream(std::vector<uint8_t>* out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = out;
    stream->write = appendToVector;
    stream->seek = tellVector;
    stream->close = closeVectorStream;
    return stream;
}

}  // namespace

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    // Cleared before the checks, so a failed decode leaves an empty image, not the previous
    // picture.
    m_pixels.clear();
    m_width = m_height = 0;
    // SDL_RWFromConstMem takes its length as an int, hence the upper limit.
    if (!data || length == 0 || length > INT_MAX) {
        log("Image: no picture data (%zu bytes)", length);
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    // The 1 makes IMG_Load_RW close the stream, on failure too.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        log("Image: cannot decode picture: %s", IMG_GetError());
        return false;
    }
    bool ok = takePixels(decoded);
    SDL_FreeSurface(decoded);
    return ok;
}

bool Image::takePixels(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        log("Image: cannot convert picture to RGBA: %s", SDL_GetError());
        return false;
    }
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    m_pixels.resize(rowBytes * static_cast<size_t>(rgba->h));
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // The surface's pitch can exceed rowBytes, so rows are copied one at a time to leave out the
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(m_pixels.data() + rowBytes * static_cast<size_t>(y), source + static_cast<ptrdiff_t>(rgba->pitch) * y,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    m_width = rgba->w;
    m_height = rgba->h;
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    // A file that is not found returns before the old pixels are touched, unlike one that fails to
    // decode.
    if (fullPath.empty()) {
        log("Image: file not found: %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(fullPath);
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot read picture %s", fullPath.c_str());
        return false;
    }
    m_filePath = fullPath;
    return true;
}

bool Image::initWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    // A 2×2 picture must bring exactly 16 bytes; on a mismatch the present picture is kept.
    if (!isRgbaSize(rgba.size(), width, height)) {
        log("Image: %zu bytes do not make a %dx%d RGBA picture", rgba.size(), width, height);
        return false;
    }
    m_pixels = std::move(rgba);
    m_width = width;
    m_height = height;
    return true;
}

// The save callback must return 0 on success and leave the stream open, since encode() closes it
// itself.
template <class Save>
std::vector<uint8_t> Image::encode(Save save) const {
    std::vector<uint8_t> out;
    if (isEmpty()) return out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_pixels.data()), m_width,
                                                              m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? openVectorStream(&out) : nullptr;
    if (!stream || save(surface, stream) != 0) {
        log("Image: cannot encode %dx%d picture: %s", m_width, m_height, IMG_GetError());
        // A failing encoder may already have written some bytes.
        out.clear();
    }
    if (stream) SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return out;
}

std::vector<uint8_t> Image::encodePng() const {
    return encode([](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

// JPEG has no alpha channel, so transparency is lost.
std::vector<uint8_t> Image::encodeJpeg(int quality) const {
    return encode(
        [quality](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SaveJPG_RW(surface, stream, 0, quality); });
}

}  // namespace engine
