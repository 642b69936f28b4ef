// atlas_packer: packs the PNGs of a folder into <output>/<name>.png and <name>.plist.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "tools/AtlasPacker.h"

namespace {

// Exit status 2 marks a bad command line, while main returns 1 when reading, packing or writing
// fails, so a calling script can tell the two apart.
int usage() {
    std::fprintf(stderr, "usage: atlas_packer [--rotate] [--padding N] <picture folder> <output folder> <name>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::AtlasPacker::Options options;
    std::string positional[3];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rotate") {
            options.allowRotation = true;
        } else if (arg == "--padding" && i + 1 < argc) {
            // atoi gives 0 for text that is no number and max lifts a negative value to 0. As the
            // last word, "--padding" has no value and ends in usage().
            options.padding = std::max(0, std::atoi(argv[++i]));
        } else if (count < 3 && !arg.starts_with("--")) {
            positional[count++] = arg;
        } else {
            return usage();
        }
    }
    if (count != 3) return usage();
    tools::AtlasPacker packer(options);
    // The chain stops at the first step that fails, so a failed pack writes nothing.
    if (!packer.addFolder(positional[0]) || !packer.pack() || !packer.write(positional[1], positional[2])) return 1;
    engine::log("atlas_packer: %s %dx%d, %zu pictures", positional[2].c_str(), packer.getWidth(), packer.getHeight(),
                packer.getPlacements().size());
    return 0;
}
