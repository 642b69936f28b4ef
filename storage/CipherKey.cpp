/*
 * Builds the key on the first call and returns a reference to that same key from then on.
 */
#include "storage/CipherKey.h"

namespace xtea {

const Key& balanceKey() {
    static const Key key = [] {
        Key built{};
        convertKeyToXtea(kBalanceKeyText, built);
        return built;
    }();
    return key;
}

}  // namespace xtea
