// data_damage: damages one data file in place for the damage sweep (tools/damage_sweep.sh).
//   data_damage --kinds         lists the kinds, one a line
//   data_damage KIND FILE       exit 0 when FILE was damaged, 1 when KIND finds nothing to
//                               damage in it (the file stays as it was), 2 on bad use
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/DataDamage.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: data_damage --kinds | data_damage KIND FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--kinds") {
        for (const std::string& kind : tools::DataDamage::kinds()) std::printf("%s\n", kind.c_str());
        return 0;
    }
    if (argc != 3) return usage();
    const std::string path = argv[2];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "data_damage: cannot read %s\n", path.c_str());
        return 2;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::optional<std::string> damaged = tools::DataDamage::apply(argv[1], content);
    if (!damaged) {
        std::fprintf(stderr, "data_damage: unknown kind %s\n", argv[1]);
        return usage();
    }
    if (*damaged == content) return 1;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *damaged;
    if (!out) {
        std::fprintf(stderr, "data_damage: cannot write %s\n", path.c_str());
        return 2;
    }
    return 0;
}
