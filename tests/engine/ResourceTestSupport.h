// Shared set-up of the file, image and sprite tests: a scratch folder of resource roots,
// fresh engine caches, captured log lines and pictures encoded on the spot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine::test {

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path of `relative` inside this test's scratch folder.
    std::string scratch(const std::string& relative) const;
    // Writes the file (making its folders) and returns its absolute path.
    std::string writeScratch(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    std::string writeScratch(const std::string& relative, const std::string& text) const;
    // Whether some captured log line contains `fragment`.
    bool logged(const std::string& fragment) const;

    std::vector<std::string> m_logLines;

private:
    std::string m_root;
};

// A width × height picture of one RGBA colour, encoded as PNG or as JPEG.
std::vector<uint8_t> pngBytes(int width, int height, uint32_t rgba = 0xff8040ffu);
std::vector<uint8_t> jpegBytes(int width, int height);
// A texture of that size, not in the texture cache.
IntrusivePtr<Texture2D> blankTexture(int width, int height, bool premultipliedAlpha = true);

}  // namespace engine::test
