// Packs a set of pictures into one atlas image and writes it with its frame list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/render/Image.h"

namespace tools {

class AtlasPacker {
public:
    struct Options {
        // Pixels around every picture and the atlas edge; from 2 on, the one next to a picture
        // repeats its edge pixel and the rest stay transparent.
        int padding = 2;
        bool allowRotation = false;  // store pictures taller than wide a quarter turn clockwise
        int maxSize = 4096;          // largest atlas side tried
    };
    // Where a picture went: x, y of its top-left corner in the atlas and its upright size.
    // A rotated picture covers height × width from that corner.
    struct Placement {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        bool rotated = false;
    };

    AtlasPacker() = default;
    explicit AtlasPacker(Options options) : m_options(options) {}

    // An empty image is skipped with a log line.
    void add(const std::string& name, IntrusivePtr<engine::Image> image);
    // Adds every picture (.png, or .jpg holding PNG data) below `folder`, named by its path
    // relative to the folder ('/'-separated), in name order. False (logged) when the folder is missing; unreadable pictures are
    // logged and skipped.
    bool addFolder(const std::string& folder);

    // Places every picture in the smallest power-of-two atlas that holds them all. False
    // (logged) when there is nothing to pack or they do not fit in maxSize × maxSize.
    bool pack();

    const std::vector<Placement>& getPlacements() const { return m_placements; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // The atlas picture after pack(): every picture copied to its place, the rest transparent.
    IntrusivePtr<engine::Image> composeImage() const;
    // The frame list after pack(), in the format FrameListReader reads.
    std::string frameList(const std::string& textureFileName) const;
    // Writes `<folder>/<name>.png` and `<folder>/<name>.plist`; false (logged) on failure.
    bool write(const std::string& folder, const std::string& name) const;

private:
    struct Entry {
        std::string name;
        IntrusivePtr<engine::Image> image;
    };

    bool isStoredRotated(const engine::Image& image) const;
    bool tryPack(int width, int height);
    std::vector<std::pair<int, int>> candidateSizes() const;

    Options m_options;
    std::vector<Entry> m_entries;
    std::vector<Placement> m_placements;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace tools
