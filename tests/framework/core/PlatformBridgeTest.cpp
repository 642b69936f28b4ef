/*
 * Feeds openUrl a table of addresses while a recording bridge is installed, and checks that each
 * one either reaches the bridge or leaves one log line. Plain http and https addresses pass in
 * either letter case, and bytes above 0x7f may follow; other schemes, spaces and control
 * characters are refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "framework/core/PlatformBridge.h"
#include "tests/support/RecordingPlatformBridge.h"

TEST(PlatformBridge, OnlyWebAddressesAreHandedOn) {
    RecordingPlatformBridge bridge;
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
        {"http://a\tb", false},
        {"https://example.com/\x01", false},
        {"https://example.com/\x1f", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\n", false},
        {"-x", false},
        {"--http://example.com", false},
        {"https://example.com/caf\xc3\xa9", true},
    };
    for (const Case& c : cases) {
        // Both records start empty for each address, so the two counts below belong to it alone.
        bridge.opened.clear();
        lines.clear();
        openUrl(c.url);
        EXPECT_EQ(bridge.opened.size(), c.handed ? 1u : 0u) << c.url;
        EXPECT_EQ(lines.size(), c.handed ? 0u : 1u) << c.url;
    }
    openStoreUrl();
    EXPECT_EQ(bridge.storeOpened, 1);
    // Without a bridge even a good address is only logged. The sink refers to the local lines, so
    // it is removed before they go.
    setPlatformBridge(nullptr);
    lines.clear();
    openUrl("http://example.com");
    EXPECT_EQ(lines.size(), 1u);
    engine::setLogSink(nullptr);
}
