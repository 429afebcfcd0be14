/*
 * Gives 2D physics tests a world to run in and a text log of contacts to assert on. Each test gets
 * the physics system installed on the runtime before it starts and removed afterwards. Objects
 * built by the box and circle helpers carry a recorder that appends contact callbacks to the
 * fixture's one shared log, so entries from different objects stand in the order the callbacks
 * arrived. A test builds objects, runs fixed steps, then counts log entries or queries the world
 * directly.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Physics2D/Collision2D.h"
#include "Engine/Physics2D/Physics2D.h"
#include "Engine/Physics2D/PhysicsSystem2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Tests/Support/EngineTest.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumora::Testing {

// Writes every contact callback its object hears as "<object>:<kind> <other object>", kinds TE/TS/TX for trigger
// enter/stay/exit and CE/CS/CX for collisions.
struct ContactRecorder : Engine::Component {
    // Not owned. MakeBox and MakeCircle point it at the fixture's Events; setting it to null
    // silences this recorder without removing the component.
    std::vector<std::string>* Log = nullptr;
    std::string Label;  // defaults to the object's name

    // The label replaces only the left-hand name; the other object always appears under its own.
    // Box "A" entering trigger "B" gives "A:TE B".
    void Write(const char* kind, const Engine::Component& other) {
        if (Log) Log->push_back((Label.empty() ? Name() : Label) + ":" + kind + " " + other.Name());
    }
    void OnTriggerEnter2D(Engine::Collider2D& other) override { Write("TE", other); }
    void OnTriggerStay2D(Engine::Collider2D& other) override { Write("TS", other); }
    void OnTriggerExit2D(Engine::Collider2D& other) override { Write("TX", other); }
    void OnCollisionEnter2D(const Engine::Collision2D& c) override { Write("CE", *c.Collider); }
    void OnCollisionStay2D(const Engine::Collision2D& c) override { Write("CS", *c.Collider); }
    void OnCollisionExit2D(const Engine::Collision2D& c) override { Write("CX", *c.Collider); }
};

enum class BodyKind { None, Static, Kinematic, Dynamic };

class Physics2DTest : public EngineTest {
protected:
    // The base must be set up first, because Install needs the runtime that Rt() returns; TearDown
    // undoes the two in reverse.
    void SetUp() override {
        EngineTest::SetUp();
        World = &Engine::PhysicsSystem2D::Install(Rt());
    }
    void TearDown() override {
        Engine::PhysicsSystem2D::Uninstall(Rt());
        EngineTest::TearDown();
    }

    // An object at `pos` with an optional body, a box collider and a recorder.
    Engine::GameObject* MakeBox(const std::string& name, Engine::Vector2 pos, BodyKind body = BodyKind::None,
                                bool trigger = false, Engine::Vector2 size = {1.0f, 1.0f}) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({pos.x, pos.y, 0.0f});
        // The body goes on before the collider, so the collider never exists on this object
        // without it.
        AddBody(go, body);
        auto* box = go->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        go->AddComponent<ContactRecorder>()->Log = &Events;
        return go;
    }
    Engine::GameObject* MakeCircle(const std::string& name, Engine::Vector2 pos, float radius, BodyKind body,
                                   bool trigger = false) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({pos.x, pos.y, 0.0f});
        AddBody(go, body);
        auto* c = go->AddComponent<Engine::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        go->AddComponent<ContactRecorder>()->Log = &Events;
        return go;
    }
    static void AddBody(Engine::GameObject* go, BodyKind body) {
        // None leaves the object with a collider and no Rigidbody2D, which is a different setup
        // from an explicit Static body.
        if (body == BodyKind::None) return;
        auto* rb = go->AddComponent<Engine::Rigidbody2D>();
        rb->SetBodyType(body == BodyKind::Static      ? Engine::RigidbodyType2D::Static
                        : body == BodyKind::Kinematic ? Engine::RigidbodyType2D::Kinematic
                                                      : Engine::RigidbodyType2D::Dynamic);
    }
    // One frame of exactly one fixed step.
    void FixedSteps(int n) { RunFrames(n, 0.02); }

    // Matches whole entries, so the caller passes the full text, such as "A:TE B".
    int Count(std::string_view entry) const {
        int n = 0;
        for (auto& e : Events) n += e == entry;
        return n;
    }
    int CountKind(std::string_view kind) const {
        int n = 0;
        // The colon and the space around the kind keep it from matching inside an object's name:
        // "TE" is searched as ":TE ".
        for (auto& e : Events) n += e.find(std::string(":") + std::string(kind) + " ") != std::string::npos;
        return n;
    }
    static Engine::Vector2 Pos2(Engine::GameObject* go) {
        const Engine::Vector3 p = go->GetTransform()->Position();
        return {p.x, p.y};
    }

    // Borrowed from the installed system; not to be used once TearDown has uninstalled it.
    Engine::PhysicsSystem2D* World = nullptr;
    std::vector<std::string> Events;
};

}  // namespace Lumora::Testing
