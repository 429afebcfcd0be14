/*
 * Reads and writes the stored choice of character; the write stores the index as given, and the
 * limits are applied on reading.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Prefs.h"

#include <algorithm>

int VovIradaCharacterManager::SelectedIndex() const {
    // An empty list must leave first: std::clamp is undefined when its upper bound, here -1, is
    // below 0.
    if (characters.empty()) return 0;
    return std::clamp(Engine::Prefs::GetInt(Selected_Character_Key, 0), 0, static_cast<int>(characters.size()) - 1);
}

void VovIradaCharacterManager::SetSelectedIndex(int index) {
    Engine::Prefs::SetInt(Selected_Character_Key, index);
}

Engine::GameObject* VovIradaCharacterManager::SelectedTemplate() const {
    if (characters.empty()) return nullptr;
    return characters[static_cast<size_t>(SelectedIndex())].Get();
}
