// The one place the key of the stored-balance cipher comes from.
#pragma once

#include "storage/Xtea.h"

namespace xtea {

// The setting the key is built from. It only keeps players from editing balances by hand; it
// is not a secret and nothing relies on it for security. It must NEVER change once a release
// has stored balances: every balance enciphered under the old text would read back garbled.
inline constexpr char kBalanceKeyText[] = "Brakmoor/balance";

// The key built at run time from kBalanceKeyText.
const Key& balanceKey();

}  // namespace xtea
