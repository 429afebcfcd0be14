/*
 * Keeps the selected index in the preferences and turns it into a character template.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"

#include <algorithm>

int Quorrel_CharacterManager::CurrentCharacterIndex() const {
    return Engine::Prefs::GetInt(kCurrentKey, 0);
}

void Quorrel_CharacterManager::SetCurrentCharacterIndex(int index) {
    Engine::Prefs::SetInt(kCurrentKey, index);
}

int Quorrel_CharacterManager::ClampedIndex() const {
    if (characters.empty()) return 0;
    // With three characters a stored 7 gives 2 and a stored -1 gives 0.
    return std::clamp(CurrentCharacterIndex(), 0, static_cast<int>(characters.size()) - 1);
}

Engine::GameObject* Quorrel_CharacterManager::SelectedTemplate() {
    const Quorrel_CharacterManager* manager = Instance.Get();
    // The empty list must be caught here, because ClampedIndex returns 0 for it and element 0 does
    // not exist.
    if (!manager || manager->characters.empty()) return nullptr;
    return manager->characters[static_cast<size_t>(manager->ClampedIndex())].Get();
}
