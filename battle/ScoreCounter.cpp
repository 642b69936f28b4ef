#include "battle/ScoreCounter.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "storage/CipherKey.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

namespace {

// The first user-data version whose balances are enciphered.
constexpr unsigned kEncipheredVersion = 2;

std::string wordKey(const char* half, int kind) { return "scores_" + std::string(half) + std::to_string(kind); }

}  // namespace

xtea::Block ScoreCounter::encipher(int kind, int balance) {
    // The kind rides along in the right word, so words copied from another kind do not read back.
    xtea::Block block{static_cast<uint32_t>(balance), static_cast<uint32_t>(kind)};
    xtea::crypt(block, xtea::balanceKey());
    return block;
}

int ScoreCounter::decipher(int kind, xtea::Block words) {
    xtea::decrypt(words, xtea::balanceKey());
    if (words[1] != static_cast<uint32_t>(kind)) return -1;
    return static_cast<int>(words[0]);
}

int ScoreCounter::getMoney(int kind) const {
    const auto it = m_balances.find(kind);
    return it == m_balances.end() ? 0 : std::max(decipher(kind, it->second), 0);
}

void ScoreCounter::change(int kind, int delta, bool persist) {
    const long long sum = static_cast<long long>(getMoney(kind)) + delta;
    const int balance = sum < 1 ? 0 : static_cast<int>(std::min<long long>(sum, INT_MAX));
    m_balances[kind] = encipher(kind, balance);
    observer(kind).pushevent(balance);
    if (persist) {
        writeStored(kind, balance);
        UserData::shared().save();
    }
}

void ScoreCounter::clear() {
    m_balances.clear();
    load();
}

void ScoreCounter::onCreate() {
    ResetHooks::shared().add("ScoreCounter", [] { ScoreCounter::shared().clear(); });
    load();
}

void ScoreCounter::load() {
    // All are read before any is written back: the first save stamps the current version, after
    // which the plain values of an older document would no longer be looked for.
    int stored[kLastStoredKind + 1];
    for (int kind = 0; kind <= kLastStoredKind; ++kind) stored[kind] = readStored(kind);
    for (int kind = 0; kind <= kLastStoredKind; ++kind) {
        if (stored[kind] > 0) change(kind, stored[kind], true);
    }
}

int ScoreCounter::readStored(int kind) {
    UserData& data = UserData::shared();
    if (data.version() < kEncipheredVersion) return data.get<int>("scores_" + std::to_string(kind), 0);
    const std::string left = data.get_str(wordKey("L", kind));
    const std::string right = data.get_str(wordKey("R", kind));
    if (left.empty() && right.empty()) return 0;
    const int balance = decipher(kind, {strTo<uint32_t>(left), strTo<uint32_t>(right)});
    if (balance < 0) engine::log("ScoreCounter: stored balance of kind %d is damaged, read as 0", kind);
    return std::max(balance, 0);
}

void ScoreCounter::writeStored(int kind, int balance) {
    const xtea::Block words = encipher(kind, balance);
    UserData& data = UserData::shared();
    data.write(wordKey("L", kind), words[0]);
    data.write(wordKey("R", kind), words[1]);
}
