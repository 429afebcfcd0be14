/*
 * Runs the flat training as an endless loop that starts once the chosen skin's pictures have
 * arrived. Each round picks one picture and one side, shows the picture small inside that side's
 * band, then large outside it. SetImageSize measures the play area into RECT, and the two
 * StartInit methods draw positions from RECT, so the size has to be set before a position is asked
 * for.
 */
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using Engine::Random;
using Engine::Vector3;

// The StartInit methods also know sides 0 and 1, the top and bottom bands, but the loop draws only
// from these two.
constexpr int kLeft = 2;
constexpr int kRight = 3;

}  // namespace

void SH_GameManager::Start() {
    Picker.Fill();
}

void SH_GameManager::StartGame() {
    // The pictures come through a callback, so it holds a handle and drops them if the manager is
    // gone by then.
    Picker.SkinBundleRequest([self = Engine::Handle<SH_GameManager>(this)](SkinPicker::Pictures pictures) {
        if (self) self->SkinBundleLoaded(std::move(pictures));
    });
}

void SH_GameManager::LoadScene() {
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void SH_GameManager::SkinBundleLoaded(SkinPicker::Pictures pictures) {
    // Stored before the check for pictures, so the choice is kept for an empty skin too.
    Picker.StoreChoice();
    _skinList = std::move(pictures);
    Engine::Log::Info("皮肤图片数量：" + std::to_string(_skinList.size()));
    // A skin without pictures has nothing to jump: the set-up stays.
    if (_skinList.empty()) return;
    if (PanelStart) PanelStart->SetActive(false);
    StartCoroutine(SetImageSuiJi());
}

Engine::Routine SH_GameManager::SetImageSuiJi() {
    // The upper bound is exclusive, so the index stays inside the list; SkinBundleLoaded starts
    // the loop only with at least one picture.
    _range = Random::RangeExclusive(0, static_cast<int>(_skinList.size()));
    SetImageSize(kSmall);
    const int side = Random::RangeInclusive(kLeft, kRight);
    if (ST_item) ST_item->GetTransform()->SetPosition(StartInitZHA(side));
    co_await Engine::Seconds(kSmallSeconds);
    SetImageSize(kLarge);
    // The same side as for the small picture, so the large one lands outside the band just used.
    if (ST_item) ST_item->GetTransform()->SetPosition(StartInitXUN(side));
    co_await Engine::Seconds(kLargeSeconds);
    // Each round starts the next as a new coroutine and then ends.
    StartCoroutine(SetImageSuiJi());
}

void SH_GameManager::SetImageSize(float size) {
    if (!SoundList.empty()) {
        const auto& clip =
            SoundList[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(SoundList.size())))];
        const Vector3 at = MainCamera ? MainCamera->GetTransform()->Position() : Vector3{};
        Engine::AudioSource::PlayClipAtPoint(clip, at);
    }
    if (ST_item) ST_item->GetComponent<Engine::RectTransform>()->SetSizeDelta({size, size});
    float width = 0.0f, height = 0.0f;
    if (Pos.size() > 3 && Pos[0] && Pos[1] && Pos[3]) {
        width = Pos[0]->Position().x - Pos[3]->Position().x;
        height = Pos[0]->Position().y - Pos[1]->Position().y;
    }
    // Width and height are stored less the size, so adding x and y back gives the full area: 1920
    // wide at size 80 is kept as x 80 and width 1840.
    RECT = Engine::Rect{size, size, width - size, height - size};
    if (ST_item && static_cast<size_t>(_range) < _skinList.size()) ST_item->SetSprite(_skinList[_range]);
}

Vector3 SH_GameManager::StartInitZHA(int side) const {
    const float s = RECT.x, W = RECT.width + RECT.x, H = RECT.height + RECT.y;
    float x = 0.0f, y = 0.0f;
    switch (side) {
        case 0:
            x = Random::Range(s, W - s), y = Random::Range(0.7f * H, H);
            break;
        case 1:
            x = Random::Range(s, W - s), y = Random::Range(s, 0.3f * H);
            break;
        case 2:
            // With W 1920 and s 80 the small picture's x falls between 80 and 576.
            x = Random::Range(s, 0.3f * W), y = Random::Range(s, H - s);
            break;
        case 3:
            x = Random::Range(0.7f * W, W - s), y = Random::Range(s, H - s);
            break;
        default:
            break;
    }
    Engine::Log::Info(UtilityTool::StringUtility::Format(
        "{0} position.x : {1} position.y : {2} RECT : (x:{3}, y:{4}, width:{5}, height:{6})", side, x, y, RECT.x,
        RECT.y, RECT.width, RECT.height));
    return {x, y, 0.0f};
}

Vector3 SH_GameManager::StartInitXUN(int side) const {
    const float s = RECT.x, W = RECT.width + RECT.x, H = RECT.height + RECT.y;
    switch (side) {
        case 0:
            return {Random::Range(s, W - s), Random::Range(s, 0.7f * H), 0.0f};
        case 1:
            return {Random::Range(s, W - s), Random::Range(0.3f * H, H - s), 0.0f};
        case 2:
            // The counterpart of the left band: with W 1920 and s 160 the large picture's x falls
            // between 576 and 1760.
            return {Random::Range(0.3f * W, W - s), Random::Range(s, H - s), 0.0f};
        case 3:
            return {Random::Range(s, 0.7f * W), Random::Range(s, H - s), 0.0f};
        default:
            return {};
    }
}
