#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Engine {
class GameObject;
}

// The character templates (index = character number) and the stored selection. Every read clamps the stored index
// into the list, so a stale or foreign value never picks a missing character.
class VovIradaCharacterManager : public Engine::Component {
public:
    static constexpr const char* Selected_Character_Key = "TARNWICK_CURRENT_CHARACTER";

    std::vector<Engine::Handle<Engine::GameObject>> characters;

    // The stored index clamped to 0 .. characters - 1 (0 for an empty list).
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // The selected template; null without one.
    Engine::GameObject* SelectedTemplate() const;
};
