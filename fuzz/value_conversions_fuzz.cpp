// Feeds arbitrary text to the attribute value conversions, the parameter-collection text form
// and the document container, checking the round trips that must hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/loader/DocumentFile.h"
#include "framework/nodes/Strech.h"
#include "framework/values/ParamCollection.h"
#include "framework/values/ValueConversions.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Most results are dropped, since those calls only have to return without crashing.
void convertEverything(const std::string& text) {
    toStr(strToPoint(text));
    toStr(strToSize(text));
    toStr(strToRect(text));
    toStr(strToFloat(text));
    toStr(strToBlendFunc(text));
    strToColor3B(text);
    strToColor4B(text);
    strToBool(text);
    strToStrech(text);
    // The round trip starts from the parsed integer, because arbitrary text need not be in the
    // form toStr writes.
    const int32_t value = strToInt(text);
    check(strToInt(toStr(value)) == value);
}

// Compares the parsed collections, not the texts, so the written form may differ from the input.
void checkParamCollection(const std::string& text) {
    const ParamCollection params(text);
    const ParamCollection again(params.string());
    check(again == params);
}

void checkContainer(const std::string& data) {
    const std::string payload = decode(data);
    // Data not recognised as encoded must decode to nothing.
    check(isEncodedData(data) || payload.empty());
    // The unsigned cast keeps the key from going negative where char is signed. Keys run from 0 to
    // 254: byte 254 gives 254, byte 255 gives 0.
    const int key = data.empty() ? 0 : static_cast<unsigned char>(data[0]) % 255;
    const std::string wrapped = encode(data, key);
    check(isEncodedData(wrapped) && decode(wrapped) == data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    convertEverything(text);
    checkParamCollection(text);
    checkContainer(text);
    return 0;
}
