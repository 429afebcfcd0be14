#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"
#include "Scripts/View/Skins/SkinPicker.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

// The split-screen sharpness training: after the placement countdown a world sprite of the chosen skin jumps,
// small inside the left or right band of a centred area for 2 s, then large outside some band for 3 s, and both
// eyes see it throughout.
class SH_GameManager_VR : public Engine::Component {
public:
    static constexpr const char* kSkinKey = "SH_VRDropdownSkin";
    static constexpr const char* kStartVoice = "VR开始训练";
    // The waits that take a clip by its place in SoundClips: the placement voice's and the start voice's.
    static constexpr size_t kPlaceClip = 12;
    static constexpr size_t kStartClip = 13;
    static constexpr float kSmall = 0.5f;
    static constexpr float kLarge = 1.0f;

    // The countdown sprites, found by name ("12" down to "1").
    std::vector<std::shared_ptr<Engine::Sprite>> DaoJiShiing;
    VoiceList SoundClips;
    Engine::Handle<Engine::SpriteRenderer> ST_Item_VR;
    Engine::Handle<Engine::SpriteRenderer> StartRenderer;
    Engine::Handle<Engine::GameObject> PanelGame, MainCamera, OverPanel;
    // Shown until the skin is there.
    Engine::Handle<Engine::GameObject> PanelStart;
    SkinPicker Picker{{.StoredKey = kSkinKey}};

    void Start() override;

    void StartXunLian();
    void LoadScene();
    void OverYesBtnOnClick();
    void OverNoBtnOnClick();

    Engine::Vector3 StartInitZHA(int side) const;
    Engine::Vector3 StartInitXUN(int side) const;
    std::shared_ptr<Engine::Sprite> PlayDaoJiShi(const std::string& name) const;

    float Width() const { return _width; }
    float Height() const { return _height; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& SkinList() const { return _skinList; }
    int Range() const { return _range; }

private:
    void SkinBundleLoaded(SkinPicker::Pictures pictures);
    Engine::Routine TimeFun();
    Engine::Routine SetImageSuiJi();
    void SetImageSize(float size);
    void PlayClip(const std::string& name) const;
    void PlayFlip() const;

    float _width = 0.0f;
    float _height = 0.0f;
    float _size = 0.75f;
    int _range = 0;
    std::vector<std::shared_ptr<Engine::Sprite>> _skinList;
};
