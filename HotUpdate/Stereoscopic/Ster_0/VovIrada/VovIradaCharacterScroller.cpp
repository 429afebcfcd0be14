/*
 * Runs the character shop. Start copies the templates into a row around the selected one and sets
 * _built, without which Update does nothing. Each frame Drag turns pointer movement into row
 * movement, and a release picks the nearest copy and starts SnapRoutine, which slides the row
 * until that copy is centred and then sets it spinning. ShowPanel follows with the coin total,
 * price and buttons. The pair currentCharacter and lastCurrentCharacter links these steps: it
 * tells them whether the last drag changed the choice.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterScroller.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterInfo.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaUIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using TarnwickGames::VovIradaServicesManager;
using TarnwickGames::VovIradaSoundManager;

// ShowPanel calls this every frame, so an object already in the wanted state is left alone.
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

void Clickable(const Engine::Handle<Engine::GameObject>& go, bool clickable) {
    const Engine::GameObject* g = go.Get();
    if (auto* button = g ? g->GetComponent<Engine::Button>() : nullptr) button->SetInteractable(clickable);
}

// Walks the whole subtree, so that a copy's nested parts land on the shop's layer along with its
// root.
void SetLayerDeep(Engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (Engine::Transform* child : go->GetTransform()->Children()) SetLayerDeep(child->GetGameObject(), layer);
}

VovIradaCharacterInfo* InfoOf(const Engine::Handle<Engine::GameObject>& go) {
    const Engine::GameObject* g = go.Get();
    return g ? g->GetComponent<VovIradaCharacterInfo>() : nullptr;
}

// Without a coin manager the purse counts as empty.
int Purse() {
    const TarnwickGames::VovIradaCoinManager* coins = VovIradaServicesManager::Coins();
    return coins ? coins->Coins() : 0;
}

}  // namespace

void VovIradaCharacterScroller::Start() {
    const VovIradaCharacterManager* manager = VovIradaServicesManager::Characters();
    // Leaving here keeps _built false, so the shop stays idle instead of working on an empty row.
    if (!manager || manager->characters.empty()) return;
    const int sel = manager->SelectedIndex();
    const int n = static_cast<int>(manager->characters.size());
    for (int i = 0; i < n; ++i) {
        const Engine::GameObject* original = manager->characters[static_cast<size_t>(i)].Get();
        if (!original) continue;
        Engine::GameObject* copy = Engine::Instantiate(*original, characterPosition,
                                                       Engine::Quaternion::Euler(originalAngles), GetTransform());
        SetLayerDeep(copy, GetGameObject()->Layer());
        auto* info = copy->GetComponent<VovIradaCharacterInfo>();
        // The number is the index in the manager's list, which SelectBtn later stores as the
        // selection.
        if (info) info->characterSequenceNumber = i;
        listCharacter.emplace_back(copy);
        Engine::Transform* t = copy->GetTransform();
        t->SetLocalScale(originalScale);
        // The selected copy sits at the centre slot and the others at whole steps from it: with a
        // spacing of 15 and sel 2, copy 0 stands at -30 and copy 3 at +15.
        t->SetPosition(characterPosition + Engine::Vector3{spaceBetweenCharacters * static_cast<float>(i - sel), 0, 0});
        // A copy without character info is tinted as locked.
        Tint(copy, info && info->IsUnlocked() ? unlockColor : lockedColor);
    }
    if (static_cast<size_t>(sel) < listCharacter.size()) {
        currentCharacter = listCharacter[static_cast<size_t>(sel)];
        Engine::Transform* t = currentCharacter.Get()->GetTransform();
        // Scale and forward offset match what MoveAndScaleCharacter gives at distance 0, so the
        // first drag starts without a jump.
        t->SetLocalScale(originalScale * maxCharacterScale);
        t->SetPosition(t->Position() + Engine::Vector3::forward * movingAmount);
    }
    // Left empty so that it differs from the current copy; ShowPanel sets the select and unlock
    // buttons only while the two differ.
    lastCurrentCharacter = {};
    _built = true;
    StartRotateCurrentCharacter();
}

// Before the first build this does nothing, and Start begins the spin itself.
void VovIradaCharacterScroller::OnEnable() {
    // Routines end with the shop hidden: a spin that ran when it closed goes on when it opens again.
    if (_built && isCurrentCharRotating) StartRotateCurrentCharacter();
}

void VovIradaCharacterScroller::Update() {
    if (!_built) return;
    // Drag goes first, so a copy chosen on release is already the one ShowPanel describes in the
    // same frame.
    Drag();
    ShowPanel();
}

void VovIradaCharacterScroller::Drag() {
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (pointer.down) {
        firstPos = pointer.position;
        firstTime = Engine::Time::GameTime();
        // A press starts a new gesture. Unless it then moves far enough to set isMoving, its
        // release does not snap the row.
        isMoving = false;
        return;
    }
    if (pointer.held) {
        currentPos = pointer.position;
        currentTime = Engine::Time::GameTime();
        // Travel is measured from the last applied step, not the last frame: below thresholdX
        // firstPos stays where it is, so slow movement adds up until it counts.
        const float dx = firstPos.x - currentPos.x;
        // A frame with no elapsed time has no finger speed: its travel waits for the next frame.
        if (std::abs(dx) < thresholdX || currentTime <= firstTime) return;
        isMoving = true;
        // Happens once per drag, as stopping clears the flag; the copy turns back to its resting
        // angles while the row moves.
        if (isCurrentCharRotating) StopRotateCurrentCharacter(true);
        // A finger moving right makes dx negative, and the row follows it to the right.
        const Engine::Vector3 direction = dx < 0.0f ? Engine::Vector3::right : Engine::Vector3::left;
        // For example, 50 units in 0.05 s give a gain of 100; with scrollingSpeed 0.25 and a 0.02
        // s frame the row moves 0.5 world units.
        const float gain = std::abs(dx) / (currentTime - firstTime) / 10.0f;
        const Engine::Vector3 move = direction * (gain * scrollingSpeed * Engine::Time::DeltaTime());
        for (const Engine::Handle<Engine::GameObject>& h : listCharacter) {
            if (Engine::GameObject* copy = h.Get()) MoveAndScaleCharacter(copy->GetTransform(), move);
        }
        // The next step measures its distance and time from here, so its gain reflects the latest
        // finger speed and not the average of the whole drag.
        firstPos = currentPos;
        firstTime = currentTime;
        return;
    }
    if (pointer.up && isMoving) {
        isMoving = false;
        // The old choice must be saved before the new one replaces it. If both turn out the same,
        // ShowPanel leaves the buttons as they are.
        lastCurrentCharacter = currentCharacter;
        currentCharacter = Engine::Handle<Engine::GameObject>(GetNearestCharacter());
        if (const Engine::GameObject* c = currentCharacter.Get()) {
            // The signed way to the centre slot: a chosen copy at x = 4 with the centre at 0 gives
            // -4, which moves the row left.
            SnappingAndRotating(characterPosition.x - c->GetTransform()->Position().x);
        }
    }
}

void VovIradaCharacterScroller::ShowPanel() {
    const int coins = Purse();
    // _shownCoins starts at -1, so a purse of 0 is still written the first time; afterwards the
    // text changes only with the total.
    if (Engine::Text* total = totalCoinsTxt.Get(); total && coins != _shownCoins) {
        total->SetText(std::to_string(coins));
        _shownCoins = coins;
    }
    const VovIradaCharacterInfo* current = InfoOf(currentCharacter);
    if (!current) return;
    Show(characterPriceUI, !current->isFree);
    if (Engine::Text* price = characterPriceTxt.Get(); price && !current->isFree) {
        const std::string text = std::to_string(current->characterPrice);
        if (price->GetText() != text) price->SetText(text);
    }
    // Past this point the copy is a new choice. Its buttons are worked out again every frame, so
    // they follow a change in the purse as well.
    if (currentCharacter == lastCurrentCharacter) return;
    if (current->IsUnlocked()) {
        Show(unlockButton, false);
        Show(selectButon, true);
        return;
    }
    // A price equal to the purse is affordable, matching the test in Unlock.
    const bool affordable = coins >= current->characterPrice;
    Show(selectButon, false);
    Show(unlockButton, affordable);
    Clickable(unlockButton, affordable);
}

// Moves one copy and derives its size and depth from its new distance to the centre. With a
// spacing of 15 the effect reaches 7.5 to each side: a copy 3 away has k = 1 - 3 / 7.5 = 0.6, so
// with scales 1 and 1.5 it is drawn at 1.3, and with a movingAmount of 2 it stands 1.2 forward.
void VovIradaCharacterScroller::MoveAndScaleCharacter(Engine::Transform* charTrans, Engine::Vector3 moveVector) {
    Engine::Vector3 position = charTrans->Position() + moveVector;
    const float d = std::abs(position.x - characterPosition.x);
    const float half = spaceBetweenCharacters / 2.0f;
    if (d < half) {
        const float k = std::clamp(1.0f - d / half, 0.0f, 1.0f);
        charTrans->SetLocalScale(originalScale * (minCharacterScale + k * (maxCharacterScale - minCharacterScale)));
        position.z = characterPosition.z + k * movingAmount;
    } else {
        // At exactly half a spacing k would be 0 and give these same values, so size and depth do
        // not jump at the border.
        charTrans->SetLocalScale(originalScale * minCharacterScale);
        position.z = characterPosition.z;
    }
    charTrans->SetPosition(position);
}

// Returns null only when no copy in the list is alive.
Engine::GameObject* VovIradaCharacterScroller::GetNearestCharacter() const {
    Engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (const Engine::Handle<Engine::GameObject>& h : listCharacter) {
        Engine::GameObject* copy = h.Get();
        if (!copy) continue;
        const float d = std::abs(copy->GetTransform()->Position().x - characterPosition.x);
        // Strictly nearer only: on a tie the earlier copy stays.
        if (!nearest || d < best) {
            nearest = copy;
            best = d;
        }
    }
    return nearest;
}

void VovIradaCharacterScroller::SnappingAndRotating(float snapDistance) {
    // An earlier snap still under way is ended first; otherwise both would push the row and it
    // would miss the centre.
    StopCoroutine(_snapCR);
    _snapCR = StartCoroutine(SnapRoutine(snapDistance));
}

// Slides the whole row by snapDistance at constant speed over about snappingTime seconds, then
// sees to the spin.
Engine::Routine VovIradaCharacterScroller::SnapRoutine(float snapDistance) {
    VovIradaSoundManager::Play(&VovIradaSoundManager::tick);
    const float total = std::abs(snapDistance);
    // A copy already centred skips the slide, which also avoids dividing zero by zero for the
    // sign.
    if (total > 0.0f) {
        const float speed = total / snappingTime;
        const float sign = snapDistance / total;
        float moved = 0.0f;
        while (total > std::abs(moved)) {
            const float left = std::abs(total - std::abs(moved));
            // Each step is limited to what is left, so the row does not overshoot. Moving 6 units
            // in 0.3 s means 20 per second: a 0.25 s frame moves 5, and the next one is cut to 1.
            const float step = std::clamp(sign * speed * Engine::Time::DeltaTime(), -left, left);
            for (const Engine::Handle<Engine::GameObject>& h : listCharacter) {
                if (Engine::GameObject* copy = h.Get()) MoveAndScaleCharacter(copy->GetTransform(), {step, 0, 0});
            }
            moved += step;
            co_await Engine::NextFrame();
        }
    }
    // A spin that is still running on the same copy is left alone; a drag has cleared the flag, so
    // after one the spin starts again.
    if (currentCharacter == lastCurrentCharacter && isCurrentCharRotating) co_return;
    StartRotateCurrentCharacter();
}

void VovIradaCharacterScroller::StartRotateCurrentCharacter() {
    // Two spin routines on one copy would add up to double speed, so the old one goes first.
    StopCoroutine(rotateCR);
    const Engine::GameObject* current = currentCharacter.Get();
    if (!current) return;
    rotateCR = StartCoroutine(RotatingCharacter(Engine::Handle<Engine::Transform>(current->GetTransform())));
    // The flag is not cleared when hiding ends the routine, which is how OnEnable knows to resume.
    isCurrentCharRotating = true;
}

// Must be called while currentCharacter still names the spinning copy, as that is the one turned
// back.
void VovIradaCharacterScroller::StopRotateCurrentCharacter(bool isResetRotation) {
    StopCoroutine(rotateCR);
    isCurrentCharRotating = false;
    if (!isResetRotation) return;
    if (const Engine::GameObject* current = currentCharacter.Get()) {
        StartCoroutine(ResetingCharRotation(Engine::Handle<Engine::Transform>(current->GetTransform())));
    }
}

Engine::Routine VovIradaCharacterScroller::RotatingCharacter(Engine::Handle<Engine::Transform> charTrans) {
    // The handle is looked up again after each wait, so the loop ends once the copy is gone.
    while (Engine::Transform* t = charTrans.Get()) {
        Engine::Vector3 angles = t->EulerAngles();
        angles.y += rotatingSpeed * Engine::Time::DeltaTime();
        t->SetEulerAngles(angles);
        co_await Engine::NextFrame();
    }
}

Engine::Routine VovIradaCharacterScroller::ResetingCharRotation(Engine::Handle<Engine::Transform> charTrans) {
    const Engine::Transform* t = charTrans.Get();
    if (!t) co_return;
    const Engine::Vector3 start = t->EulerAngles();
    const Engine::Vector3 end = originalAngles;
    // The turn back runs at 180 degrees per second around y: a copy at 90 with a resting angle of
    // 0 takes 0.5 s.
    const float duration = std::abs(end.y - start.y) / 180.0f;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += Engine::Time::DeltaTime();
        Engine::Transform* now = charTrans.Get();
        if (!now) co_return;
        // The weight is clamped because the last frame usually passes the duration; at 1 the copy
        // rests on the end angles.
        now->SetEulerAngles(start + (end - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await Engine::NextFrame();
    }
}

void VovIradaCharacterScroller::Tint(Engine::GameObject* copy, Engine::Color color) const {
    for (Engine::Renderer* renderer : copy->GetComponentsInChildren<Engine::Renderer>(true)) {
        renderer->GetMaterial()->SetColor(color);
    }
}

void VovIradaCharacterScroller::UnlockBtn() {
    VovIradaCharacterInfo* current = InfoOf(currentCharacter);
    // Unlock both checks the price and takes the coins; when it refuses, the panel stays as it
    // was.
    if (!current || !current->Unlock()) return;
    Tint(current->GetGameObject(), unlockColor);
    // The buttons are switched here because ShowPanel skips them when the current copy equals the
    // last one.
    Show(unlockButton, false);
    Show(selectButon, true);
    VovIradaSoundManager::Play(&VovIradaSoundManager::unlock);
}

void VovIradaCharacterScroller::SelectBtn() {
    const VovIradaCharacterInfo* current = InfoOf(currentCharacter);
    VovIradaCharacterManager* manager = VovIradaServicesManager::Characters();
    // Only the preference changes here. An unowned copy is kept out by ShowPanel hiding the select
    // button, not by a test in this method.
    if (current && manager) manager->SetSelectedIndex(current->characterSequenceNumber);
    BackBtn();
}

void VovIradaCharacterScroller::BackBtn() {
    if (VovIradaUIManager* ui = VovIradaUIManager::Instance.Get()) ui->CharacterBtn(false);
}
