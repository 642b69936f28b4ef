// Defines macros from the first lines of the input ("name=value") and expands the last line,
// including macros that refer to each other or to themselves.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "framework/loader/xmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, text;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && lines.peek() != EOF) {
            xmlLoader::macros::set(line.substr(0, equals), line.substr(equals + 1));
        } else {
            text = line;
        }
    }
    xmlLoader::macros::parse(text);
    xmlLoader::macros::clear();
    return 0;
}
