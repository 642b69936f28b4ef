// Reader (and matching writer) of the legacy save container that older versions of the game wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace deprecated_crypto {

// Chunk: byte 0 = mapping type (0 identity, 1 to 4 fixed byte mappings), bytes 1-4 = payload
// length n (unsigned 32-bit little-endian), then n payload bytes passed through the mapping.
constexpr int kMappingCount = 5;

// The payload of a stored chunk; empty for a chunk that is too short, has an unknown type or
// states a length past its end.
std::string decode(const std::string& chunk);
// The stored chunk of `bytes` under mapping `type` (0 to 4).
std::string encode(const std::string& bytes, int type);
// One record of a legacy file: name length, name chunk, data length, data chunk.
std::string record(const std::string& name, const std::string& content, int type);

// The content of entry `name` in the legacy file `file` (read up to its first zero byte);
// empty when the file is missing, holds no such entry or is damaged anywhere before it.
std::string readFromFile(const std::string& file, const std::string& name);
// The entry's XML document; when it is missing or broken, the file `name` itself parsed as
// plain XML; an empty document when that fails too. An empty `file` and a name "ini/x.xml"
// look in the container "dat/x.dat".
std::shared_ptr<pugi::xml_document> loadDoc(const std::string& file, const std::string& name);

}  // namespace deprecated_crypto
