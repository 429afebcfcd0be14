#pragma once

#include "Engine/Core/ContactRule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {

// The contact rule and its delivery (Engine/Core/ContactRule.h) as one table of cases, run by the 2D and the 3D
// contact tests alike. Each world's test supplies a fixture with:
//   Engine::GameObject* MakeRuleSide(const std::string& name, const RuleSide& side, float x);
//       a unit box collider at x (a trigger or solid) with a recorder on its object, the body of the given kind on
//       the same object or, for onChild, on a parent "<name>Body" that has a recorder too; returns the root object
//   void AddRuleRecorder(Engine::GameObject* go);  a further recorder, appended to the object's components
//   void RuleStep();                               one frame of exactly one fixed step
//   std::vector<std::string> RuleLog;              "<object> <Event> <other object>", Event as in TriggerEnter
// A recorder calls OnRuleCallback(object) after writing each entry.
struct RuleSide {
    Engine::ContactRule::Body body;
    bool trigger;
    bool onChild = false;  // the collider sits on a child of its body's object
};

struct ContactRuleCase {
    const char* name;
    RuleSide a;  // made first: side A
    RuleSide b;
    std::vector<std::string> firstStep;  // every callback of the first fixed step, in delivery order
    // A's first callback adds a recorder to A's object; then the second step is checked too.
    bool addsRecorder = false;
    std::vector<std::string> secondStep = {};
};

inline const std::vector<ContactRuleCase>& ContactRuleCases() {
    using B = Engine::ContactRule::Body;
    static const std::vector<std::string> kTrigger = {"A TriggerEnter B", "B TriggerEnter A"};
    static const std::vector<std::string> kSolid = {"A CollisionEnter B", "B CollisionEnter A"};
    static const std::vector<ContactRuleCase> cases = {
        {"no body, solid / no body, solid", {B::None, false}, {B::None, false}, {}},
        {"no body, trigger / no body, solid", {B::None, true}, {B::None, false}, {}},
        {"no body, trigger / no body, trigger", {B::None, true}, {B::None, true}, {}},
        {"kinematic trigger / no body, solid", {B::Kinematic, true}, {B::None, false}, kTrigger},
        {"kinematic solid / no body, trigger", {B::Kinematic, false}, {B::None, true}, kTrigger},
        {"kinematic solid / no body, solid", {B::Kinematic, false}, {B::None, false}, {}},
        {"kinematic solid / kinematic solid", {B::Kinematic, false}, {B::Kinematic, false}, {}},
        {"kinematic trigger / kinematic solid", {B::Kinematic, true}, {B::Kinematic, false}, kTrigger},
        {"kinematic trigger / kinematic trigger", {B::Kinematic, true}, {B::Kinematic, true}, kTrigger},
        {"dynamic solid / no body, solid", {B::Dynamic, false}, {B::None, false}, kSolid},
        {"dynamic solid / no body, trigger", {B::Dynamic, false}, {B::None, true}, kTrigger},
        {"dynamic solid / kinematic solid", {B::Dynamic, false}, {B::Kinematic, false}, kSolid},
        {"dynamic solid / dynamic solid", {B::Dynamic, false}, {B::Dynamic, false}, kSolid},
        {"dynamic trigger / dynamic trigger", {B::Dynamic, true}, {B::Dynamic, true}, kTrigger},
        {"kinematic trigger on a child / no body, solid",
         {B::Kinematic, true, true},
         {B::None, false},
         {"A TriggerEnter B", "ABody TriggerEnter B", "B TriggerEnter A"}},
        {"dynamic solid on a child / no body, solid",
         {B::Dynamic, false, true},
         {B::None, false},
         {"A CollisionEnter B", "ABody CollisionEnter B", "B CollisionEnter A"}},
        {"no body, solid / kinematic trigger on a child",
         {B::None, false},
         {B::Kinematic, true, true},
         {"A TriggerEnter B", "B TriggerEnter A", "BBody TriggerEnter A"}},
        {"a recorder added in a callback hears from the next event on",
         {B::Kinematic, true},
         {B::None, false},
         kTrigger,
         true,
         {"A TriggerStay B", "A TriggerStay B", "B TriggerStay A"}},
    };
    return cases;
}

template <class Fixture>
void RunContactRuleTable(Fixture& f) {
    for (const ContactRuleCase& c : ContactRuleCases()) {
        SCOPED_TRACE(c.name);
        f.RuleLog.clear();
        Engine::GameObject* a = f.MakeRuleSide("A", c.a, 0.0f);
        Engine::GameObject* b = f.MakeRuleSide("B", c.b, 0.5f);
        bool added = false;
        f.OnRuleCallback = [&](Engine::GameObject* go) {
            if (!c.addsRecorder || added || go->Name() != "A") return;
            added = true;
            f.AddRuleRecorder(go);
        };
        f.RuleStep();
        EXPECT_EQ(f.RuleLog, c.firstStep);
        if (c.addsRecorder) {
            f.RuleLog.clear();
            f.RuleStep();
            EXPECT_EQ(f.RuleLog, c.secondStep);
        }
        f.OnRuleCallback = nullptr;
        Engine::DestroyImmediate(a);
        Engine::DestroyImmediate(b);
    }
}

}  // namespace Lumora::Testing
