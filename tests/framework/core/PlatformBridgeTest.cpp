#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "framework/core/PlatformBridge.h"

namespace {

class RecordingBridge : public PlatformBridge {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    void openStoreUrl() override { ++storeOpened; }
    std::vector<std::string> opened;
    int storeOpened = 0;
};

}  // namespace

TEST(PlatformBridge, OnlyWebAddressesAreHandedOn) {
    RecordingBridge bridge;
    setPlatformBridge(&bridge);
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    struct Case {
        const char* url;
        bool handed;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/page?q=1", true},
        {"HTTPS://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"market://details?id=x", false},
        {"example.com", false},
        {"", false},
        {"http://a b", false},
    };
    for (const Case& c : cases) {
        bridge.opened.clear();
        lines.clear();
        openUrl(c.url);
        EXPECT_EQ(bridge.opened.size(), c.handed ? 1u : 0u) << c.url;
        EXPECT_EQ(lines.size(), c.handed ? 0u : 1u) << c.url;
    }
    openStoreUrl();
    EXPECT_EQ(bridge.storeOpened, 1);
    setPlatformBridge(nullptr);
    lines.clear();
    openUrl("http://example.com");
    EXPECT_EQ(lines.size(), 1u);
    engine::setLogSink(nullptr);
}
