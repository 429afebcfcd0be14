#pragma once

#include "Engine/Core/Math/Vector3.h"

namespace Engine {
class Collider2D;
}

// The pointer's press, drag and release on one world object's 2D collider, read from the primary pointer each frame
// by the piece that is dragged:
//
//   void Update() override {
//       switch (_drag.Poll(GetComponent<Engine::Collider2D>(), manager->AcceptsDrags())) {
//           case CourseColliderDrag::Event::Press: OnMouseDown(); break;
//           case CourseColliderDrag::Event::Drag: OnMouseDrag(_drag.World()); break;
//           case CourseColliderDrag::Event::Release: OnMouseUp(); break;
//           case CourseColliderDrag::Event::None: break;
//       }
//   }
//
// A press counts only when it goes down over the collider while `accepts` holds; the drag then lasts until the
// pointer is let go or `End` is called. World points are the main camera's, at z 0.
class CourseColliderDrag {
public:
    enum class Event { None, Press, Drag, Release };

    Event Poll(const Engine::Collider2D* collider, bool accepts);
    bool IsPressed() const { return _pressed; }
    // The pointer's world point as last read.
    Engine::Vector3 World() const { return _world; }
    // The drag ends here: no release is reported for it.
    void End() { _pressed = false; }

private:
    bool ReadWorld();

    bool _pressed = false;
    Engine::Vector3 _world;
};
