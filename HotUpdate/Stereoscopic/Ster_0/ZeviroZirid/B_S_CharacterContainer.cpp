/*
 * Keeps the chosen skin as an integer in Prefs. The index is stored as given and clamped on each
 * read, so a list that has since become shorter is still handled.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterContainer.h"

#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerIndex.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"

int B_S_CharacterContainer::SelectedSkinIndex() const {
    return Felmoor::RunnerIndex::Clamp(Engine::Prefs::GetInt(kCurrentSkinKey, 0), characterInfors.size());
}

void B_S_CharacterContainer::SetSelectedSkinIndex(int index) {
    Engine::Prefs::SetInt(kCurrentSkinKey, index);
}

B_S_CharacterInfor* B_S_CharacterContainer::SelectedSkin() const {
    // Tested first because an empty vector has no element to index, whatever the clamp returns.
    if (characterInfors.empty()) return nullptr;
    return characterInfors[static_cast<size_t>(SelectedSkinIndex())].Get();
}
