// Opens the user-data store over arbitrary save files: the first byte picks which file the rest
// becomes (current save, kept copy, old plain save, old container), so the reader, the set-aside
// path and the migration all see damaged input. Every open must end with a marked document.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "storage/mlUserData.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

const fs::path& directory() {
    static const fs::path dir = fs::temp_directory_path() / ("brakmoor_save_fuzz_" + std::to_string(::getpid()));
    return dir;
}

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(directory() / name, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance().setWritablePath(directory().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fs::remove_all(directory());
    fs::create_directories(directory());
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: writeFile("sd.dat", bytes); break;
        case 1: writeFile("sda.dat", bytes); break;
        case 2: writeFile("savedata.xml", bytes); break;
        default:
            writeFile("savedata.dat", "");
            writeFile("sda.dat", bytes);
            break;
    }
    mlUserData store;
    pugi::xml_node root = store.getCurrentXmlNode();
    check(std::string(root.child("device").attribute("id").value()) == mlUserData::kDeviceId);
    check(store.getSessionNumber() >= 1);
    store.write("fuzz", std::string("value"));
    store.save();
    return 0;
}
