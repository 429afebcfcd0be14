/*
 * Turns object paths into touches: a path is resolved to an object, the object's rect to a screen
 * point, and the point to injected touches with runtime frames stepped in between so that each one
 * is handled. Click and Drag raycast before the press to learn whether the finger meets the
 * target, send the touch either way and return that answer. Type and Enter build on Click, because
 * typed text follows the focus. The queries step no frames, but bring the canvas layout up to date
 * before measuring a rect.
 */
#include "Tests/Support/UiDriver.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

namespace Lumora::Testing {
namespace {
using Engine::GameObject;
using Engine::Vector2;

// The event camera of the object's own canvas, so corners are projected the way that canvas is
// touched. Without a canvas it is null, which goes on to ScreenCorners as it is.
const Engine::Camera* CameraFor(const GameObject* go) {
    Engine::Canvas* canvas = go->GetComponentInParent<Engine::Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

// Takes null, so a failed lookup can be passed straight in. An object with a plain Transform gives
// null too.
Engine::RectTransform* RectOf(const GameObject* go) {
    return go ? dynamic_cast<Engine::RectTransform*>(go->GetTransform()) : nullptr;
}

// Finds by path among active and inactive objects, so tests can ask about hidden panels.
GameObject* FindAny(std::string_view path) {
    if (GameObject* go = GameObject::Find(path)) return go;
    Engine::Runtime* rt = Engine::Runtime::Current();
    if (!rt) return nullptr;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Canvas/Panel/Button" splits into "Canvas", compared with root names, and "Panel/Button",
    // looked up below that root. Without a slash the rest is empty and the root itself is the
    // answer.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& go : rt->Objects()) {
        // Only roots can match the first name, and objects about to be destroyed are passed over.
        // A root with the right name but no such child does not end the search, since several
        // roots may share a name.
        if (!go || go->IsDestroyPending() || go->GetTransform()->Parent() || go->Name() != first) continue;
        if (rest.empty()) return go.get();
        if (Engine::Transform* t = go->GetTransform()->Find(rest)) return t->GetGameObject();
    }
    return nullptr;
}
}  // namespace

UiDriver::UiDriver(Engine::Runtime& runtime) : _runtime(runtime), _events(Engine::EventSystem::Install(runtime)) {}

GameObject* UiDriver::Find(std::string_view path) {
    return FindAny(path);
}

void UiDriver::Step(int frames) {
    // A fixed frame length instead of the wall clock, so a test advances by the same game time on
    // a slow machine.
    for (int i = 0; i < frames; ++i) _runtime.Step(_runtime.DefaultFrameSeconds());
}

Vector2 UiDriver::ScreenCenterOf(std::string_view path) const {
    // Layout may be pending from set-up code; rects must be current before we aim.
    Engine::Canvas::ForceUpdateCanvases();
    GameObject* go = FindAny(path);
    Engine::RectTransform* rt = RectOf(go);
    // Must come before CameraFor, which dereferences the object.
    if (!rt) return {-1.0f, -1.0f};
    const auto corners = Engine::RectTransformUtility::ScreenCorners(rt, CameraFor(go));
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even of a rotated
    // rect: (100, 200) and (300, 260) give (200, 230).
    return (corners[0] + corners[2]) * 0.5f;
}

GameObject* UiDriver::TopObjectAt(Vector2 screenPoint) const {
    Engine::Canvas::ForceUpdateCanvases();
    const auto hits = Engine::GraphicRaycaster::RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().GameObject.Get();
}

// A hit on a descendant counts, as a label often covers its button, and so does one on an
// ancestor, for a target with nothing of its own to hit.
bool UiDriver::HitsTarget(GameObject* target, Vector2 point) const {
    GameObject* top = TopObjectAt(point);
    if (!top) return false;
    return top->GetTransform()->IsChildOf(target->GetTransform()) ||
           target->GetTransform()->IsChildOf(top->GetTransform());
}

void UiDriver::Tap(Vector2 p) {
    auto& input = _runtime.GetInput();
    input.InjectTouch(kFinger, Engine::TouchPhase::Began, p);
    Step();
    input.InjectTouch(kFinger, Engine::TouchPhase::Ended, p);
    Step();
    Step();
}

bool UiDriver::Click(std::string_view path) {
    GameObject* go = FindAny(path);
    if (!go || !go->ActiveInHierarchy()) {
        Engine::Log::Warning("UiDriver::Click: '" + std::string(path) + "' is missing or inactive");
        return false;
    }
    const Vector2 p = ScreenCenterOf(path);
    // Asked before the tap, which may close or move the target. The tap is sent even when the
    // answer is false, so whatever covers the target receives it, as with a real finger.
    const bool onTarget = HitsTarget(go, p);
    Tap(p);
    return onTarget;
}

bool UiDriver::Drag(std::string_view path, Vector2 delta, int steps) {
    GameObject* go = FindAny(path);
    if (!go || !go->ActiveInHierarchy()) return false;
    // Zero or negative steps would skip the moves altogether, so at least one is made.
    steps = std::max(1, steps);
    const Vector2 start = ScreenCenterOf(path);
    const bool onTarget = HitsTarget(go, start);
    auto& input = _runtime.GetInput();
    input.InjectTouch(kFinger, Engine::TouchPhase::Began, start);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Each position is worked out from the start, so rounding does not add up: a delta of 100
        // pixels in 5 steps visits 20, 40, 60, 80 and 100. The last one is the release point.
        input.InjectTouch(kFinger, Engine::TouchPhase::Moved, start + delta * (static_cast<float>(i) / steps));
        Step();
    }
    input.InjectTouch(kFinger, Engine::TouchPhase::Ended, start + delta);
    Step();
    Step();
    return onTarget;
}

