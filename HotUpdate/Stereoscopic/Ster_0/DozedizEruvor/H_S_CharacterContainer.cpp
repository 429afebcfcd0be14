/*
 * Keeps the choice in the preferences rather than in the object, so it outlives the scene. The
 * setter stores the index unchecked and the getter clamps it on each read, starting from 0 when
 * nothing is stored.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterContainer.h"

#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerIndex.h"

int H_S_CharacterContainer::SelectedCharacterIndex() const {
    return Felmoor::RunnerIndex::Clamp(Engine::Prefs::GetInt(H_S_SavedKeys::CURRENT_CHARACTER_INDEX, 0),
                                       characterInforControllers.size());
}

void H_S_CharacterContainer::SetSelectedCharacterIndex(int index) {
    Engine::Prefs::SetInt(H_S_SavedKeys::CURRENT_CHARACTER_INDEX, index);
}
