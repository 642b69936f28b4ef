// Reads arbitrary bytes as an atlas frame list. A list that is accepted must hold finite,
// non-negative sizes, and writing its frames out again in the documented form must read back
// to the same frames.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "engine/sprites/FrameListReader.h"

namespace {

using engine::FrameListReader;

// A failed check traps and ends the process, so the fuzzer records the input as a crash; unlike
// assert, it stays active when NDEBUG is defined.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Nine significant digits are enough for any finite float to read back as the same value, which
// lets sameGeometry compare with ==. The longest such text, like -1.17549435e-38, has 15
// characters, so the buffer never cuts it short.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string pair(float a, float b) { return "{" + number(a) + "," + number(b) + "}"; }

// The frames in the packer's form, renamed f0, f1, ... so names need no escaping.
std::string rewrite(const FrameListReader::FrameList& list) {
    std::string text = "<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (size_t i = 0; i < list.frames.size(); ++i) {
        const FrameListReader::Frame& frame = list.frames[i];
        const engine::Rect& rect = frame.rect;
        // The frames are later compared by index, so the check relies on the reader returning them
        // in the order written here.
        text += "<key>f" + std::to_string(i) + "</key><dict>";
        // The two pairs share an outer brace: origin 1,2 with size 3,4 becomes {{1,2},{3,4}}.
        text += "<key>frame</key><string>{" + pair(rect.origin.x, rect.origin.y) + "," +
                pair(rect.size.width, rect.size.height) + "}</string>";
        text += "<key>offset</key><string>" + pair(frame.offset.x, frame.offset.y) + "</string>";
        text += std::string("<key>rotated</key>") + (frame.rotated ? "<true/>" : "<false/>");
        text += "<key>sourceSize</key><string>" + pair(frame.sourceSize.width, frame.sourceSize.height) + "</string>";
        text += "</dict>";
    }
    return text + "</dict></dict></plist>";
}

bool finiteSize(const engine::Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 && size.height >= 0;
}

// Names are left out because rewrite replaces them. NaN never equals itself, so the caller checks
// that the values are finite first.
bool sameGeometry(const FrameListReader::Frame& a, const FrameListReader::Frame& b) {
    return a.rect.origin.x == b.rect.origin.x && a.rect.origin.y == b.rect.origin.y &&
           a.rect.size.width == b.rect.size.width && a.rect.size.height == b.rect.size.height &&
           a.offset.x == b.offset.x && a.offset.y == b.offset.y && a.rotated == b.rotated &&
           a.sourceSize.width == b.sourceSize.width && a.sourceSize.height == b.sourceSize.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    const auto list = FrameListReader::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    // Refusing the input is a valid outcome; only accepted lists have to keep the rules below.
    if (!list) return 0;
    for (const FrameListReader::Frame& frame : list->frames) {
        check(finiteSize(frame.rect.size) && finiteSize(frame.sourceSize));
        check(std::isfinite(frame.rect.origin.x) && std::isfinite(frame.rect.origin.y));
        check(std::isfinite(frame.offset.x) && std::isfinite(frame.offset.y));
    }
    const auto again = FrameListReader::parse(rewrite(*list), "rewritten");
    // The counts must match before the loop, which indexes both lists with the same i.
    check(again && again->frames.size() == list->frames.size());
    for (size_t i = 0; i < list->frames.size(); ++i) check(sameGeometry(list->frames[i], again->frames[i]));
    return 0;
}
