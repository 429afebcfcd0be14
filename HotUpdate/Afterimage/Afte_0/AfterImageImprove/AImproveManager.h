#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/FlashTraining.h"
#include "Scripts/View/Skins/SkinPicker.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

// The afterimage improvement training: four pictures of the chosen skin per light phase, drawn anew in random order
// at every phase.
class AImproveManager : public FlashTraining {
public:
    static constexpr const char* kSkinKey = "AImproveSkin";
    static constexpr size_t kSlots = 4;

    SkinPicker Picker{{.StoredKey = kSkinKey, .ByNames = false, .LogFailure = false}};
    // The skin's pictures, once loaded.
    std::vector<std::shared_ptr<Engine::Sprite>> Skin;
    std::string abName;
    std::array<Engine::Handle<Engine::Image>, kSlots> Pic;

    void Start() override;
    // The start button.
    void OnStartButtonOnClick();
    // Stores the skin choice and loads the skin; the training starts when its pictures are at hand.
    void InitGameData();

protected:
    void ShowLight() override;

private:
    void StartGame(SkinPicker::Pictures pictures);
};
