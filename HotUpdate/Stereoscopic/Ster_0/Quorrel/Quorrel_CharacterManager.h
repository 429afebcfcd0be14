#pragma once

#include "Engine/Core/Handle.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class GameObject;
}

// The character templates and the selected one, stored under kCurrentKey on every access. The stored index is
// clamped into the list wherever it is read, so a stale or foreign value never picks a missing character.
class Quorrel_CharacterManager : public ComponentSingleton<Quorrel_CharacterManager> {
public:
    static constexpr const char* kCurrentKey = "Quorrel_VOSTRA_CURRENT_CHARACTER";

    std::vector<Engine::Handle<Engine::GameObject>> characters;

    int CurrentCharacterIndex() const;
    void SetCurrentCharacterIndex(int index);
    // The stored index clamped to 0 .. characters - 1 (0 for an empty list).
    int ClampedIndex() const;
    // The selected character's template of the scene's manager; null without one.
    static Engine::GameObject* SelectedTemplate();
};
