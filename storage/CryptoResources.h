// Atlas images and frame lists read from their enciphered copies under "generated/".
#pragma once

#include <string>

namespace engine {
class Texture2D;
}

// The texture of "generated/" + path, cached under the key `path`; the plain file `path` when
// the enciphered copy is missing or not a picture. Null when neither gives a texture.
engine::Texture2D* loadTextureFromCryptoFile(const std::string& path);
// The text of "generated/" + path; empty when that file is missing, so the caller reads the plain one.
std::string loadPlistDataFromCryptoFile(const std::string& path);
