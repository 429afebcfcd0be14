#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Platform/Prefs.h"

namespace Felmoor {

// The coins of a runner: the total owned, stored at every write, and the coins of the current run, in memory.
template <class Rules>
class RunnerCoinManager : public Engine::Component {
public:
    // The total when none is stored yet (the highway game sets it in the scene).
    int initialCoins = Rules::kInitialCoins;

    int TotalCoins() const { return Engine::Prefs::GetInt(Rules::kTotalCoinsKey, initialCoins); }
    void SetTotalCoins(int amount) { Engine::Prefs::SetInt(Rules::kTotalCoinsKey, amount); }
    // No lower bound: the purchase buttons check the price first (RunnerPurchase).
    void RemoveTotalCoins(int amount) { SetTotalCoins(TotalCoins() - amount); }

    int CollectedCoins() const { return _collectedCoins; }
    void SetCollectedCoins(int amount) { _collectedCoins = amount; }
    void AddCollectedCoins(int amount) { _collectedCoins += amount; }
    void ResetCollectedCoins() { _collectedCoins = 0; }

private:
    int _collectedCoins = 0;
};

}  // namespace Felmoor
