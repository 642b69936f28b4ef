// A source/destination pair of GL blend factors, with the four named blends the data uses.
#pragma once

#include <cstdint>

namespace engine {

// GL blend factor values, spelled out so that the headless tier needs no GL header.
namespace blend {
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};

}  // namespace engine
