/*
 * Keeps one bridge pointer, not owned, and forwards address and store requests to it. An address
 * is checked before the bridge is looked up, so a refused one is logged as such even when no
 * bridge is installed. Requests made while the pointer is null are logged and dropped.
 */
#include "framework/core/PlatformBridge.h"

#include <algorithm>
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

bool isControlOrSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and count as control
    // bytes.
    return byte <= 0x20 || byte == 0x7f;
}

PlatformBridge* bridgeFor(const char* what) {
    if (!g_bridge) engine::log("%s: no platform bridge", what);
    return g_bridge;
}

}  // namespace

void setPlatformBridge(PlatformBridge* bridge) { g_bridge = bridge; }

PlatformBridge* platformBridge() { return g_bridge; }

bool isWebAddress(const std::string& url) {
    // The scheme rules out a leading "-" already; it is named so that a looser scheme rule
    // can never let an option through to the opener.
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    // front() needs a non-empty string, which a matched scheme guarantees.
    return web && url.front() != '-' && std::none_of(url.begin(), url.end(), isControlOrSpace);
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
