/*
 * Decides whether a press belongs to the UI by casting the screen point against it and testing the
 * hit objects one by one until one matches.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"

#include <algorithm>

namespace {

Engine::Vector2 PointerPosition() {
    return Engine::Input::Primary().position;
}

}  // namespace

bool ArcadeInput::IsButton() {
    return IsButtonAt(PointerPosition());
}

bool ArcadeInput::IsButtonAt(Engine::Vector2 screenPoint) {
    for (const Engine::RaycastResult& hit : Engine::GraphicRaycaster::RaycastAll(screenPoint)) {
        const Engine::GameObject* go = hit.GameObject.Get();
        // Only the hit object itself is asked, not its parents: a label on a button does not
        // count, but the button's own graphic behind it does.
        if (go && go->GetComponent<Engine::Button>()) return true;
    }
    return false;
}

bool ArcadeInput::IsOverAny(const std::vector<const Engine::GameObject*>& elements) {
    for (const Engine::RaycastResult& hit : Engine::GraphicRaycaster::RaycastAll(PointerPosition())) {
        const Engine::GameObject* go = hit.GameObject.Get();
        // Testing go first keeps a null entry in the list from matching a hit without an object.
        if (go && std::find(elements.begin(), elements.end(), go) != elements.end()) return true;
    }
    return false;
}

bool ArcadeInput::TapBegan() {
    return Engine::Input::Primary().down;
}
