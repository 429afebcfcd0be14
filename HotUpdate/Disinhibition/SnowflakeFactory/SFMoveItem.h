#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseColliderDrag.h"

class SFCenterItem;
class SFGameManager;

namespace Engine {
class SpriteRenderer;
}

// One snowflake: pressed, it follows the pointer while the manager's drag lasts and goes back where it stood when
// let go. A target still to be found has `IsRange` set.
class SFMoveItem : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> Sprite;
    bool IsRange = false;
    Engine::Vector3 _cureentPos;
    Engine::Handle<SFGameManager> Manager;
    Engine::Handle<SFCenterItem> CenterItem;

    void OnMouseDown();
    void OnMouseDrag(Engine::Vector3 world);
    void OnMouseUp();
    // Back where the drag began; the drag ends.
    void ReturnToStart();

    void Start() override;
    void Update() override;

private:
    CourseColliderDrag _drag;
};
