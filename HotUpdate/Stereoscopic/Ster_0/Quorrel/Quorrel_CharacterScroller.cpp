/*
 * Start copies the manager's templates under the carousel and lays them out around the stored
 * selection. Update then runs the drag and refreshes the labels. In the row style the copies'
 * local positions hold the scroll state, while in the ring style currentAngle holds it and
 * positions are recomputed from it. A release picks the new currentCharacter, runs a snap routine
 * and restarts the spin through AfterSnap. lastCurrentCharacter holds the choice before that
 * release, and both the labels and the snap compare against it.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterScroller.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_Character.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerBallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;

// Brings an angle into 0 up to, but not including, one turn. It corrects by one turn at most, so
// the input may be off by no more than that.
float Wrap(float angle) {
    if (angle < 0.0f) angle += kTurn;
    if (angle >= kTurn) angle -= kTurn;
    return angle;
}

// The shortest turn from `from` to `to`, in -pi..pi.
float TurnTowards(float from, float to) {
    // The remainder takes the short way over the seam: from 6.0 to 0.2 it gives about 0.48 rather
    // than -5.8.
    return std::remainder(to - from, kTurn);
}

// Switches the object only when its state differs, so ShowLabels can call it on each frame without
// repeated activation.
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

void SetLayerDeep(Engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (Engine::Transform* child : go->GetTransform()->Children()) SetLayerDeep(child->GetGameObject(), layer);
}

Quorrel_Character* CharacterOf(const Engine::Handle<Engine::GameObject>& go) {
    const Engine::GameObject* g = go.Get();
    return g ? g->GetComponent<Quorrel_Character>() : nullptr;
}

}  // namespace

// Valid only after Start has turned centerPoint into a world point. It is recomputed per call, so
// it follows a carousel that moves.
Engine::Vector3 Quorrel_CharacterScroller::CentreLocal() const {
    return GetTransform()->InverseTransformPoint(centerPoint);
}

// Angle 0 is the front, at -z from the centre. With four characters and currentAngle at a quarter
// turn, index 1 sits in front and index 2 a quarter turn on, at +x.
Engine::Vector3 Quorrel_CharacterScroller::RingPosition(int index) const {
    const float theta = characterAngleSpace * static_cast<float>(index) - currentAngle;
    return CentreLocal() +
           Engine::Vector3{characterScrollerRadius * std::sin(theta), 0.0f, -characterScrollerRadius * std::cos(theta)};
}

void Quorrel_CharacterScroller::OnEnable() {
    // The first enable comes before Start, when there is nothing to spin. Later ones restart the
    // spin, since hiding the object ends its routines.
    if (_built && currentCharacter.Alive()) StartRotateCurrentCharacter();
}

void Quorrel_CharacterScroller::Start() {
    const Quorrel_CharacterManager* manager = Quorrel_CharacterManager::Instance.Get();
    if (!manager || manager->characters.empty()) return;
    const int n = static_cast<int>(manager->characters.size());
    const int i0 = manager->ClampedIndex();
    // Must come before the layout, because RingPosition goes through CentreLocal, which expects a
    // world point.
    centerPoint = GetTransform()->TransformPoint(centerPoint);
    if (Engine::GameObject* cam = characterScrollerCamera.Get()) {
        if (auto* camera = cam->GetComponent<Engine::Camera>()) {
            camera->SetOrthographic(scrollerStyle == Quorrel_ScrollerStyle::Line);
        }
    }
    characterAngleSpace = kTurn / static_cast<float>(n);
    // Turning the ring by the selected slot's own angle puts that character at the front.
    currentAngle = characterAngleSpace * static_cast<float>(i0);
    for (int i = 0; i < n; ++i) {
        const Engine::GameObject* original = manager->characters[static_cast<size_t>(i)].Get();
        if (!original) continue;
        Engine::GameObject* copy =
            Engine::Instantiate(*original, centerPoint, Engine::Quaternion::Euler(originalRotation));
        // The copies are for display: the ball control and the physics body go before the copy is
        // activated, so neither can move it.
        if (auto* ball = copy->GetComponent<Quorrel_PlayerBallController>()) Engine::DestroyImmediate(ball);
        if (auto* body = copy->GetComponent<Engine::Rigidbody>()) Engine::DestroyImmediate(body);
        copy->SetActive(true);
        SetLayerDeep(copy, GetGameObject()->Layer());
        // SelectCharacter stores this number as the selection, so it must be the index in the
        // manager's list.
        if (auto* character = copy->GetComponent<Quorrel_Character>()) character->characterSequenceNumber = i;
        listCharacter.emplace_back(copy);
        Engine::Transform* t = copy->GetTransform();
        t->SetLocalScale(originalScale);
        // The world pose is kept, so the copy still stands at the centre and the row offset below
        // can be added to its local position.
        t->SetParent(GetTransform(), true);
        if (scrollerStyle == Quorrel_ScrollerStyle::Circle) {
            t->SetLocalPosition(RingPosition(i));
        } else {
            Engine::Vector3 local = t->LocalPosition();
            // The selected character stays in the centre: with a spacing of 3 and index 1
            // selected, index 3 lands 6 to the right.
            local.x += characterSpace * static_cast<float>(i - i0);
            t->SetLocalPosition(local);
        }
    }
    if (static_cast<size_t>(i0) < listCharacter.size()) {
        currentCharacter = listCharacter[static_cast<size_t>(i0)];
        Engine::Transform* t = currentCharacter.Get()->GetTransform();
        t->SetLocalScale(originalScale * maxScale);
        if (scrollerStyle == Quorrel_ScrollerStyle::Line) {
            t->SetLocalPosition(t->LocalPosition() + Engine::Vector3{0.0f, 0.0f, moveForwardAmount});
        }
    }
    // An empty last character differs from the current one, so ShowLabels sets the buttons from
    // the first frame.
    lastCurrentCharacter = {};
    _built = true;
    StartRotateCurrentCharacter();
}

void Quorrel_CharacterScroller::Update() {
    if (!_built) return;
    Drag();
    ShowLabels();
}

// Handles one pointer state per frame: a press records the start, a hold scrolls, and a release
// after a scroll snaps. A tap that never reached the threshold changes nothing.
void Quorrel_CharacterScroller::Drag() {
    const Engine::PointerState& pointer = Engine::Input::Primary();
    const float now = Engine::Time::UnscaledTime();
    if (pointer.down) {
        startPos = pointer.position;
        startTime = now;
        hasMoved = false;
    } else if (pointer.held) {
        endPos = pointer.position;
        endTime = now;
        const float dx = endPos.x - startPos.x;
        // A frame with no time since the last counted one has no speed: its travel waits for the next frame.
        if (std::abs(dx) >= swipeThresholdX && endTime > startTime) {
            hasMoved = true;
            // The spin stops and the character turns back to its rest pose while the carousel is
            // being scrolled.
            if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
            // Converts pixels per second to scroll speed. A drag of 40 pixels in 0.02 seconds
            // gives 200, and with the factor 0.25 and a 0.02 second frame the row moves 1 unit.
            const float speed = std::abs(dx) / (endTime - startTime) / 10.0f;
            const Engine::Vector3 move = (dx > 0.0f ? Engine::Vector3::right : Engine::Vector3::left) *
                                         (speed * scrollSpeedFactor * Engine::Time::DeltaTime());
            // A drag to the right lowers the angle, which moves the front characters right. One
            // unit of travel turns the ring by a fifth of a slot. The angle has to change before
            // the loop, since the ring positions are derived from it.
            currentAngle = Wrap(currentAngle + move.x * characterAngleSpace / -5.0f);
            for (size_t i = 0; i < listCharacter.size(); ++i) {
                Engine::GameObject* copy = listCharacter[i].Get();
                if (!copy) continue;
                if (scrollerStyle == Quorrel_ScrollerStyle::Line) {
                    MoveAndScale(copy->GetTransform(), move);
                } else {
                    MoveAndScaleCircleVer(copy->GetTransform(), static_cast<int>(i));
                }
            }
            // The next stretch is measured from here. Below the threshold the start is kept, so
            // slow travel adds up along with its time.
            startPos = endPos;
            startTime = endTime;
        }
    } else if (pointer.up && hasMoved) {
        hasMoved = false;
        // Must be saved before the new choice is made, as the snap routine uses it to tell whether
        // the character changed.
        lastCurrentCharacter = currentCharacter;
        if (scrollerStyle == Quorrel_ScrollerStyle::Line) {
            currentCharacter = Engine::Handle<Engine::GameObject>(FindCharacterNearestToCenter());
            if (const Engine::GameObject* c = currentCharacter.Get()) {
                // The signed distance that brings the chosen character to the centre: one standing
                // at -0.8 from it moves the whole row by +0.8.
                SnapAndRotate(CentreLocal().x - c->GetTransform()->LocalPosition().x);
            }
        } else {
            currentCharacter = Engine::Handle<Engine::GameObject>(FindCharacterNearestToCenterCircleVer());
            SnapAndRotateCircleVer();
        }
    }
}

void Quorrel_CharacterScroller::ShowLabels() {
    const Quorrel_CoinManager* coinManager = Quorrel_CoinManager::Instance.Get();
    const int coins = coinManager ? coinManager->Coins() : 0;
    if (Engine::Text* total = totalCoins.Get()) {
        const std::string text = std::to_string(coins);
        if (total->GetText() != text) total->SetText(text);
    }
    const Quorrel_Character* current = CharacterOf(currentCharacter);
    if (!current) return;
    const bool priced = !current->isFree;
    if (Engine::Text* price = priceText.Get()) {
        Show(Engine::Handle<Engine::GameObject>(price->GetGameObject()), priced);
        const std::string text = std::to_string(current->price);
        if (priced && price->GetText() != text) price->SetText(text);
    }
    if (Engine::Image* img = priceImg.Get()) Show(Engine::Handle<Engine::GameObject>(img->GetGameObject()), priced);
    // After a release that lands on the same character the buttons keep their state.
    // UnlockCharacter therefore switches them itself.
    if (currentCharacter == lastCurrentCharacter) return;
    const bool unlocked = current->IsUnlocked();
    // Exactly one of the three conditions holds: owned, affordable, or too expensive. Having
    // exactly the price counts as affordable.
    Show(selectButon, unlocked);
    Show(unlockButton, !unlocked && coins >= current->price);
    Show(lockButton, !unlocked && coins < current->price);
}

// Shifts a copy and derives its size and depth from its distance to the centre. With the default
// values a copy 0.75 from the centre has k = 0.5, so it is scaled by 1.25 and stands 1 forward.
// Beyond half a spacing it is at minimum size, so at most one copy of an evenly spaced row is
// enlarged.
void Quorrel_CharacterScroller::MoveAndScale(Engine::Transform* t, Engine::Vector3 move) {
    const Engine::Vector3 centre = CentreLocal();
    Engine::Vector3 local = t->LocalPosition() + move;
    const float d = std::abs(local.x - centre.x);
    const float half = characterSpace / 2.0f;
    if (d < half) {
        const float k = std::clamp(1.0f - d / half, 0.0f, 1.0f);
        t->SetLocalScale(originalScale * (minScale + k * (maxScale - minScale)));
        // Depth is set from the centre, not added to the old value, so repeated calls do not push
        // the copy further forward.
        local.z = centre.z + k * moveForwardAmount;
    } else {
        t->SetLocalScale(originalScale * minScale);
        local.z = centre.z;
    }
    t->SetLocalPosition(local);
}

// Places a copy from currentAngle alone, so calling it twice gives the same result. Its size falls
// from the maximum at the front to the minimum half a slot away.
void Quorrel_CharacterScroller::MoveAndScaleCircleVer(Engine::Transform* t, int index) {
    const Engine::Vector3 local = RingPosition(index);
    t->SetLocalPosition(local);
    const float a =
        Engine::Vector3::Angle({0.0f, 0.0f, -1.0f}, local - CentreLocal()) * std::numbers::pi_v<float> / 180.0f;
    const float half = characterAngleSpace / 2.0f;
    if (a < half) {
        t->SetLocalScale(originalScale * (minScale + std::clamp(1.0f - a / half, 0.0f, 1.0f) * (maxScale - minScale)));
    } else {
        t->SetLocalScale(originalScale * minScale);
    }
}

// Compares world distances, since centerPoint is a world point by now. Destroyed copies are
// skipped, a tie keeps the earlier one, and null means no copy is left.
Engine::GameObject* Quorrel_CharacterScroller::FindCharacterNearestToCenter() const {
    Engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (const Engine::Handle<Engine::GameObject>& h : listCharacter) {
        Engine::GameObject* copy = h.Get();
        if (!copy) continue;
        const float d = Engine::Vector3::Distance(copy->GetTransform()->Position(), centerPoint);
        if (!nearest || d < best) {
            nearest = copy;
            best = d;
        }
    }
    return nearest;
}

int Quorrel_CharacterScroller::NearestRingIndex(float angle) const {
    const int n = static_cast<int>(listCharacter.size());
    if (n == 0 || characterAngleSpace <= 0.0f) return 0;
    // With four characters an angle of 5.9 is 3.76 slots and rounds to 4, one past the end, which
    // is the first character again.
    const int k = static_cast<int>(std::nearbyint(angle / characterAngleSpace));
    if (k < 0) return n - 1;
    if (k > n - 1) return 0;
    return k;
}

Engine::GameObject* Quorrel_CharacterScroller::FindCharacterNearestToCenterCircleVer() const {
    if (listCharacter.empty()) return nullptr;
    return listCharacter[static_cast<size_t>(NearestRingIndex(currentAngle))].Get();
}

void Quorrel_CharacterScroller::SnapAndRotate(float snapDistance) {
    Quorrel_Play(&Quorrel_SoundManager::tick);
    // A snap still running would go on moving the row and add its steps to the new one.
    StopCoroutine(_snapRoutine);
    _snapRoutine = StartCoroutine(CRSnap(snapDistance));
}

// Moves the row at constant speed so that it arrives after snapTime. For 1.2 units in 0.3 seconds
// the speed is 4, or 0.08 in a 0.02 second frame.
Engine::Routine Quorrel_CharacterScroller::CRSnap(float distance) {
    // Copied into locals, because another drag can change both fields while the routine waits
    // between frames.
    const Engine::Handle<Engine::GameObject> before = lastCurrentCharacter;
    const bool wasSpinning = isCurrentCharacterRotating;
    const float speed = std::abs(distance) / snapTime;
    const float sign = distance < 0.0f ? -1.0f : 1.0f;
    float left = std::abs(distance);
    while (left > 0.0f) {
        // Capping the step at what is left makes the steps add up to exactly the distance, so the
        // character ends on the centre.
        const float step = std::min(speed * Engine::Time::DeltaTime(), left);
        left -= step;
        for (const Engine::Handle<Engine::GameObject>& h : listCharacter) {
            if (Engine::GameObject* copy = h.Get()) MoveAndScale(copy->GetTransform(), {sign * step, 0.0f, 0.0f});
        }
        // After the final step there is no wait, so the spin is restarted in the same frame. A
        // zero distance skips the loop and goes straight there.
        if (left > 0.0f) co_await Engine::NextFrame();
    }
    AfterSnap(before, wasSpinning);
}

void Quorrel_CharacterScroller::SnapAndRotateCircleVer() {
    Quorrel_Play(&Quorrel_SoundManager::tick);
    StopCoroutine(_snapRoutine);
    _snapRoutine = StartCoroutine(CRSnapCircle());
}

// Eases the ring to the nearest slot by closing a share of the remaining turn per frame, until it
// is within kSnapDone radians. The target is fixed at the start, so rounding during the motion
// cannot change it.
Engine::Routine Quorrel_CharacterScroller::CRSnapCircle() {
    const Engine::Handle<Engine::GameObject> before = lastCurrentCharacter;
    const bool wasSpinning = isCurrentCharacterRotating;
    const float target = Wrap(static_cast<float>(NearestRingIndex(currentAngle)) * characterAngleSpace);
    while (std::abs(TurnTowards(currentAngle, target)) > kSnapDone) {
        // The step never passes the target, so the ring settles with few characters or long frames.
        const float share = std::min(Engine::Time::DeltaTime() / snapTime * 10.0f * characterAngleSpace, 1.0f);
        currentAngle = Wrap(currentAngle + share * TurnTowards(currentAngle, target));
        for (size_t i = 0; i < listCharacter.size(); ++i) {
            if (Engine::GameObject* copy = listCharacter[i].Get()) {
                MoveAndScaleCircleVer(copy->GetTransform(), static_cast<int>(i));
            }
        }
        co_await Engine::NextFrame();
    }
    AfterSnap(before, wasSpinning);
}

void Quorrel_CharacterScroller::AfterSnap(const Engine::Handle<Engine::GameObject>& before, bool wasSpinning) {
    // The same character, still spinning, is left to its running routine; otherwise the spin
    // starts on the current one.
    if (currentCharacter == before && wasSpinning) return;
    StartRotateCurrentCharacter();
}

void Quorrel_CharacterScroller::StartRotateCurrentCharacter() {
    // Without this stop a second routine would run beside the first and the spin speeds would add
    // up.
    StopCoroutine(rotateRoutine);
    Engine::GameObject* current = currentCharacter.Get();
    if (!current) return;
    rotateRoutine = StartCoroutine(CRRotateCharacter(Engine::Handle<Engine::Transform>(current->GetTransform())));
    isCurrentCharacterRotating = true;
}

// Ends the spin and, if asked, starts a separate routine that turns the current character back to
// its rest pose.
void Quorrel_CharacterScroller::StopRotateCurrentCharacter(bool resetRotation) {
    StopCoroutine(rotateRoutine);
    isCurrentCharacterRotating = false;
    if (!resetRotation) return;
    if (Engine::GameObject* current = currentCharacter.Get()) {
        StartCoroutine(CRResetCharacterRotation(Engine::Handle<Engine::Transform>(current->GetTransform())));
    }
}

Engine::Routine Quorrel_CharacterScroller::CRRotateCharacter(Engine::Handle<Engine::Transform> t) {
    // The handle is looked up again after each wait, so the routine ends by itself once the copy
    // is destroyed.
    while (Engine::Transform* transform = t.Get()) {
        transform->Rotate(Engine::Vector3::up, rotateSpeed * Engine::Time::DeltaTime());
        co_await Engine::NextFrame();
    }
}

Engine::Routine Quorrel_CharacterScroller::CRResetCharacterRotation(Engine::Handle<Engine::Transform> t) {
    Engine::Transform* transform = t.Get();
    if (!transform) co_return;
    const Engine::Vector3 from = transform->EulerAngles();
    // The yaw alone sets the duration: from 90 to 0 degrees at 180 per second takes 0.5 seconds.
    // The angles are blended as plain numbers, so a yaw of 270 turns back through 180 and takes
    // 1.5.
    const float time = std::abs(originalRotation.y - from.y) / resetRotateSpeed;
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += Engine::Time::DeltaTime();
        transform = t.Get();
        if (!transform) co_return;
        transform->SetEulerAngles(
            Engine::Vector3::Lerp(from, originalRotation, std::clamp(elapsed / time, 0.0f, 1.0f)));
        co_await Engine::NextFrame();
    }
    // Sets the exact pose at the end. It also covers a yaw already at rest, where the time is 0
    // and the loop with its division is skipped.
    if ((transform = t.Get())) transform->SetEulerAngles(originalRotation);
}

void Quorrel_CharacterScroller::UnlockCharacter() {
    Quorrel_Character* current = CharacterOf(currentCharacter);
    // Unlock checks the price and takes the coins; on refusal the buttons stay as they are.
    if (!current || !current->Unlock()) return;
    Show(unlockButton, false);
    Show(selectButon, true);
    Quorrel_Play(&Quorrel_SoundManager::unlock);
}

void Quorrel_CharacterScroller::SelectCharacter() {
    const Quorrel_Character* current = CharacterOf(currentCharacter);
    Quorrel_CharacterManager* manager = Quorrel_CharacterManager::Instance.Get();
    // Stores the centred character's list index, from which Start lays out the carousel and
    // SelectedTemplate picks the template.
    if (current && manager) manager->SetCurrentCharacterIndex(current->characterSequenceNumber);
}
