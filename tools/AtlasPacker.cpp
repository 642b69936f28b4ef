/*
 * Collects pictures, finds an atlas size that holds them and writes the image with its plist.
 * add() and addFolder() fill m_entries; pack() tries sizes from small to large through tryPack(),
 * which records the placements and the atlas size on success; write() then encodes composeImage()
 * and frameList(). Placement i belongs to entry i, so entries may be appended but not reordered
 * between packing and composing. Pictures added after pack() stay out of the atlas until it runs
 * again.
 */
#include "tools/AtlasPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// Copies `source` into the atlas pixels at (x, y), turned a quarter clockwise when asked:
// upright pixel (sx, sy) of an h-high picture lands at (h - 1 - sy, sx) of the stored region.
void blit(const engine::Image& source, bool rotated, int x, int y, std::vector<uint8_t>& atlas, int atlasWidth) {
    const int w = source.getWidth();
    const int h = source.getHeight();
    const std::vector<uint8_t>& pixels = source.getData();
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            // A picture 2 wide and 3 high is stored 3 wide and 2 high: its pixel (0, 0) goes to
            // (2, 0) and (1, 2) to (0, 1).
            int dx = rotated ? h - 1 - sy : sx;
            int dy = rotated ? sx : sy;
            const uint8_t* from = &pixels[(size_t(sy) * w + sx) * 4];
            std::copy(from, from + 4, &atlas[((size_t(y) + dy) * atlasWidth + x + dx) * 4]);
        }
    }
}

// Repeats the outermost pixels of the stored region (x, y, w × h) one pixel outwards, corners
// included, so that linear filtering at the region's edge blends the picture with itself instead
// of with the transparent gap: a stretched one-pixel square stays solid up to its edges.
void extrudeEdges(int x, int y, int w, int h, std::vector<uint8_t>& atlas, int atlasWidth) {
    auto at = [&](int px, int py) { return &atlas[(size_t(py) * atlasWidth + px) * 4]; };
    // Needs a free pixel on all four sides, or the ring would overwrite a neighbour or leave the
    // atlas.
    for (int py = y - 1; py <= y + h; ++py) {
        for (int px = x - 1; px <= x + w; ++px) {
            const bool inside = px >= x && px < x + w && py >= y && py < y + h;
            if (inside) continue;
            // Clamping picks the nearest pixel of the region. With x = 2 and w = 3, column 1
            // copies column 2 and column 5 copies column 4. Sources lie inside and are never
            // written, so the order of the loops doesn't matter.
            const uint8_t* from = at(std::clamp(px, x, x + w - 1), std::clamp(py, y, y + h - 1));
            std::copy(from, from + 4, at(px, py));
        }
    }
}

// Pictures are PNGs; a ".jpg" name (a level background's frame name) holds PNG data too.
bool isPicture(const fs::path& file) {
    // The comparison is case-sensitive: "a.PNG" is not picked up.
    return file.extension() == ".png" || file.extension() == ".jpg";
}

bool writeFile(const std::string& path, const char* bytes, size_t length) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // After a failed open this write does nothing and the stream stays bad, so the one check below
    // covers both.
    out.write(bytes, std::streamsize(length));
    if (!out) engine::log("AtlasPacker: cannot write %s", path.c_str());
    return bool(out);
}

}  // namespace

void AtlasPacker::add(const std::string& name, IntrusivePtr<engine::Image> image) {
    if (!image || image->isEmpty()) {
        engine::log("AtlasPacker: skipping empty picture %s", name.c_str());
        return;
    }
    m_entries.push_back({name, std::move(image)});
}

bool AtlasPacker::addFolder(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        engine::log("AtlasPacker: no picture folder %s", folder.c_str());
        return false;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() && isPicture(entry.path())) files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same entry order, and so the same frame
    // list order, on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        IntrusivePtr<engine::Image> image = engine::Image::create();
        // The result is not checked here: add() logs and drops an image that is still empty.
        image->initWithImageFile(file.string());
        // For folder "pics", the file "pics/ui/a.png" gets the name "ui/a.png".
        add(fs::relative(file, folder).generic_string(), image);
    }
    return true;
}

bool AtlasPacker::isStoredRotated(const engine::Image& image) const {
    // Squares stay upright. tryPack() asks this both when sizing and when recording, so the answer
    // must not change in between.
    return m_options.allowRotation && image.getHeight() > image.getWidth();
}

std::vector<std::pair<int, int>> AtlasPacker::candidateSizes() const {
    std::vector<std::pair<int, int>> sizes;
    // Sides are powers of two, so a maxSize of 3000 stops at 2048.
    for (int w = 1; w <= m_options.maxSize; w *= 2)
        for (int h = 1; h <= m_options.maxSize; h *= 2) sizes.emplace_back(w, h);
    // Smallest area first; among equal areas the squarer one.
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long areaA = long(a.first) * a.second, areaB = long(b.first) * b.second;
        if (areaA != areaB) return areaA < areaB;
        // 64x64 comes before 32x128. A size and its mirror, such as 32x128 and 128x32, compare
        // equal and may come in either order.
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    return sizes;
}

