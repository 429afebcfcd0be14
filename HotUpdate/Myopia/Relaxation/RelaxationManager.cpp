/*
 * Runs the picture rounds of the relaxation. StartRelaxation fixes the skin and the blur strength
 * once for the whole training, then StartTrainImage plays one round and starts its own successor.
 * The rounds know nothing of the training time, which the base class counts in Update, so they go
 * on until the coroutines are stopped or the object goes. The leave buttons of the flat form's end
 * panel therefore stop them before they load another scene.
 */
#include "HotUpdate/Myopia/Relaxation/RelaxationManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

constexpr const char* kCatalogue = "Myopia";

}  // namespace

void RelaxationManager::Start() {
    // The stored level first: a training started straight away blurs at it.
    if (Engine::Dropdown* stall = DropdownStall.Get())
        stall->SetValueWithoutNotify(Engine::Prefs::GetInt(kStallKey, stall->Value()));
    MyopiaTraining::Start();
}

// Reached from the start button, the controller's countdown or a course start, so the level is
// read from the dropdown here and stored for the next visit.
void RelaxationManager::StartRelaxation() {
    const int stall = DropdownStall.Alive() ? DropdownStall->Value() : 0;
    Engine::Prefs::SetInt(kStallKey, stall);
    if (!Config.Skins.empty()) {
        // The upper bound is excluded, so the result is a valid index; the check above keeps the
        // range from being empty.
        const int skin = Engine::Random::RangeExclusive(0, static_cast<int>(Config.Skins.size()));
        _sprites = Config.Skins[static_cast<size_t>(skin)].Sprites;
    }
    // A stored level may lie outside the present list, and then the material keeps its strength.
    // With strengths 1.5, 3 and 5, level 1 sets 3.
    if (Material && stall >= 0 && static_cast<size_t>(stall) < Config.Stalls.size())
        Material->SetFloat("_BlurSize", Config.Stalls[static_cast<size_t>(stall)].Dim);
    StartCoroutine(StartTrainImage());
}

// One round, with the default settings: 2 seconds of waiting, 3 seconds small, 2 seconds large, so
// a new picture comes every 7 seconds. Both sizes get the same sprite, and the colour is drawn
// anew with even odds.
Engine::Routine RelaxationManager::StartTrainImage() {
    co_await Engine::Seconds(Config.GroupWaitTime);
    const Engine::Color color = Engine::Random::RangeInclusive(0, 1) == 1 ? color2 : color1;
    if (!_sprites.empty()) {
        const auto& sprite =
            _sprites[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(_sprites.size())))];
        if (Engine::Image* big = BigIcon.Get()) big->SetSprite(sprite);
        if (Engine::Image* small = SmarIcon.Get()) small->SetSprite(sprite);
    }
    if (Engine::Image* small = SmarIcon.Get()) small->SetColor(color);
    // The large picture gets the round's colour through the material alone; its own image colour
    // is not touched.
    if (Material) Material->SetColor(color);
    if (Engine::Image* small = SmarIcon.Get()) small->GetGameObject()->SetActive(true);
    if (Engine::Image* big = BigIcon.Get()) big->GetGameObject()->SetActive(false);
    co_await Engine::Seconds(Config.SmarIconTime);
    if (Engine::Image* small = SmarIcon.Get()) small->GetGameObject()->SetActive(false);
    if (Engine::Image* big = BigIcon.Get()) big->GetGameObject()->SetActive(true);
    co_await Engine::Seconds(Config.BigIconTime);
    // A new routine, not a loop: the large picture stays up through the next wait, as the one before.
    StartCoroutine(StartTrainImage());
}

void RelaxationManager::ButtonLoadVR() {
    // The scene's name tells which form is running, and the button asks for the other one.
    const bool vr = UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
    if (AssetPackageRequest::Instance.Alive())
        AssetPackageRequest::Instance->UpdatePackage(vr ? RelaxationScenes::kFlat : RelaxationScenes::kVR);
}

void RelaxationManager::OverYesBtnOnClick() {
    StopAllCoroutines();
    UtilityTool::ScenesUtility::LoadLocalScene();
}

void RelaxationManager::OverNoBtnOnClick() {
    StopAllCoroutines();
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(kCatalogue);
}
