/*
 * Builds boxes and balls of a chosen body kind and collects what their recorders hear in one list.
 * Tests place objects, attach recorders before the step whose events they want, run frames and
 * then count entries or compare the whole list.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Tests/Engine/Physics3D/ContactRecorder.h"
#include "Tests/Support/EngineTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A fresh runtime with helpers to place boxes and spheres and read the contact log. Frames are 20 ms, so each
// frame runs exactly one fixed step.
class Physics3DTest : public EngineTest {
public:
    // Static means no Rigidbody at all; the other two kinds have one and differ in its kinematic
    // flag.
    enum class Kind { Static, Dynamic, Kinematic };

protected:
    Engine::GameObject* Box(const std::string& name, Engine::Vector3 position, Kind kind = Kind::Static,
                            bool trigger = false, Engine::Vector3 size = {1, 1, 1}) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        AddBody(go, kind);
        return go;
    }

    Engine::GameObject* Ball(const std::string& name, Engine::Vector3 position, Kind kind = Kind::Static,
                             bool trigger = false, float radius = 0.5f) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        AddBody(go, kind);
        return go;
    }

    // Returns null for Static, so callers that go on to set up the body must test the result.
    static Engine::Rigidbody* AddBody(Engine::GameObject* go, Kind kind) {
        if (kind == Kind::Static) return nullptr;
        auto* rb = go->AddComponent<Engine::Rigidbody>();
        rb->SetIsKinematic(kind == Kind::Kinematic);
        return rb;
    }

    // Each call adds another recorder, so an object recorded twice writes each of its events
    // twice.
    ContactRecorder* Record(Engine::GameObject* go) {
        auto* r = go->AddComponent<ContactRecorder>();
        r->Log = &events;
        return r;
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(events.begin(), events.end(), entry));
    }
    // Matches by substring, so "Coin" would also count entries that name "CoinA".
    int CountContaining(const std::string& part) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const std::string& e) { return e.find(part) != std::string::npos; }));
    }

    // Recorders hold the address of this list, and entries stand in the order the callbacks came.
    std::vector<std::string> events;
};

}  // namespace Lumora::Testing
