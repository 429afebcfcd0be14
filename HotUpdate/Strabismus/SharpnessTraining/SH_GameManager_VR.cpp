/*
 * Runs the split-screen training: StartXunLian measures the area and asks for the skin, the
 * arriving pictures start the countdown, and the countdown hands over to the endless jump loop.
 * The area is fixed once per start and held as half extents around the origin, so positions do not
 * depend on the picture's size. Voices are played by name, while the waits take their lengths by
 * place in SoundClips, so both the names and the order of that list matter.
 */
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager_VR.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using Engine::Random;
using Engine::Vector3;

constexpr const char* kCatalogue = "Astigmatism";
constexpr float kSmallSeconds = 2.0f;
constexpr float kLargeSeconds = 3.0f;

}  // namespace

void SH_GameManager_VR::Start() {
    Picker.Fill();
}

void SH_GameManager_VR::StartXunLian() {
    const Engine::Camera* camera = MainCamera ? MainCamera->GetComponent<Engine::Camera>() : nullptr;
    // Each eye gets half the screen's width, so the area is measured on one half.
    const int halfWidth = Engine::Screen::Width() / 2;
    const int height = Engine::Screen::Height();
    const float size = camera ? camera->OrthographicSize() : 0.0f;
    const float halfView = height > 0 ? static_cast<float>(halfWidth) / static_cast<float>(height) * size : 0.0f;
    // Half extents of the area. On a 1920 by 1080 screen with an orthographic size of 5, half the
    // view is 960 / 1080 * 5, about 4.44; times 0.75 / 2 that makes _width about 1.67, and _height
    // is 1.875.
    _width = halfView * _size / 2.0f;
    _height = size * _size / 2.0f;
    Picker.SkinBundleRequest([self = Engine::Handle<SH_GameManager_VR>(this)](SkinPicker::Pictures pictures) {
        if (self) self->SkinBundleLoaded(std::move(pictures));
    });
}

void SH_GameManager_VR::LoadScene() {
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void SH_GameManager_VR::OverYesBtnOnClick() {
    LoadScene();
}

void SH_GameManager_VR::OverNoBtnOnClick() {
    // Leaves the training through the package request and does nothing if that object is gone.
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(kCatalogue);
}

void SH_GameManager_VR::SkinBundleLoaded(SkinPicker::Pictures pictures) {
    Picker.StoreChoice();
    _skinList = std::move(pictures);
    // A skin without pictures has nothing to jump: the set-up stays.
    if (_skinList.empty()) {
        Engine::Log::Warning("皮肤图片数量：0");
        return;
    }
    if (PanelStart) PanelStart->SetActive(false);
    StartCoroutine(TimeFun());
}

void SH_GameManager_VR::PlayClip(const std::string& name) const {
    SoundClips.PlayAtPoint(name, MainCamera ? MainCamera->GetTransform()->Position() : Vector3{});
}

std::shared_ptr<Engine::Sprite> SH_GameManager_VR::PlayDaoJiShi(const std::string& name) const {
    // Matches the sprite's own name, such as "12"; a name without a sprite gives null, which
    // TimeFun passes on to the renderer.
    for (const auto& sprite : DaoJiShiing) {
        if (sprite && sprite->Name() == name) return sprite;
    }
    return nullptr;
}

Engine::Routine SH_GameManager_VR::TimeFun() {
    // Both eyes see the training from the start: the countdown sets no masks.
    SplitScreenCountdown steps;
    // The steps run over many frames, so they reach the manager through a handle that is checked
    // at every call.
    const Engine::Handle<SH_GameManager_VR> self(this);
    steps.PlayVoice = [self](const std::string& name) {
        if (self) self->PlayClip(name);
    };
    steps.ShowSprite = [self](const std::string& name) {
        if (self && self->StartRenderer) self->StartRenderer->SetSprite(self->PlayDaoJiShi(name));
    };
    // Read from the clip's place in the list, so the placement voice has to stand at kPlaceClip.
    steps.PlaceSeconds = SoundClips.WaitSeconds(kPlaceClip);
    co_await SplitScreenCountdown::Count(std::move(steps));
    PlayClip(kStartVoice);
    if (StartRenderer) StartRenderer->SetEnabled(false);
    // The voice above is found by name but its length by place, so both have to mean the same
    // clip, or the loop starts too early or too late.
    co_await Engine::Seconds(SoundClips.WaitSeconds(kStartClip));
    StartCoroutine(SetImageSuiJi());
}

void SH_GameManager_VR::PlayFlip() const {
    // Draws one of "Flip1" to "Flip4", the names under which the scene builder adds these sounds.
    PlayClip("Flip" + std::to_string(Random::RangeInclusive(1, 4)));
}

void SH_GameManager_VR::SetImageSize(float size) {
    if (!ST_Item_VR) return;
    ST_Item_VR->SetSize({size, size});
    if (static_cast<size_t>(_range) < _skinList.size()) ST_Item_VR->SetSprite(_skinList[_range]);
}

Engine::Routine SH_GameManager_VR::SetImageSuiJi() {
    _range = Random::RangeExclusive(0, static_cast<int>(_skinList.size()));
    SetImageSize(kSmall);
    PlayFlip();
    // Side 0 is the right band and side 1 the left.
    if (ST_Item_VR) ST_Item_VR->GetTransform()->SetPosition(StartInitZHA(Random::RangeInclusive(0, 1)));
    co_await Engine::Seconds(kSmallSeconds);
    SetImageSize(kLarge);
    PlayFlip();
    // The side is drawn anew here, so the large picture may land in the band where the small one
    // just stood.
    if (ST_Item_VR) ST_Item_VR->GetTransform()->SetPosition(StartInitXUN(Random::RangeInclusive(0, 1)));
    co_await Engine::Seconds(kLargeSeconds);
    StartCoroutine(SetImageSuiJi());
}

Vector3 SH_GameManager_VR::StartInitZHA(int side) const {
    Vector3 p{};
    // The band is the outer part of its half: with _width 1.67 x runs from about 0.67 to 1.67. Any
    // side other than 0 or 1 leaves the point at the origin.
    if (side == 0) p = {Random::Range(0.4f * _width, _width), Random::Range(-_height, _height), 0.0f};
    if (side == 1) p = {Random::Range(-_width, -0.4f * _width), Random::Range(-_height, _height), 0.0f};
    Engine::Log::Info(UtilityTool::StringUtility::Format("ZHA {0}: ({1}, {2})", side, p.x, p.y));
    return p;
}

Vector3 SH_GameManager_VR::StartInitXUN(int side) const {
    Vector3 p{};
    // Everything left of the right band, so x runs from -_width up to the 0.4 mark where that band
    // begins.
    if (side == 0) p = {Random::Range(-_width, 0.4f * _width), Random::Range(-_height, _height), 0.0f};
    if (side == 1) p = {Random::Range(-0.4f * _width, _width), Random::Range(-_height, _height), 0.0f};
    Engine::Log::Info(UtilityTool::StringUtility::Format("XUN {0}: ({1}, {2})", side, p.x, p.y));
    return p;
}
