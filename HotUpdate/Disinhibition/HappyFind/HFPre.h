#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

// One item of a happy-find layout: two overlaid copies of a picture ("Bule" and "Red"), tinted opposite pure red and
// green, gliding after its anchor without end. The glide time comes from the stored difficulty; at difficulty 3 the
// images also fade out and back every 1.5 s. Its button hands IsImage to the manager.
class HFPre : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 1.5f;

    Engine::Handle<Engine::Transform> Tr;
    bool IsImage = false;
    Engine::Handle<Engine::Image> b, r;
    float timer = 2.0f;
    Engine::Color BColor, RColor;

    // The glide time of a difficulty: 1 → 1 s, 2 → 0.5 s, 3 → 1 s (with the fade), any other → 2 s.
    static float GlideSeconds(int difficulty);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnClick();

    bool Fades() const { return _fade; }

private:
    void StartGlide();
    void Paint(float alpha);

    Engine::Vector3 _from, _to;
    float _glided = 0.0f;
    float _faded = 0.0f;
    bool _fade = false;
};
