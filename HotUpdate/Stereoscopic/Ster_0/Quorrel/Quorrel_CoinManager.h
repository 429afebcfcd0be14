#pragma once

#include "Scripts/Tools/ComponentSingleton.h"

// The coin total, stored under kCoinsKey: loaded when the scene starts, written at every change.
class Quorrel_CoinManager : public ComponentSingleton<Quorrel_CoinManager> {
public:
    static constexpr const char* kCoinsKey = "Quorrel_VOSTRA_COINS";

    int Coins() const { return _coins; }
    // Memory only.
    void SetCoins(int coins) { _coins = coins; }
    // Reads the stored total.
    void Reset();
    void AddCoins(int amount);
    void RemoveCoins(int amount);

    void Start() override { Reset(); }

private:
    int _coins = 0;
};
