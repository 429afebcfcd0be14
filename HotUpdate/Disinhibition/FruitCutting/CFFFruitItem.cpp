/*
 * Moves one spawned fruit and answers its trigger contacts. CFFManager::Spawn copies the template
 * and calls Init, which starts the motion; Update then shifts the fruit, and OnTriggerEnter2D
 * reports a cut or a miss to the manager, whose shown panels in turn stop the motion.
 */
#include "HotUpdate/Disinhibition/FruitCutting/CFFFruitItem.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFManager.h"

void CFFFruitItem::Init(const Config& config, const Engine::Color* paint) {
    _config = config;
    _speed = config.Speed;
    if (Engine::SpriteRenderer* m = SpriteM.Get()) m->SetSprite(config.ZhengSprites);
    for (const auto& half : {SpriteR, SpriteL}) {
        if (Engine::SpriteRenderer* r = half.Get()) r->SetSprite(config.PianSprites);
    }
    if (paint) {
        for (const auto& r : {SpriteM, SpriteR, SpriteL}) {
            if (Engine::SpriteRenderer* renderer = r.Get()) renderer->SetColor(*paint);
        }
    }
    GetTransform()->SetLocalScale({config.Size, config.Size, config.Size});
    _isMove = true;
}

// A copy's references go to its own animator, collider, pictures and source, not the template's.
void CFFFruitItem::OnCloned(const Engine::CloneMap& map) {
    Fruit = map.Remap(Fruit);
    SphereCollider = map.Remap(SphereCollider);
    SpriteM = map.Remap(SpriteM);
    SpriteR = map.Remap(SpriteR);
    SpriteL = map.Remap(SpriteL);
    SoundSource = map.Remap(SoundSource);
}

void CFFFruitItem::Update() {
    if (!_isMove) return;
    const CFFManager* manager = CFFManager::Instance.Get();
    if (manager && manager->IsHeld()) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    // Speed 0.004 gives 0.04 units a frame, or 2.4 units a second at 60 frames.
    p.x -= kStepPerSpeed * _speed;
    t->SetPosition(p);
}

void CFFFruitItem::OnTriggerEnter2D(Engine::Collider2D& other) {
    CFFManager* manager = CFFManager::Instance.Get();
    if (other.CompareTag(kKnifeTag)) {
        // The flag makes a fruit score once, even if the blade touches it again.
        if (_isCut) return;
        _isCut = true;
        if (manager) manager->AddCut();
        if (Engine::Animator* fruit = Fruit.Get()) fruit->SetEnabled(true);
        // With its collider off, a cut fruit sliding on no longer meets the miss zone, so it costs
        // no life.
        if (Engine::CircleCollider2D* collider = SphereCollider.Get()) collider->SetEnabled(false);
        if (Engine::SpriteRenderer* m = SpriteM.Get()) m->GetGameObject()->SetActive(false);
        if (Engine::AudioSource* source = SoundSource.Get(); source && !SoundClips.empty())
            source->PlayOneShot(SoundClips[size_t(Engine::Random::RangeExclusive(0, int(SoundClips.size())))]);
        // The 1 s delay outlasts the 0.6 s flight of the halves.
        Engine::Destroy(GetGameObject(), kCutShown);
    } else if (other.CompareTag(kGoneTag)) {
        Engine::Destroy(GetGameObject());
    } else if (other.CompareTag(kMissTag)) {
        // The fruit is not destroyed here; it slides on to the end zone.
        if (manager) manager->LoseLife();
    }
}
