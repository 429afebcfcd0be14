#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCount.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

#include <vector>

namespace Felmoor {

// The coin count animation: a counter (the stored total or the run's coins) moves to a new value over kCountTime
// after a delay, one step per frame on game time, the game's rounding in between. Each call runs on its own.
//
// A count writes changes, not values: each frame it adds the step from its last value to the counter, so counts on
// one counter and purchases made meanwhile add up instead of overwriting each other. A count cut short (its
// component goes with the scene) adds the rest of its change to the stored total at once, so no coin is lost.
// Purchases check their price against the committed total: the stored one plus what running counts still add.
//
// `Hub` is the game's services hub: `Hub::Instance` reaches its coin manager through `CoinManager()`, and
// `Hub::PlayRewardedSound()` plays the reward clip.
template <class Rules, class Hub>
class RunnerRewardCoinManager : public Engine::Component {
public:
    // The reward clip at once; after `delay` the stored total counts up by `amount`.
    void RewardTotalCoins(int amount, float delay) {
        Hub::PlayRewardedSound();
        Begin(Counter::Total, amount, delay);
    }
    // After `delay` the stored total counts down by `amount`.
    void RemoveTotalCoins(int amount, float delay) { Begin(Counter::Total, -amount, delay); }
    // After `delay` the run's collected coins count down to 0.
    void RemoveCollectedCoins(float delay) { Begin(Counter::Collected, 0, delay); }

    // What the running counts still add to the stored total.
    int PendingTotalChange() const {
        int pending = 0;
        for (const Count& c : _counts) pending += c.live && c.counter == Counter::Total ? c.rest : 0;
        return pending;
    }
    int CommittedTotal() const {
        const auto* coins = Coins();
        return (coins ? coins->TotalCoins() : StoredTotal()) + PendingTotalChange();
    }
    // Whether a purchase of `price` may go ahead now: a price below 0 never does.
    bool CanAfford(int price) const { return price >= 0 && CommittedTotal() >= price; }

    // The routines end with the object; so do the counts, which then settle what they still owe.
    void OnDisable() override {
        for (Count& c : _counts) {
            if (c.live && c.counter == Counter::Total && c.rest != 0) {
                Engine::Prefs::SetInt(Rules::kTotalCoinsKey, StoredTotal() + c.rest);
            }
            c.live = false;
        }
    }

private:
    enum class Counter { Total, Collected };
    struct Count {
        Counter counter = Counter::Total;
        // What this count has still to add; for the run's coins known only when counting starts.
        int rest = 0;
        bool live = false;
    };

    static auto* Coins() {
        auto* hub = Hub::Instance.Get();
        return hub ? hub->CoinManager() : nullptr;
    }
    int StoredTotal() const {
        const auto* coins = Coins();
        return coins ? coins->TotalCoins() : Engine::Prefs::GetInt(Rules::kTotalCoinsKey, Rules::kInitialCoins);
    }

    void Begin(Counter counter, int change, float delay) {
        size_t slot = 0;
        while (slot < _counts.size() && _counts[slot].live) ++slot;
        if (slot == _counts.size()) _counts.emplace_back();
        _counts[slot] = {counter, counter == Counter::Total ? change : 0, true};
        StartCoroutine(CRCount(slot, delay));
    }

    static int Read(Counter counter) {
        auto* coins = Coins();
        if (!coins) return 0;
        return counter == Counter::Total ? coins->TotalCoins() : coins->CollectedCoins();
    }
    static void Add(Counter counter, int delta) {
        auto* coins = Coins();
        if (!coins) return;
        if (counter == Counter::Total) {
            coins->SetTotalCoins(coins->TotalCoins() + delta);
        } else {
            coins->SetCollectedCoins(coins->CollectedCoins() + delta);
        }
    }

    Engine::Routine CRCount(size_t slot, float delay) {
        co_await Engine::Seconds(delay);
        const Counter counter = _counts[slot].counter;
        const int start = Read(counter);
        const int end = counter == Counter::Total ? start + _counts[slot].rest : 0;
        if (counter == Counter::Collected) _counts[slot].rest = end - start;
        int last = start;
        float elapsed = 0.0f;
        for (;;) {
            elapsed += Engine::Time::DeltaTime();
            const int value = RunnerCount::ValueAt(start, end, elapsed, Rules::kRounding);
            // A stored total is written every frame, changed or not, as the views read it each frame.
            Add(counter, value - last);
            _counts[slot].rest -= value - last;
            last = value;
            if (elapsed >= kCountTime) break;
            co_await Engine::NextFrame();
        }
        _counts[slot].live = false;
    }

    std::vector<Count> _counts;
};

}  // namespace Felmoor
