// The player's balances (silver, gems, lives, stars, gold, waves), kept enciphered and announced to observers on every change.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/core/Observer.h"
#include "framework/core/Singlton.h"
#include "storage/Xtea.h"

class ScoreCounter : public Singlton<ScoreCounter> {
public:
    using BalanceObserver = Observer<ScoreCounter, std::function<void(int)>>;

    // The balance kinds the battle and the panels use (kind 4 is stored and reset with the
    // profile, but no rule reads it).
    enum Kind : int {
        kSilver = 0,  // in-battle money: set from the level's start score, never persisted
        kGems = 1,    // premium currency
        kLives = 2,   // the player's lives in the running battle, never persisted
        kStars = 5,   // stars earned over all levels
        kGold = 6,    // persistent money, spent in battle when silver runs out
        kWaves = 7,   // the wave counter of the score panel
    };

    // The kinds read from and written to the user data: 0 to this one.
    static constexpr int kLastStoredKind = 7;

    ScoreCounter() = default;

    int getMoney(int kind) const;
    // new := old + delta, 0 when that is below 1; observers hear the new balance; a persisted
    // balance is written to the user data, which is then saved.
    void change(int kind, int delta, bool persist);
    void addMoney(int kind, int amount, bool persist) { change(kind, amount, persist); }
    void subMoney(int kind, int amount, bool persist) { change(kind, -amount, persist); }
    void setMoney(int kind, int value, bool persist) { change(kind, value - getMoney(kind), persist); }
    BalanceObserver& observer(int kind) { return m_observers[kind]; }
    // Forgets the balances and reads them again from the user data; observers stay.
    void clear();

    // The two stored words of a balance, as kept under "scores_L<kind>" and "scores_R<kind>".
    static xtea::Block encipher(int kind, int balance);
    // The balance, or -1 when the words were not written for that kind.
    static int decipher(int kind, xtea::Block words);

protected:
    // Reads the stored balances and joins the user data's reset hooks.
    void onCreate() override;

private:
    void load();
    // The stored balance: enciphered words from version 2 on, a plain value before.
    static int readStored(int kind);
    static void writeStored(int kind, int balance);

    std::map<int, xtea::Block> m_balances;
    std::map<int, BalanceObserver> m_observers;
};
