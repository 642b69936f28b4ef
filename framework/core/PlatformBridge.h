// The seam to the application shell for opening addresses and the store page; the shell's bridge implements it.
#pragma once

#include <string>

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void openStoreUrl() = 0;
};

// Installs the bridge the helpers use (not owned); null removes it.
void setPlatformBridge(PlatformBridge* bridge);
PlatformBridge* platformBridge();

// True for http:// and https:// addresses (scheme in any letter case).
bool isWebAddress(const std::string& url);
// Hands web addresses to the bridge; anything else is logged and ignored.
void openUrl(const std::string& url);
// Opens the game's page in the application store.
void openStoreUrl();
