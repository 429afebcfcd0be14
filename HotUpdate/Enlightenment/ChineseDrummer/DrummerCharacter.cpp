/*
 * Moves a word bubble in a straight line to a point above its target and ends it in one of two
 * ways. InitData has to run first, as it stores the callback and the start point. Update then
 * reports a miss when the time is up, unless PlayAnim has marked the bubble as hit.
 */
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerCharacter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerGameManager.h"

#include <algorithm>
#include <utility>

void DrummerCharacter::InitData(const std::string& text, std::shared_ptr<Engine::AudioClip> clip, Callback callback) {
    Text = text;
    Clip = std::move(clip);
    _callback = std::move(callback);
    _timer = _duration;
    // The glide starts from the present position, so the bubble must be placed before InitData is
    // called.
    _startPos = GetTransform()->Position();
    _isHit = false;
    _reported = false;
    if (Engine::Text* label = CharacterText.Get()) label->SetText(Text);
}

// A bubble made from the template writes its word and pops its own picture, not the template's.
void DrummerCharacter::OnCloned(const Engine::CloneMap& map) {
    // Target is not remapped: it points at the drum, which lies outside the copied bubble.
    CharacterText = map.Remap(CharacterText);
    _drum = map.Remap(_drum);
    _effect = map.Remap(_effect);
    _note = map.Remap(_note);
}

void DrummerCharacter::Update() {
    const DrummerGameManager* game = DrummerGameManager::Instance.Get();
    if (_isHit || _reported || !game || !game->IsGaming()) return;
    _timer -= Engine::Time::DeltaTime();
    // Share of the way covered: with 4.5 s of 6 s left, t is 0.25. A duration of zero or less
    // counts as arrived.
    const float t = _duration > 0.0f ? std::clamp(1.0f - _timer / _duration, 0.0f, 1.0f) : 1.0f;
    Engine::Vector3 end = _startPos;
    if (const Engine::Transform* target = Target.Get()) {
        end = target->Position();
        end.y += kRise;
    }
    GetTransform()->SetPosition({_startPos.x + (end.x - _startPos.x) * t, _startPos.y + (end.y - _startPos.y) * t,
                                 _startPos.z + (end.z - _startPos.z) * t});
    if (_timer <= 0.0f) {
        // Set before the callback, so a miss is reported once.
        _reported = true;
        if (_callback) _callback(this, false);
    }
}

void DrummerCharacter::PlayAnim() {
    _isHit = true;
    PlayEffect();
}

void DrummerCharacter::PlayEffect() {
    if (Engine::GameObject* drum = _drum.Get()) drum->SetActive(false);
    if (Engine::Image* note = _note.Get(); note && !NoteSprites.empty())
        note->SetSprite(NoteSprites[size_t(Engine::Random::RangeExclusive(0, int(NoteSprites.size())))]);
    if (Engine::GameObject* effect = _effect.Get()) effect->SetActive(true);
    Engine::Destroy(GetGameObject(), kPopSeconds);
}
