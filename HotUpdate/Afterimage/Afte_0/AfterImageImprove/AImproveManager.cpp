/*
 * Turns a start, whether from Start or the button, into a skin request through InitGameData.
 * StartGame receives the pictures and begins the flashing, so no light phase runs before they
 * exist. FlashTraining then calls ShowLight for each light phase.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AImproveManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <utility>

void AImproveManager::Start() {
    Picker.Fill();
    // The split-screen form skips the start page, so a random skin is set before InitGameData
    // stores the choice.
    const bool splitScreen = UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
    if (splitScreen && Picker.Dropdown) {
        const int names = static_cast<int>(LocalDataManager::GetInstance().SkinListNames().size());
        if (names > 0) Picker.Dropdown->SetValueWithoutNotify(Engine::Random::RangeExclusive(0, names));
    }
    if (StartsAtOnce()) InitGameData();
}

void AImproveManager::OnStartButtonOnClick() {
    InitGameData();
}

void AImproveManager::InitGameData() {
    Picker.StoreChoice();
    abName = LocalDataManager::GetInstance().SkinConfigFileName(Picker.Choice());
    // The callback holds a handle, so pictures arriving after the component is gone are dropped.
    Picker.SkinBundleRequest([self = Engine::Handle<AImproveManager>(this)](SkinPicker::Pictures pictures) {
        if (self) self->StartGame(std::move(pictures));
    });
}

void AImproveManager::StartGame(SkinPicker::Pictures pictures) {
    Skin = UtilityTool::StashUtility::RandomSortA(pictures);
    BeginFlashing();
}

void AImproveManager::ShowLight() {
    // The whole skin is shuffled, so with ten pictures the four shown vary, while with three the
    // fourth slot is switched off.
    Skin = UtilityTool::StashUtility::RandomSortA(Skin);
    // A skin of fewer than four pictures leaves the other slots empty.
    for (size_t i = 0; i < kSlots; ++i) {
        Engine::Image* image = Pic[i].Get();
        if (!image) continue;
        const bool shown = i < Skin.size();
        image->GetGameObject()->SetActive(shown);
        if (shown) image->SetSprite(Skin[i]);
    }
}
