#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Collision.h"

#include <functional>
#include <string>
#include <vector>

namespace Lumora::Testing {

// Writes every 3D contact callback its object hears into a shared log as "<object> <Event> <other object>", and
// keeps the last collision it was given. React runs after each entry is written.
class ContactRecorder : public Engine::Component {
public:
    std::vector<std::string>* Log = nullptr;
    std::function<void(const std::string& event)> React;
    Engine::Collision LastCollision;
    std::vector<Engine::ContactPoint> LastContacts;

    void OnTriggerEnter(Engine::Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Engine::Collision& c) override {
        Keep(c);
        Write("CollisionEnter", *c.Collider);
    }
    void OnCollisionStay(const Engine::Collision& c) override {
        Keep(c);
        Write("CollisionStay", *c.Collider);
    }
    void OnCollisionExit(const Engine::Collision& c) override {
        Keep(c);
        Write("CollisionExit", *c.Collider);
    }

private:
    void Keep(const Engine::Collision& c) {
        LastCollision = c;
        LastContacts.assign(c.Contacts.begin(), c.Contacts.end());
        LastCollision.Contacts = {};
    }
    void Write(const std::string& event, Engine::Collider& other) {
        if (Log) Log->push_back(GetGameObject()->Name() + " " + event + " " + other.GetGameObject()->Name());
        if (React) React(event);
    }
};

}  // namespace Lumora::Testing
