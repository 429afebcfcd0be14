#include "HotUpdate/Disinhibition/BigWolf/BigWolfBulletPlay.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Tween/TransformTweens.h"

#include <string>

void BigWolfBulletPlay::Start() {
    Engine::Transform* t = GetTransform();
    Glide = Engine::DOMove(t, t->Position() + t->Up() * kRange, kGlideSeconds);
    Glide.SetTarget(this).OnComplete([go = Engine::Handle<Engine::GameObject>(GetGameObject())] {
        if (Engine::GameObject* g = go.Get()) Engine::Destroy(g);
    });
}

void BigWolfBulletPlay::Hide() {
    GetGameObject()->SetActive(false);
}

// The hiding waits for the frame: a bullet that hid at once, in its own callback, would take back the enter the
// wolf it touched has still to hear.
void BigWolfBulletPlay::OnTriggerEnter2D(Engine::Collider2D& other) {
    const std::string& name = other.GetGameObject()->Name();
    if (name == "Player" || name == "SafeHouse" || name == "Safe") return;
    _hit = true;
}

void BigWolfBulletPlay::Update() {
    if (_hit) Hide();
}

void BigWolfBulletPlay::OnDestroy() {
    Glide.Kill();
}
