/*
 * Passes plist and texture requests on to the crypto-file loaders through one static reader, whose
 * address stays valid after install returns.
 */
#include "storage/GeneratedResourceReader.h"

#include "storage/CryptoResources.h"

std::string GeneratedResourceReader::plistData(const std::string& path) { return loadPlistDataFromCryptoFile(path); }

engine::Texture2D* GeneratedResourceReader::texture(const std::string& path) { return loadTextureFromCryptoFile(path); }

void GeneratedResourceReader::install() {
    static GeneratedResourceReader reader;
    setCryptoResourceReader(&reader);
}
