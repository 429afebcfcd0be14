/*
 * Shows one numbered world sprite, then tells the manager its time is up. FindParts must precede
 * InitSet, which writes through the handles it fills; ShowImage later reveals the object, and its
 * delayed ImageShanShu call drives the pass on to the next item.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/ST_item_VR.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GMBase.h"

void ST_item_VR::FindParts() {
    SRenderer = GetComponent<Engine::SpriteRenderer>();
    SoundSource = GetComponent<Engine::AudioSource>();
    if (Engine::Transform* number = GetTransform()->Find("Number"))
        NumText = number->GetGameObject()->GetComponent<Engine::TextMesh>();
}

void ST_item_VR::InitSet(std::shared_ptr<Engine::Sprite> s, std::shared_ptr<Engine::AudioClip> clip,
                         const std::string& number, float scale) {
    GetGameObject()->SetName(number);
    _soundClip = std::move(clip);
    if (SRenderer) SRenderer->SetSprite(std::move(s));
    if (NumText && !number.empty()) NumText->Text = number;
    // Multiplies the scale the copy already has, so 1 keeps it and repeated calls with another
    // factor compound.
    GetTransform()->SetLocalScale(GetTransform()->LocalScale() * scale);
}

void ST_item_VR::ShowImage(float timageTime) {
    GetGameObject()->SetActive(true);
    if (_soundClip && SoundSource) SoundSource->PlayOneShot(_soundClip);
    StartCoroutine(Shown(timageTime));
}

Engine::Routine ST_item_VR::Shown(float seconds) {
    co_await Engine::Seconds(seconds);
    // Empty once the manager is destroyed; the pass then stops here.
    if (ST_GMBase* manager = GMVR.Get()) manager->ImageShanShu();
}
