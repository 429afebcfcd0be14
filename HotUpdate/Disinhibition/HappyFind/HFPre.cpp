/*
 * Moves, tints and fades one item, and reports its taps. OnEnable reads the stored difficulty and
 * starts the first glide; Update then runs glide after glide towards the anchor and repaints the
 * images when fading is on. The manager sets IsImage on each deal, and OnClick passes it back to
 * HFManager::Reshing. Glide and fade both stand still while the manager's settings panel pauses
 * the game.
 */
#include "HotUpdate/Disinhibition/HappyFind/HFPre.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"

#include <algorithm>

float HFPre::GlideSeconds(int difficulty) {
    switch (difficulty) {
        case 1:
        case 3:
            return 1.0f;
        case 2:
            return 0.5f;
        default:
            return 2.0f;
    }
}

// Without the remap, a copied item would follow the template's anchor and paint the template's
// images instead of its own.
void HFPre::OnCloned(const Engine::CloneMap& map) {
    Tr = map.Remap(Tr);
    b = map.Remap(b);
    r = map.Remap(r);
}

void HFPre::Awake() {
    // Bound here, not in the builder, so every item of a layout's copy calls with its own IsImage.
    if (auto* button = GetGameObject()->GetComponent<Engine::Button>()) {
        // Holds a handle rather than a bare pointer, so a click arriving after the item is gone
        // does nothing.
        button->OnClick.Add([h = Engine::Handle<HFPre>(this)] {
            if (HFPre* item = h.Get()) item->OnClick();
        });
    }
}

void HFPre::OnEnable() {
    const auto [first, second] = CourseGame::OppositePair();
    BColor = first;
    RColor = second;
    const int difficulty = Engine::Prefs::GetInt(HFManager::kDifficultyKey, 0);
    timer = GlideSeconds(difficulty);
    _fade = difficulty == 3;
    _faded = 0.0f;
    Paint(1.0f);
    StartGlide();
}

// Fixes both ends of the leg at its start. An anchor that moves meanwhile is caught up with on the
// next leg; without an anchor the item stays where it is.
void HFPre::StartGlide() {
    _from = GetTransform()->Position();
    const Engine::Transform* anchor = Tr.Get();
    _to = anchor ? anchor->Position() : _from;
    _glided = 0.0f;
}

void HFPre::Paint(float alpha) {
    if (Engine::Image* image = b.Get()) image->SetColor({BColor.r, BColor.g, BColor.b, alpha});
    if (Engine::Image* image = r.Get()) image->SetColor({RColor.r, RColor.g, RColor.b, alpha});
}

void HFPre::Update() {
    if (const HFManager* manager = HFManager::Instance.Get(); manager && CourseGame::IsPaused(manager->Panel_Set))
        return;
    const float dt = Engine::Time::DeltaTime();
    _glided += dt;
    // With a 2 s glide, 0.5 s gives t = 0.25, a quarter of the way. The cap at 1 stops
    // overshooting, and a glide time of zero arrives at once.
    const float t = timer > 0.0f ? std::min(_glided / timer, 1.0f) : 1.0f;
    GetTransform()->SetPosition(_from + (_to - _from) * t);
    if (t >= 1.0f) StartGlide();
    if (_fade) {
        _faded += dt;
        // Subtracting keeps the part of the frame beyond 1.5 s. Alpha is 0.5 at 0.75 s, nears 0,
        // then jumps back to 1.
        if (_faded >= kFadeSeconds) _faded -= kFadeSeconds;
        Paint(1.0f - _faded / kFadeSeconds);
    }
}

void HFPre::OnClick() {
    if (HFManager* manager = HFManager::Instance.Get()) manager->Reshing(IsImage);
}
