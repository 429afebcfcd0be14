#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "Scripts/View/Skins/SkinPicker.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace Engine

// The flat sharpness training: a picture of the chosen skin shows small inside the left or right band of the play
// area for 2 s, then large outside that band for 3 s, with a sound at every jump, until the scene is left.
class SH_GameManager : public Engine::Component {
public:
    static constexpr const char* kSkinKey = "SH_DropdownSkin";
    static constexpr float kSmall = 80.0f;
    static constexpr float kLarge = 160.0f;
    static constexpr float kSmallSeconds = 2.0f;
    static constexpr float kLargeSeconds = 3.0f;

    // The play area in screen coordinates: 0 its top-right corner, 1 a point of its bottom edge, 3 of its left edge.
    std::vector<Engine::Handle<Engine::Transform>> Pos;
    std::vector<std::shared_ptr<Engine::AudioClip>> SoundList;
    Engine::Handle<Engine::Image> ST_item;
    Engine::Handle<Engine::GameObject> MainCamera;
    // Shown until the skin is there.
    Engine::Handle<Engine::GameObject> PanelStart;
    SkinPicker Picker{{.StoredKey = kSkinKey}};

    // Bounds of the picture's centre: xMin and yMin the size s, width W - s and height H - s.
    Engine::Rect RECT;

    void Start() override;

    void StartGame();
    void LoadScene();

    Engine::Vector3 StartInitZHA(int side) const;
    Engine::Vector3 StartInitXUN(int side) const;
    const std::vector<std::shared_ptr<Engine::Sprite>>& SkinList() const { return _skinList; }
    int Range() const { return _range; }

private:
    void SkinBundleLoaded(SkinPicker::Pictures pictures);
    Engine::Routine SetImageSuiJi();
    void SetImageSize(float size);

    std::vector<std::shared_ptr<Engine::Sprite>> _skinList;
    int _range = 0;
};
