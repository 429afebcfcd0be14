#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_SavedKeys.h"

#include <vector>

class H_S_CharacterInforController;

// The character list (its order is scene data) and the selected character, stored as a position in it.
class H_S_CharacterContainer : public Engine::Component {
public:
    std::vector<Engine::Handle<H_S_CharacterInforController>> characterInforControllers;

    const std::vector<Engine::Handle<H_S_CharacterInforController>>& CharacterInforControllers() const {
        return characterInforControllers;
    }
    // The stored index clamped to the list, as every reader of a stored index takes it.
    int SelectedCharacterIndex() const;
    void SetSelectedCharacterIndex(int index);
};
