// Shared set-up of the tool tests: a scratch folder, fresh engine caches, captured log
// lines and pictures made on the spot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace tools::test {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Absolute path of `relative` inside this test's scratch folder.
    std::string scratch(const std::string& relative) const;
    // Writes the file (making its folders) and returns its absolute path.
    std::string writeScratch(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    bool logged(const std::string& fragment) const;

    std::vector<std::string> m_logLines;

private:
    std::string m_root;
};

// A width × height picture whose pixel (x, y) has the colour `pixel(x, y)` (RGBA, R in the top byte).
IntrusivePtr<engine::Image> patternImage(int width, int height, const std::function<uint32_t(int, int)>& pixel);
// The RGBA value of pixel (x, y) of raw RGBA rows `width` wide.
uint32_t pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);

}  // namespace tools::test
