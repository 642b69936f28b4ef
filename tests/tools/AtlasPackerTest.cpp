/*
 * Packs small generated pictures into an atlas, writes it to a scratch folder and loads it back
 * through the engine's own frame cache, so the packer's output is checked by the code that reads
 * it. packAndLoad() fills the fixture's cache, and the expect helpers then compare the cached
 * frames with the generated pictures and measure the gaps between them. The later tests call the
 * packer directly to check the atlas size and its answers to bad input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ToolTestSupport.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tools/AtlasPacker.h"

using tools::AtlasPacker;
using tools::test::patternImage;
using tools::test::pixelAt;

namespace {

struct Picture {
    const char* name;
    int width, height;
};

// Every pixel of every picture differs: x and y in red and green, the picture's index in blue.
uint32_t patternPixel(int index, int x, int y) {
    // Packed as red, green, blue, alpha from the highest byte down: index 1 at (2, 3) gives 14,
    // 15, 60, 255, or 0x0e0f3cff. The factors 7 and 5 are odd, so a value repeats only after 256
    // pixels, far beyond the largest picture here.
    return uint32_t(x * 7 % 256) << 24 | uint32_t(y * 5 % 256) << 16 | uint32_t(40 + index * 20) << 8 | 0xff;
}

// The shapes cover the cases: tower and tall are higher than wide and turn when rotation is
// allowed, while wide and the two squares stay upright. The gem lies in a subfolder, and its frame
// must keep that folder in its name.
const Picture PICTURES[] = {
    {"tower.png", 40, 56}, {"wide.png", 70, 12}, {"dot.png", 1, 1}, {"tall.png", 9, 33}, {"items/gem.png", 24, 24},
};

class AtlasPackerTest : public tools::test::ToolTest {
protected:
    // Writes the pictures as PNGs into "in/", packs them and loads the list through the
    // engine's frame cache.
    void packAndLoad(const AtlasPacker::Options& options) {
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            auto image = patternImage(PICTURES[i].width, PICTURES[i].height,
                                      [i](int x, int y) { return patternPixel(int(i), x, y); });
            writeScratch(std::string("in/") + PICTURES[i].name, image->encodePng());
        }
        AtlasPacker packer(options);
        ASSERT_TRUE(packer.addFolder(scratch("in")));
        ASSERT_TRUE(packer.pack());
        ASSERT_TRUE(packer.write(scratch("out"), "game"));
        ASSERT_TRUE(m_cache.addSpriteFramesWithFile(scratch("out/game.plist")));
    }

    // The stored region of a frame in the texture: a rotated one covers height × width.
    static engine::Rect storedRect(const engine::SpriteFrame& frame) {
        const engine::Rect& r = frame.getRect();
        // A turned 9 × 33 picture keeps 9 × 33 as its rect size but covers 33 × 9 pixels of the
        // texture.
        return frame.isRotated() ? engine::Rect(r.origin.x, r.origin.y, r.size.height, r.size.width) : r;
    }

    void expectFramesMatchPictures(bool expectRotatedTall) {
        // With the count equal and each name found below, the list can hold no extra frame.
        ASSERT_EQ(m_cache.getSpriteFrames().size(), std::size(PICTURES));
        for (size_t i = 0; i < std::size(PICTURES); ++i) {
            const Picture& picture = PICTURES[i];
            SCOPED_TRACE(picture.name);
            engine::SpriteFrame* frame = m_cache.getSpriteFrameByName(picture.name);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getRect().size, engine::Size(picture.width, picture.height));
            // An original size equal to the rect and a zero offset mean that nothing was trimmed
            // from the picture.
            EXPECT_EQ(frame->getOriginalSize(), engine::Size(picture.width, picture.height));
            EXPECT_EQ(frame->getOffset(), engine::Vec2(0, 0));
            EXPECT_EQ(frame->isRotated(), expectRotatedTall && picture.height > picture.width);
            expectPixels(*frame, int(i));
        }
    }

    // Upright pixel (x, y) is at (x, y) of the region, or at (h - 1 - y, x) when turned clockwise.
    static void expectPixels(const engine::SpriteFrame& frame, int index) {
        const engine::Texture2D* texture = frame.getTexture();
        int ox = int(frame.getRect().origin.x), oy = int(frame.getRect().origin.y);
        int w = int(frame.getRect().size.width), h = int(frame.getRect().size.height);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // For a turned 9 × 33 picture, upright (0, 0) lies at (ox + 32, oy) and upright
                // (8, 32) at (ox, oy + 8).
                int tx = frame.isRotated() ? ox + h - 1 - y : ox + x;
                int ty = frame.isRotated() ? oy + x : oy + y;
                ASSERT_EQ(pixelAt(texture->getPixels(), texture->getPixelsWide(), tx, ty), patternPixel(index, x, y))
                    << "at " << x << "," << y;
            }
        }
    }

    // Regions keep `padding` transparent pixels to the atlas edge and to each other.
    void expectPaddedAndInside(int padding) {
        std::vector<engine::Rect> regions;
        for (const auto& [name, frame] : m_cache.getSpriteFrames()) regions.push_back(storedRect(*frame));
        // Needs at least one loaded frame; the first frame's texture gives the atlas size for all
        // regions.
        const engine::Texture2D* texture = m_cache.getSpriteFrames().begin()->second->getTexture();
        for (size_t i = 0; i < regions.size(); ++i) {
            const engine::Rect& a = regions[i];
            EXPECT_GE(a.origin.x, padding);
            EXPECT_GE(a.origin.y, padding);
            EXPECT_LE(a.origin.x + a.size.width + padding, texture->getPixelsWide());
            EXPECT_LE(a.origin.y + a.size.height + padding, texture->getPixelsHigh());
            // Starting at i + 1 visits each pair once and never compares a region with itself.
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const engine::Rect& b = regions[j];
                // A gap along one axis is enough: regions side by side may share the same rows.
                bool apart = a.origin.x + a.size.width + padding <= b.origin.x ||
                             b.origin.x + b.size.width + padding <= a.origin.x ||
                             a.origin.y + a.size.height + padding <= b.origin.y ||
                             b.origin.y + b.size.height + padding <= a.origin.y;
                EXPECT_TRUE(apart) << "regions " << i << " and " << j << " are closer than the padding";
            }
        }
    }

    engine::SpriteFrameCache m_cache;
};

}  // namespace

TEST_F(AtlasPackerTest, FramesReadBackWithTheirRectsSizesAndPixels) {
    packAndLoad({});
    expectFramesMatchPictures(false);
    // No padding was set, so this also pins the packer's default of 2.
    expectPaddedAndInside(2);
}

TEST_F(AtlasPackerTest, WithRotationTallPicturesAreStoredTurnedClockwise) {
    AtlasPacker::Options options;
    options.allowRotation = true;
    packAndLoad(options);
    expectFramesMatchPictures(true);
    expectPaddedAndInside(2);
}

TEST_F(AtlasPackerTest, EdgePixelsRepeatOnePixelOutwardsWhenThePaddingAllows) {
    struct Case {
        int padding;
        bool rotation;
        bool extruded;
    };
    // A gap of 2 leaves each of two neighbours one pixel to repeat into. A gap of 1 cannot serve
    // both, so there the ring must stay transparent.
    for (const Case& c : {Case{2, false, true}, Case{3, true, true}, Case{1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "padding " << c.padding << (c.rotation ? ", rotated" : ""));
        // Each case packs anew into the same files: forget the frames and the texture read before.
        m_cache.removeSpriteFrames();
        engine::Director::getInstance().getTextureCache()->removeAllTextures();
        AtlasPacker::Options options;
        options.padding = c.padding;
        options.allowRotation = c.rotation;
        packAndLoad(options);
        for (const auto& [name, frame] : m_cache.getSpriteFrames()) {
            SCOPED_TRACE(name);
            const engine::Rect r = storedRect(*frame);
            const int x0 = int(r.origin.x), y0 = int(r.origin.y), w = int(r.size.width), h = int(r.size.height);
            const std::vector<uint8_t>& pixels = frame->getTexture()->getPixels();
            const int width = frame->getTexture()->getPixelsWide();
            // Both loops go one pixel beyond the region on every side, and the inside is skipped,
            // which leaves the ring. Clamping finds the nearest edge pixel, so the corner (x0 - 1,
            // y0 - 1) must equal the region's pixel (x0, y0).
            for (int y = y0 - 1; y <= y0 + h; ++y) {
                for (int x = x0 - 1; x <= x0 + w; ++x) {
                    if (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h) continue;
                    const uint32_t edge = pixelAt(pixels, width, std::clamp(x, x0, x0 + w - 1), std::clamp(y, y0, y0 + h - 1));
                    ASSERT_EQ(pixelAt(pixels, width, x, y), c.extruded ? edge : 0u) << x << "," << y;
                }
            }
            // With more padding the pixels beyond the ring stay transparent.
            if (c.padding > 2) {
                // This stays inside the texture because a region starts at least 3 pixels from the
                // edge in this case.
                EXPECT_EQ(pixelAt(pixels, width, x0 - 2, y0 - 2), 0u);
            }
        }
    }
}

TEST_F(AtlasPackerTest, AtlasIsTheSmallestPowerOfTwoThatFits) {
    AtlasPacker packer;
    for (int i = 0; i < 5; ++i) packer.add("p" + std::to_string(i), patternImage(60, 60, [](int, int) { return 0xffu; }));
    ASSERT_TRUE(packer.pack());
    // 128 × 128 holds four 60 × 60 pictures with their 2 px gaps (2 + 62 + 62 = 126); the fifth needs 256 × 128.
    EXPECT_EQ(packer.getWidth() * packer.getHeight(), 256 * 128);
}

TEST_F(AtlasPackerTest, BadInputIsLoggedAndSkipped) {
    writeScratch("in/good.png", patternImage(4, 4, [](int, int) { return 0xff0000ffu; })->encodePng());
    // Four bytes that are no PNG: the folder is still accepted, the file is named in the log, and
    // the placements below hold only the good picture.
    writeScratch("in/broken.png", std::vector<uint8_t>{1, 2, 3, 4});
    writeScratch("in/notes.txt", std::vector<uint8_t>{'h', 'i'});
    AtlasPacker packer;
    EXPECT_FALSE(packer.addFolder(scratch("missing")));
    EXPECT_TRUE(logged("no picture folder"));
    ASSERT_TRUE(packer.addFolder(scratch("in")));
    EXPECT_TRUE(logged("broken.png"));
    ASSERT_TRUE(packer.pack());
    ASSERT_EQ(packer.getPlacements().size(), 1u);
    EXPECT_EQ(packer.getPlacements()[0].name, "good.png");
}

TEST_F(AtlasPackerTest, NothingToPackOrTooBigFails) {
    AtlasPacker empty;
    EXPECT_FALSE(empty.pack());
    AtlasPacker::Options small;
    // The picture is 40 pixels wide, so it exceeds 32 even before padding.
    small.maxSize = 32;
    AtlasPacker tooBig(small);
    tooBig.add("big.png", patternImage(40, 10, [](int, int) { return 0xffu; }));
    EXPECT_FALSE(tooBig.pack());
    EXPECT_TRUE(logged("do not fit"));
}
