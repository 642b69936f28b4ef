// Feeds arbitrary bytes to the legacy chunk decoder and, as a whole file, to the legacy entry
// reader and document loader; a chunk written by the matching writer must decode back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "storage/DeprecatedCrypto.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

const std::string& containerPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("brakmoor_legacy_fuzz_" + std::to_string(::getpid()) + ".dat"))
            .string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string decoded = deprecated_crypto::decode(bytes);
    check(decoded.size() + 5 <= bytes.size() || decoded.empty());
    if (!bytes.empty()) {
        const int type = static_cast<uint8_t>(bytes[0]) % deprecated_crypto::kMappingCount;
        check(deprecated_crypto::decode(deprecated_crypto::encode(bytes, type)) == bytes);
    }
    std::ofstream(containerPath(), std::ios::binary | std::ios::trunc) << bytes;
    deprecated_crypto::readFromFile(containerPath(), "savedata.xml");
    deprecated_crypto::loadDoc(containerPath(), "savedata.xml");
    return 0;
}
