#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

class B_S_CharacterInfor;

// The skin list (its order is scene data) and the selected skin, stored as a position in it.
class B_S_CharacterContainer : public Engine::Component {
public:
    static constexpr const char* kCurrentSkinKey = "B_S_FELMOOR_CURRENT_SKIN";

    std::vector<Engine::Handle<B_S_CharacterInfor>> characterInfors;

    const std::vector<Engine::Handle<B_S_CharacterInfor>>& CharacterInfors() const { return characterInfors; }
    // The stored index clamped to the list, so a stale or foreign value still names a skin.
    int SelectedSkinIndex() const;
    void SetSelectedSkinIndex(int index);
    // The skin at SelectedSkinIndex; null with an empty list.
    B_S_CharacterInfor* SelectedSkin() const;
};