bool UiDriver::Type(std::string_view path, std::string_view text) {
    // InjectText takes no target, so nothing is typed unless the click reached the field.
    if (!Click(path)) return false;
    Engine::EventSystem::InjectText(std::string(text));
    Step();
    return true;
}

bool UiDriver::Enter(std::string_view path, std::string_view text) {
    GameObject* go = FindAny(path);
    auto* field = go ? go->GetComponent<Engine::InputField>() : nullptr;
    if (!field) return false;
    // Cleared before the tap, so the field stays empty even when the tap misses and the result is
    // false.
    field->SetText("");
    if (!Type(path, text)) return false;
    PressKey(Engine::KeyCode::Return);
    return true;
}

void UiDriver::PressKey(Engine::KeyCode key) {
    auto& input = _runtime.GetInput();
    input.InjectKey(key, true);
    Step();
    input.InjectKey(key, false);
    Step();
}

std::string UiDriver::TextOf(std::string_view path) const {
    GameObject* go = FindAny(path);
    if (!go) return {};
    if (auto* field = go->GetComponent<Engine::InputField>()) return field->Text();
    if (auto* text = go->GetComponent<Engine::Text>()) return text->GetText();
    if (auto* text = go->GetComponentInChildren<Engine::Text>(true)) return text->GetText();
    return {};
}

bool UiDriver::Shown(std::string_view path) {
    GameObject* go = FindAny(path);
    return go && go->ActiveInHierarchy();
}

bool UiDriver::IsVisible(std::string_view path) const {
    GameObject* go = FindAny(path);
    if (!go || !go->ActiveInHierarchy()) return false;
    if (!go->GetComponentInParent<Engine::Canvas>()) return false;
    if (Engine::CanvasGroup::EffectiveAlpha(go) <= 0.0f) return false;
    // Only the object's own graphic is looked at; a container without one passes.
    if (auto* g = go->GetComponent<Engine::Graphic>(); g && (!g->Enabled() || g->DrawColor().a <= 0.0f)) return false;
    Engine::RectTransform* rt = RectOf(go);
    if (!rt) return true;
    Engine::Canvas::ForceUpdateCanvases();
    const auto c = Engine::RectTransformUtility::ScreenCorners(rt, CameraFor(go));
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    // All four corners are taken in, because a rotated or flipped rect has its extremes at other
    // corners.
    for (const Vector2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const auto w = static_cast<float>(Engine::Screen::Width());
    const auto h = static_cast<float>(Engine::Screen::Height());
    // Touching an edge is not enough: on a screen 1080 wide, a rect from x = 1080 to 1200 is
    // outside, one from 1079 is inside.
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= w || minY >= h || maxX - minX <= 0.0f || maxY - minY <= 0.0f)
        return false;
    // A mask above that does not overlap the rect at all hides it.
    for (Engine::Transform* t = rt->Parent(); t; t = t->Parent()) {
        // The walk starts at the parent, so a mask on the object itself is not considered. A
        // partly clipped rect still counts as visible.
        auto* mask = t->GetGameObject()->GetComponent<Engine::RectMask2D>();
        auto* mrt = RectOf(t->GetGameObject());
        if (!mask || !mask->IsActiveAndEnabled() || !mrt) continue;
        const auto m = Engine::RectTransformUtility::ScreenCorners(mrt, CameraFor(go));
        const float mMinX = std::min({m[0].x, m[1].x, m[2].x, m[3].x});
        const float mMaxX = std::max({m[0].x, m[1].x, m[2].x, m[3].x});
        const float mMinY = std::min({m[0].y, m[1].y, m[2].y, m[3].y});
        const float mMaxY = std::max({m[0].y, m[1].y, m[2].y, m[3].y});
        if (maxX <= mMinX || minX >= mMaxX || maxY <= mMinY || minY >= mMaxY) return false;
    }
    return true;
}

}  // namespace Lumora::Testing
