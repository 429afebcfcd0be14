#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GMBase.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_item_VR.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Camera;
class Canvas;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

// The split-screen numbered line: world items on the line's points, the placement countdown before the pass, and
// only the trained eye's camera drawing the training after it. The trained eye's raster and counter are the only
// ones shown from the set-up on.
class ST_GM_VR : public ST_GMBase {
public:
    static constexpr const char* kEndVoice = "扇形VR结束";

    // The countdown sprites, each named after its number.
    std::vector<std::shared_ptr<Engine::Sprite>> DaoJiShiing;
    Engine::Handle<Engine::AudioSource> SoundSource;
    Engine::Handle<Engine::SpriteRenderer> StartRenderer;
    Engine::Handle<Engine::Camera> LCamera, RCamera, MCamera;
    Engine::Handle<Engine::Transform> ToggleManager;
    Engine::Handle<Engine::GameObject> STVRItem;
    // Each eye's raster layer, and the canvas of the counter, drawn through the trained eye's camera only.
    std::array<Engine::Handle<Engine::GameObject>, 2> EyeRasters;
    Engine::Handle<Engine::Canvas> GameCanvas;

    ST_GM_VR();

    size_t ItemCount() const override { return _goVRList.size(); }
    const std::vector<Engine::Handle<ST_item_VR>>& Items() const { return _goVRList; }

    void PlayAudioClip(const std::string& name) const;
    void PlayDaoJiShi(const std::string& name);
    std::shared_ptr<Engine::AudioClip> NumberAudioClip(const std::string& name) const;

protected:
    void SkinBundleLoaded(SkinPicker::Pictures pictures) override;
    void ShowItem(size_t k) override;
    void OpenSettlementPanel() override;
    void BeforeReload() override;
    void BeforeMainPlay() override { Picker.StoreChoice(); }
    void OnEyeChosen() override;

private:
    void InstantiateTime(int time);
    void ShowCountSprite(const std::string& name);
    Engine::Routine TimeFun();

    std::vector<Engine::Handle<ST_item_VR>> _goVRList;
};
