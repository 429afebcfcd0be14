#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <string>

namespace Engine {
class Transform;
}

// A flyer of the shop, on every character template: its number, where its two trails sit, its unlock key (the
// name, upper-cased when it is created) and its price. Its mesh and material are what the flyer copies.
class VovIradaCharacterInfo : public Engine::Component {
public:
    int characterSequenceNumber = 0;
    Engine::Handle<Engine::Transform> leftTrail, rightTrail;
    std::string characterName;
    int characterPrice = 0;
    bool isFree = false;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    bool IsUnlocked() const;
    // True when the character is now, or already was, available; false (and nothing changes) when the purse is
    // short of the price.
    bool Unlock();
};
