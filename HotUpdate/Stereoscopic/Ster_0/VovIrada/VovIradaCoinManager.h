#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace TarnwickGames {

// The coin purse, stored under kCoinsKey at every change; a player who never stored one starts with initialCoins.
class VovIradaCoinManager : public Engine::Component {
public:
    static constexpr const char* kCoinsKey = "VovIrada_TARNWICK_COINS";
    // The new total after every change; nothing in the game listens.
    static inline Engine::Event<int> CoinsUpdated;

    int initialCoins = 0;
    int currentCoins = 0;

    int Coins() const { return currentCoins; }
    void Reset();
    void AddCoins(int amount);
    void RemoveCoins(int amount);

    void Start() override { Reset(); }
};

}  // namespace TarnwickGames
