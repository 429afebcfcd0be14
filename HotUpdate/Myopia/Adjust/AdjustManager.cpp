#include "HotUpdate/Myopia/Adjust/AdjustManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "HotUpdate/Myopia/Adjust/AdjustScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

bool Active(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* go = object.Get();
    return go && go->ActiveInHierarchy();
}

}  // namespace

void AdjustManager::Start() {
    if (Engine::Text* text = TextCountDown.Get()) text->SetText(Engine::Format::Shortest(Config.TrainTime));
    const std::string scene = UtilityTool::ScenesUtility::GetActiveScene();
    if (GameStatic::IsGameMain || scene.find("VR") == std::string::npos) return;
    Show(MainPanel, false);
    Show(SelectPanel, false);
    Show(PracticePanel, true);
    if (VRCountController* c = VRController.Get()) c->StartCoroutine(c->SetCountDownEndState());
    StartRelaxation();
}

void AdjustManager::StartBtnOnClick() {
    Show(SelectPanel, false);
    Show(PracticePanel, true);
    if (VRCountController* c = VRController.Get()) {
        c->StartBtnOnClick([self = Engine::Handle<AdjustManager>(this)] {
            if (self) self->StartRelaxation();
        });
    }
}

void AdjustManager::StartRelaxation() {
    if (Config.Skins.empty()) return;
    const int skin = Engine::Random::RangeExclusive(0, static_cast<int>(Config.Skins.size()));
    _sprites = Config.Skins[static_cast<size_t>(skin)].Sprites;
    StartTrainImage();
}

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
                        again->StartTrainImage();
                    }
                });
        });
}

void AdjustManager::Update() {
    if (!VRController.Alive() || !Active(GamePanel)) return;
    const bool up = _timer.Advance(timer, Engine::Time::DeltaTime(), Config.TrainTime, TextCountDown.Get());
    if (up && !Active(OverPanel)) {
        Show(OverPanel, true);
        VRController->TrainOver();
    }
    // The loop stops under the end panel.
    if (Active(OverPanel)) Engine::TweenManager::KillAll();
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