bool AtlasPacker::tryPack(int width, int height) {
    // With a gap of 2, a picture 10 wide asks for 12, and a 16-wide atlas offers 14. Placed at 0
    // it is shifted to x = 2 and covers columns 2 to 11, which leaves at least 2 free on either
    // side.
    const int pad = m_options.padding;
    // Each rectangle carries the gap on its right and bottom; the packing area is shifted by
    // the gap, which gives the left and top border.
    std::vector<stbrp_rect> rects(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const engine::Image& image = *m_entries[i].image;
        bool rotated = isStoredRotated(image);
        rects[i].id = int(i);
        rects[i].w = (rotated ? image.getHeight() : image.getWidth()) + pad;
        rects[i].h = (rotated ? image.getWidth() : image.getHeight()) + pad;
    }
    // Keeps a zero or negative area from reaching the packer; the smallest candidates end here.
    if (width <= pad || height <= pad) return false;
    // stb_rect_pack needs at least as many nodes as the target is wide to pack without losing
    // precision. The context points into this vector, so it must live until packing is done.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width - pad, height - pad, nodes.data(), int(nodes.size()));
    // Nonzero only if all rectangles fit. The packer sorts them internally but restores their
    // order, so rects[i] still belongs to entry i below.
    if (!stbrp_pack_rects(&context, rects.data(), int(rects.size()))) return false;

    // Old placements are dropped only once a size works, so a failed pack() leaves the previous
    // result in place.
    m_placements.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const engine::Image& image = *m_entries[i].image;
        // Width and height are the upright ones; readers of a placement swap them when `rotated`
        // is set.
        m_placements.push_back({m_entries[i].name, rects[i].x + pad, rects[i].y + pad, image.getWidth(),
                                image.getHeight(), isStoredRotated(image)});
    }
    m_width = width;
    m_height = height;
    return true;
}

bool AtlasPacker::pack() {
    if (m_entries.empty()) {
        engine::log("AtlasPacker: no pictures to pack");
        return false;
    }
    // A lower bound that skips hopeless sizes, not a promise of a fit. Two 30x30 pictures with
    // padding 2 need 2048, but 64x64 offers only 62 usable pixels per side where 64 are needed, so
    // an atlas of 64x128 or 128x64 is chosen.
    long area = 0;
    for (const Entry& entry : m_entries)
        area += long(entry.image->getWidth() + m_options.padding) * (entry.image->getHeight() + m_options.padding);
    for (auto [width, height] : candidateSizes())
        if (long(width) * height >= area && tryPack(width, height)) return true;
    engine::log("AtlasPacker: %zu pictures do not fit in %dx%d", m_entries.size(), m_options.maxSize,
                m_options.maxSize);
    return false;
}

IntrusivePtr<engine::Image> AtlasPacker::composeImage() const {
    // Zero bytes make each pixel transparent until a picture or its ring covers it.
    std::vector<uint8_t> pixels(size_t(m_width) * m_height * 4, 0);
    for (size_t i = 0; i < m_placements.size(); ++i) {
        const Placement& place = m_placements[i];
        blit(*m_entries[i].image, place.rotated, place.x, place.y, pixels, m_width);
        // Neighbours are `padding` apart, so with two or more pixels each one's ring stays its own.
        if (m_options.padding < 2) continue;
        // The ring goes around the region as stored: a 20x50 picture that was turned covers 50x20.
        const int storedWidth = place.rotated ? place.height : place.width;
        const int storedHeight = place.rotated ? place.width : place.height;
        extrudeEdges(place.x, place.y, storedWidth, storedHeight, pixels, m_width);
    }
    IntrusivePtr<engine::Image> atlas = engine::Image::create();
    atlas->initWithRawData(std::move(pixels), m_width, m_height);
    return atlas;
}

std::string AtlasPacker::frameList(const std::string& textureFileName) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "  <key>frames</key>\n  <dict>\n";
    // The frame holds the upright size even for a turned picture: one of 20x50 is listed as
    // {20,50} with rotated true, though it covers 50x20 in the atlas. Nothing is trimmed, so the
    // offset is zero and sourceSize equals the frame size.
    for (const Placement& p : m_placements) {
        out << "    <key>" << p.name << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << p.x << ',' << p.y << "},{" << p.width << ',' << p.height
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key>" << (p.rotated ? "<true/>" : "<false/>") << "\n"
            << "      <key>sourceSize</key><string>{" << p.width << ',' << p.height << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>textureFileName</key><string>" << textureFileName << "</string>\n"
        << "    <key>size</key><string>{" << m_width << ',' << m_height << "}</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool AtlasPacker::write(const std::string& folder, const std::string& name) const {
    std::error_code error;
    // An error here is not looked at; a folder that could not be made shows up when the first file
    // fails to open.
    fs::create_directories(folder, error);
    std::vector<uint8_t> png = composeImage()->encodePng();
    // Encoding comes before any writing, so a failure here leaves existing files untouched.
    if (png.empty()) return false;
    std::string list = frameList(name + ".png");
    // The image goes first and the list follows only if that worked, so a new list is not written
    // after a failed image.
    return writeFile(folder + "/" + name + ".png", reinterpret_cast<const char*>(png.data()), png.size()) &&
           writeFile(folder + "/" + name + ".plist", list.data(), list.size());
}

}  // namespace tools
