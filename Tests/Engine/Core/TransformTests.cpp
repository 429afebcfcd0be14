/*
 * Checks how a transform's world values come out of its own local values and its chain of parents,
 * and how the object tree answers questions about order, activity and components. Each test builds
 * small trees in the runtime that the fixture supplies, changes one link and reads results at
 * another, so a stale cached value shows up as a wrong number. The pose stamp test and the
 * component search test are driven by tables whose rows give the expected outcome.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class TransformTest : public Lumora::Testing::EngineTest {};

// Compares axis by axis with a small absolute tolerance, since rotations go through floating
// point. There is no wraparound for angles: 359.99 and 0 count as different.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto* parent = GameObject::Create("P")->GetTransform();
    auto* child = GameObject::Create("C", parent)->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    // One unit forward is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's
    // (10, 0, 0), which gives (12, 0, 0) below.
    child->SetLocalPosition({0, 0, 1});
    // Left-handed, y up: turning 90 degrees about y sends +z (forward) to +x (right).
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    // The same steps undone: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), turned back (0, 0, 2),
    // halved (0, 0, 1).
    ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});
    // Moving the parent moves the cached child value too.
    parent->SetPosition({0, 5, 0});
    // The parent keeps its turn and scale, so the child still sits (2, 0, 0) away from it.
    ExpectNear(child->Position(), {2, 5, 0});
    child->SetPosition({0, 5, 0});
    ExpectNear(child->LocalPosition(), {0, 0, 0});
}

// What is derived from a world pose is kept while the pose stamp stays: every change of the pose, the object's own
// or an ancestor's, must move it, and reading values or moving an unrelated object must not.
TEST_F(TransformTest, PoseStampMovesWithEveryChangeOfTheWorldPoseAndOnlyThen) {
    // The change is a plain function pointer, so the lambdas in the table must not capture
    // anything; they work only on the four transforms passed in.
    struct Case {
        const char* name;
        void (*change)(Transform& grandparent, Transform& parent, Transform& child, Transform& other);
        bool moves;
    };
    const Case cases[] = {
        {"own position",
         [](auto&, auto&, auto& c, auto&) {
             c.SetLocalPosition({1, 0, 0});
         },
         true},
        {"own rotation",
         [](auto&, auto&, auto& c, auto&) {
             c.SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"own scale",
         [](auto&, auto&, auto& c, auto&) {
             c.SetLocalScale({2, 2, 2});
         },
         true},
        {"parent moved",
         [](auto&, auto& p, auto&, auto&) {
             p.SetPosition({0, 3, 0});
         },
         true},
        {"grandparent turned",
         [](auto& g, auto&, auto&, auto&) {
             g.SetEulerAngles({0, 90, 0});
         },
         true},
        // The parent is read (and cleaned) between two of its changes while the child stays unread.
        {"parent changed, read, changed again",
         [](auto&, auto& p, auto&, auto&) {
             p.SetLocalPosition({1, 0, 0});
             (void)p.Position();
             p.SetLocalPosition({2, 0, 0});
         },
         true},
        {"reparented", [](auto&, auto&, auto& c, auto& o) { c.SetParent(&o, false); }, true},
        {"values read",
         [](auto& g, auto&, auto& c, auto&) {
             (void)c.Position();
             (void)g.LocalToWorldMatrix();
         },
         false},
        {"other object moved",
         [](auto&, auto&, auto&, auto& o) {
             o.SetPosition({5, 0, 0});
         },
         false},
        {"own child moved",
         [](auto&, auto&, auto& c, auto&) {
             c.GetChild(0)->SetLocalPosition({0, 1, 0});
         },
         false},
    };
    // A new tree for each case, so that no case starts from a pose that an earlier one changed.
    for (const Case& k : cases) {
        auto* g = GameObject::Create("G")->GetTransform();
        auto* p = GameObject::Create("P", g)->GetTransform();
        auto* c = GameObject::Create("C", p)->GetTransform();
        // Gives c the child that the "own child moved" case reaches with GetChild(0).
        GameObject::Create("Below", c);
        auto* o = GameObject::Create("O")->GetTransform();
        (void)c->GetChild(0)->LocalToWorldMatrix();
        // Taken after the matrix of the lowest object was read, so the change starts from a chain
        // whose world values have already been asked for.
        const uint64_t before = c->PoseStamp();
        k.change(*g, *p, *c, *o);
        EXPECT_EQ(c->PoseStamp() != before, k.moves) << k.name;
        // A stamp is never handed out twice: another transform's cannot match the old one.
        if (k.moves) {
            EXPECT_NE(c->PoseStamp(), p->PoseStamp()) << k.name;
        }
    }
}

// With true the world pose stays and the local values are worked out again: (1, 0, 0) under a
// parent at (1, 2, 3) becomes (0, -2, -3). With false those local values stay, and under b at (5,
// 0, 0) the world position becomes (5, -2, -3).
TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalValuesAsAsked) {
    auto* a = GameObject::Create("A")->GetTransform();
    auto* b = GameObject::Create("B")->GetTransform();
    auto* c = GameObject::Create("C")->GetTransform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({5, 0, 0});
    c->SetLocalPosition({1, 0, 0});
    c->SetParent(a, true);
    ExpectNear(c->Position(), {1, 0, 0});
    ExpectNear(c->LocalPosition(), {0, -2, -3});
    c->SetParent(b, false);
    ExpectNear(c->LocalPosition(), {0, -2, -3});
    ExpectNear(c->Position(), {5, -2, -3});
    // A parent cycle is refused.
    b->SetParent(c);
    // c is already b's child, so b has to stay a root and the refusal is logged.
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_TRUE(LogContains("under itself"));
}

TEST_F(TransformTest, ChildOrderAndSiblingIndex) {
    auto* p = GameObject::Create("P")->GetTransform();
    auto* x = GameObject::Create("X", p)->GetTransform();
    auto* y = GameObject::Create("Y", p)->GetTransform();
    auto* z = GameObject::Create("Z", p)->GetTransform();
    EXPECT_EQ(p->GetChild(0), x);
    // The order goes from x, y, z to z, x, y.
    z->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), z);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    // An index past the end means last place, not an error: z, x, y becomes z, y, x.
    x->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), x);
    EXPECT_EQ(y->GetSiblingIndex(), 1);
    // One past the last child gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    auto* t = GameObject::Create("T")->GetTransform();
    // Each angle is brought into range by whole turns: -30 reads as 330, 450 as 90 and -90 as 270.
    t->SetLocalEulerAngles({-30, 450, -90});
    Vector3 e = t->LocalEulerAngles();
    ExpectNear(e, {330, 90, 270});
    // 270 + 90 makes a full turn, which must read as 0 and not as 360; the other two angles keep
    // their readings.
    t->Rotate({0, 0, 90});
    ExpectNear(t->LocalEulerAngles(), {330, 90, 0});
}

TEST_F(TransformTest, ParentActivityDrivesChildrenAndReparentingUnderInactiveParent) {
    struct Flag : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* go = GameObject::Create("Go");
    // Adding the component to an active object already counts as the first enable, which is why
    // the last check expects 2.
    auto* f = go->AddComponent<Flag>();
    go->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_TRUE(go->ActiveSelf());
    // The object's own flag stays true under the hidden parent; only the combined state turns
    // false, and that is what fires OnDisable.
    EXPECT_FALSE(go->ActiveInHierarchy());
    EXPECT_EQ(f->disables, 1);
    hidden->SetActive(true);
    EXPECT_EQ(f->enables, 2);
}

class Mark : public Component {
public:
    int id = 0;
};

TEST_F(TransformTest, ComponentsInChildrenComeDepthFirstFromTheObjectItselfAndTheFirstIsTheirFirst) {
    // Root ─ A (inactive) ─ A1; Root ─ B ─ B1 (two marks); Root ─ C
    std::map<std::string, GameObject*> at;
    // A parent must be made before its children, because the map lookup would otherwise insert a
    // null object and use it. Marks are added in list order, which the expected ids rely on.
    auto make = [&](const std::string& name, const char* parent, std::vector<int> marks) {
        at[name] = GameObject::Create(name, parent ? at[parent]->GetTransform() : nullptr);
        for (int id : marks) at[name]->AddComponent<Mark>()->id = id;
    };
    make("Root", nullptr, {});
    make("A", "Root", {1});
    make("A1", "A", {2});
    make("B", "Root", {});
    make("B1", "B", {3, 4});
    make("C", "Root", {5});
    // This hides A1's mark too, although A1 itself was never switched off.
    at["A"]->SetActive(false);

    struct Case {
        const char* from;
        bool includeInactive;
        std::vector<int> ids;
    };
    // Starting at the inactive A finds nothing unless inactive objects are included: the object
    // searched from gets no exception.
    const Case cases[] = {
        {"Root", false, {3, 4, 5}}, {"Root", true, {1, 2, 3, 4, 5}},
        {"B", false, {3, 4}},       {"B1", false, {3, 4}},
        {"A", false, {}},           {"A", true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.includeInactive ? " with inactive" : ""));
        std::vector<int> ids;
        for (const Mark* m : at[c.from]->GetComponentsInChildren<Mark>(c.includeInactive)) ids.push_back(m->id);
        EXPECT_EQ(ids, c.ids);
        const Mark* first = at[c.from]->GetComponentInChildren<Mark>(c.includeInactive);
        // The ids run from 1 to 5, so -1 is free to stand for "none found".
        EXPECT_EQ(first ? first->id : -1, c.ids.empty() ? -1 : c.ids.front());
    }
}

}  // namespace
