// The seam through which framework services read atlases that may be shipped enciphered, filled in by the storage layer.
#pragma once

#include <string>

namespace engine {
class Texture2D;
}

class CryptoResourceReader {
public:
    virtual ~CryptoResourceReader() = default;
    // The deciphered text of the frame list's enciphered copy; empty when there is none.
    virtual std::string plistData(const std::string& path) = 0;
    // The texture of the picture's enciphered copy, else of the plain file; null when neither gives one.
    virtual engine::Texture2D* texture(const std::string& path) = 0;
};

// Installs the reader (not owned); null removes it, and then every atlas is read from its plain files.
void setCryptoResourceReader(CryptoResourceReader* reader);
// The installed reader, or null.
CryptoResourceReader* cryptoResourceReader();
