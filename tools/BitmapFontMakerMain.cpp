// bitmap_font_maker: draws a TrueType font's characters (and icon characters) into
// <output>/<name>.png with the AngelCode description <output>/<name>.fnt.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/text/Utf8.h"
#include "tools/BitmapFontMaker.h"

namespace {

// Exit status 2 is kept for a bad command line; main returns 1 when the font cannot be made or
// written.
int usage() {
    std::fprintf(stderr,
                 "usage: bitmap_font_maker --font file.ttf --chars TEXT [--size N] [--outline N] "
                 "[--icon C=picture.png] <output folder> <name>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::BitmapFontMaker::Options options;
    std::vector<std::pair<char32_t, std::string>> icons;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but comes last matches none of the option branches and ends
        // in usage(), as it starts with "--".
        bool hasValue = i + 1 < argc;
        if (arg == "--font" && hasValue) {
            options.fontPath = argv[++i];
        } else if (arg == "--chars" && hasValue) {
            options.characters = argv[++i];
        } else if (arg == "--size" && hasValue) {
            options.pointSize = std::atoi(argv[++i]);
        } else if (arg == "--outline" && hasValue) {
            options.outline = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--icon" && hasValue) {
            std::string value = argv[++i];
            // "A=pics/a.png" splits at the first '=', so the path may hold another one. The part
            // before it must decode to exactly one code point.
            size_t equals = value.find('=');
            std::vector<char32_t> character = engine::utf8::decode(value.substr(0, equals));
            if (equals == std::string::npos || character.size() != 1) return usage();
            icons.emplace_back(character[0], value.substr(equals + 1));
        } else if (!arg.starts_with("--")) {
            positional.push_back(arg);
        } else {
            return usage();
        }
    }
    if (positional.size() != 2 || options.fontPath.empty() || options.characters.empty()) return usage();
    tools::BitmapFontMaker maker(options);
    for (const auto& [character, path] : icons) {
        IntrusivePtr<engine::Image> icon = engine::Image::create();
        icon->initWithImageFile(path);
        // setIcon() turns down an empty image, so a picture that leaves it empty costs just that
        // icon and the font's glyph is drawn.
        maker.setIcon(character, icon);
    }
    // Nothing is written unless make() succeeded.
    return maker.make() && maker.write(positional[0], positional[1]) ? 0 : 1;
}
