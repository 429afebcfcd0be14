/*
 * Runs the accommodation training as a chain of tweens: a picture grows, shrinks, and its last
 * callback starts the next picture. Update ends the chain when the training is over, and both
 * scene changes kill the tweens before leaving.
 */
#include "HotUpdate/Myopia/Adjust/AdjustManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "HotUpdate/Myopia/Adjust/AdjustScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

// Picks one skin for the whole run; later pictures come from its sprites alone.
void AdjustManager::StartRelaxation() {
    if (Config.Skins.empty()) return;
    const int skin = Engine::Random::RangeExclusive(0, static_cast<int>(Config.Skins.size()));
    _sprites = Config.Skins[static_cast<size_t>(skin)].Sprites;
    StartTrainImage();
}

// One round lasts twice DoTime: with the default 2 seconds, a picture grows for 2 and shrinks for
// 2. A skin without sprites never starts the chain.
void AdjustManager::StartTrainImage() {
    Engine::Image* icon = ImageIcon.Get();
    if (!icon || _sprites.empty()) return;
    const Engine::Color color = Engine::Random::RangeInclusive(0, 1) == 1 ? color2 : color1;
    const int pick = Engine::Random::RangeExclusive(0, static_cast<int>(_sprites.size()));
    icon->SetSprite(_sprites[static_cast<size_t>(pick)]);
    icon->SetColor(color);
    Engine::Transform* t = icon->GetTransform();
    const float small = Config.SmarDoScale;
    t->SetLocalScale({small, small, small});
    // The callbacks hold a handle instead of this, and look the manager and picture up again,
    // because either may be gone when a tween completes.
    Engine::DOScale(t, Config.BigDoScale, Config.DoTime)
        .SetEase(Config.ChangeEaseOut)
        .OnComplete([self = Engine::Handle<AdjustManager>(this)] {
            AdjustManager* m = self.Get();
            Engine::Image* image = m ? m->ImageIcon.Get() : nullptr;
            if (!image) return;
            m->Play(m->BigClip);
            Engine::DOScale(image->GetTransform(), m->Config.SmarDoScale, m->Config.DoTime)
                .SetEase(m->Config.ChangeEaseIn)
                .OnComplete([self] {
                    if (AdjustManager* again = self.Get()) {
                        again->Play(again->SmallClip);
                        // Draws a new sprite and colour; the same ones may come up again.
                        again->StartTrainImage();
                    }
                });
        });
}

void AdjustManager::Update() {
    // The loop stops under the end panel.
    if (AdvanceTraining() && Active(OverPanel)) Engine::TweenManager::KillAll();
}

void AdjustManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = AudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void AdjustManager::LoadSceneVR(bool isVR) {
    Engine::TweenManager::KillAll();
    if (AssetPackageRequest::Instance.Alive())
        AssetPackageRequest::Instance->UpdatePackage(isVR ? AdjustScenes::kVR : AdjustScenes::kFlat);
}

void AdjustManager::LoadScene() {
    Engine::TweenManager::KillAll();
    UtilityTool::ScenesUtility::LoadLocalScene();
}
