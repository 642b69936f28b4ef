// Breaks the text of a data file in one of a few fixed ways, so a sweep can play a battle on
// each kind of damage and see how the game takes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools {

class DataDamage {
public:
    // The kinds, in sweep order:
    //   truncate-half   the first half of the bytes only
    //   garbage         a burst of bytes no XML allows (NUL, bad UTF-8, stray markup) at a third
    //   int-below       every integer becomes -2147483649, one below the 32-bit range
    //   int-above       every integer becomes 4294967296, whose low 32 bits are 0
    //   int-empty       every integer is removed
    //   float-inf       every decimal becomes 1e999, beyond float and double
    //   float-neg-inf   every decimal becomes -1e999
    //   float-empty     every decimal is removed
    // Numbers are only looked for in attribute values and element text, never in element or
    // attribute names (star1, map0), and only as whole words of a value: the 2 of "tower_2",
    // "map2.png" or the colour "00FF00" is no number, while both numbers of the point "10x-20"
    // and the range "1..2" are.
    static const std::vector<std::string>& kinds();

    // `content` damaged the way `kind` says; nothing for an unknown kind. A kind that finds
    // nothing to damage (no decimals in the file, say) gives `content` unchanged.
    static std::optional<std::string> apply(const std::string& kind, const std::string& content);

private:
    enum class NumberForm { Integer, Decimal };
    static std::string replaceNumbers(const std::string& content, NumberForm form, const std::string& replacement);
    static std::string replaceInValue(const std::string& value, NumberForm form, const std::string& replacement);
};

}  // namespace tools
