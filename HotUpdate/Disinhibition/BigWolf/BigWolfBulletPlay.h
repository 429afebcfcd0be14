#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine {
class Collider2D;
}

// One bullet: glides 10 units along its own up in 5 s and is gone at the end; it is hidden by the first thing it
// touches other than the pig, the house and the guard zone.
class BigWolfBulletPlay : public Engine::Component {
public:
    static constexpr float kRange = 10.0f;
    static constexpr float kGlideSeconds = 5.0f;

    Engine::TweenHandle Glide;

    // Hidden now (a wolf it shot hides it, so one bullet never takes two).
    void Hide();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    bool _hit = false;
};
