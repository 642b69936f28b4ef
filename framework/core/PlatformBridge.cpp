#include "framework/core/PlatformBridge.h"

#include <cctype>

#include "engine/core/Log.h"

namespace {

PlatformBridge* g_bridge = nullptr;

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

PlatformBridge* bridgeFor(const char* what) {
    if (!g_bridge) engine::log("%s: no platform bridge", what);
    return g_bridge;
}

}  // namespace

void setPlatformBridge(PlatformBridge* bridge) { g_bridge = bridge; }

PlatformBridge* platformBridge() { return g_bridge; }

bool isWebAddress(const std::string& url) {
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    return web && url.find_first_of(" \t\r\n") == std::string::npos;
}

void openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        engine::log("openUrl: ignored address that is not http or https: '%s'", url.c_str());
        return;
    }
    if (PlatformBridge* bridge = bridgeFor("openUrl")) bridge->openUrl(url);
}

void openStoreUrl() {
    if (PlatformBridge* bridge = bridgeFor("openStoreUrl")) bridge->openStoreUrl();
}
