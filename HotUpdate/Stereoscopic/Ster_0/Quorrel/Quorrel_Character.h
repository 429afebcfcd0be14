#pragma once

#include "Engine/Core/Component.h"

#include <string>

// A character of the shop, on every character template: its place in the manager's list, its unlock key (the name,
// upper-cased when it is created) and its price.
class Quorrel_Character : public Engine::Component {
public:
    int characterSequenceNumber = 0;
    std::string characterName;
    int price = 0;
    bool isFree = false;

    void Awake() override;
    bool IsUnlocked() const;
    // Whether it is unlocked now: free, already unlocked, or bought with the coin total.
    bool Unlock();
};
