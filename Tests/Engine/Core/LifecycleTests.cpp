/*
 * Pins down the order in which the engine calls component hooks and how long objects live.
 * Components append their id and hook name to one shared log, and tests step frames and compare
 * the log with the exact sequence expected. The cases cover scene loading, activation, cloning,
 * deferred and immediate destruction, and changes made from inside a running pass. Handles are
 * used to ask about objects after they are gone. A step shorter than 0.02 s is used where
 * FixedUpdate should stay out of the log.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by all recording components, so it shows the order between objects as well as within one.
// Tests clear it once their setup calls are of no interest.
std::vector<std::string> g_calls;

// Overrides each update phase, so it is scheduled for them all; the id tells instances apart in
// the log.
class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string i = "R") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Only Awake/OnDestroy: must not be scheduled for updates.
class Quiet : public Component {
public:
    void Awake() override { g_calls.push_back("Quiet.Awake"); }
};

class LifecycleTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is global and would otherwise still hold the calls of an earlier test in the
        // same process.
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, SceneCreationStepsRunBeforeAnyStartAndFrameOrderIsFixed) {
    // While the builder runs, Awake is held back: "built" is logged before A.Awake.
    SceneRegistry::Register("LifeA", "Scenes/LifeA.scene", [](Scene&) {
        auto* a = GameObject::Create("A")->AddComponent<Recorder>("A");
        // Awake of a scene object sees fields its builder set after AddComponent.
        a->id = "A";
        GameObject::Create("B")->AddComponent<Recorder>("B");
        g_calls.push_back("built");
    });
    ASSERT_TRUE(Rt().LoadSceneNow("LifeA"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    g_calls.clear();
    // 0.02 s is one full fixed step, so FixedUpdate runs once. Each phase finishes for both
    // objects before the next one begins.
    Step(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                                 "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnlyWhenActivated) {
    auto* go = GameObject::Create("Hidden");
    // Deactivated before the component is added, so that Awake is withheld.
    go->SetActive(false);
    go->AddComponent<Recorder>("H");
    RunFrames(2);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    // Awake and OnEnable run inside SetActive; Start waits for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"H.Awake", "H.OnEnable"}));
    g_calls.clear();
    Step(0.01);  // under a fixed step: no FixedUpdate this frame
    EXPECT_EQ(g_calls, (std::vector<std::string>{"H.Start", "H.Update", "H.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartUntilEnabledAndStartRunsOnce) {
    // Outside a scene load, AddComponent runs Awake and OnEnable at once. The clear below drops
    // those calls and the OnDisable.
    auto* r = GameObject::Create("X")->AddComponent<Recorder>("X");
    r->SetEnabled(false);
    g_calls.clear();
    Step(0.005);  // frames under one fixed step, so no FixedUpdate shows up
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    Step(0.005);
    // Both hooks run for this switch between two frames, but the second OnEnable brings no second
    // Start.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Step(0.005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"X.OnEnable", "X.Start", "X.Update", "X.LateUpdate", "X.OnDisable",
                                                 "X.OnEnable", "X.Update", "X.LateUpdate"}));
}

class Spawner : public Component {
public:
    Handle<GameObject> prefab;
    Handle<GameObject> spawned;
    void Update() override {
        // Limits the spawning to the first Update, so later frames add no further clones.
        if (!spawned.IsSet()) {
            spawned = Instantiate(*prefab.Get());
            g_calls.push_back("spawned");
        }
    }
};

TEST_F(LifecycleTest, CloneGetsItsOwnStartBeforeItsFirstUpdate) {
    auto* prefab = GameObject::Create("Prefab");
    prefab->AddComponent<Recorder>("P");
    // The template has already been through Awake and OnEnable. Its clone must still get its own,
    // which the log shows once it is activated.
    prefab->SetActive(false);
    auto* s = GameObject::Create("Spawner")->AddComponent<Spawner>();
    s->prefab = prefab;
    g_calls.clear();
    Step(0.005);
    // The template was inactive, so its clone is too: activate and watch its hooks.
    ASSERT_TRUE(s->spawned.Alive());
    EXPECT_EQ(s->spawned->Name(), "Prefab(Clone)");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned"}));
    s->spawned->SetActive(true);
    Step(0.005);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"spawned", "P.Awake", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredTakesChildrenAndRunsDisableBeforeDestroy) {
    auto* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>("P");
    auto* child = GameObject::Create("Child", parent->GetTransform());
    child->AddComponent<Recorder>("C");
    // Read after the objects are gone, when the raw pointers can no longer be used.
    Handle<GameObject> hp(parent), hc(child);
    Step();
    g_calls.clear();

    Destroy(parent);
    EXPECT_TRUE(hp.Alive());  // still there until the end of the frame
    EXPECT_TRUE(parent->IsDestroyPending());
    Step(0.01);
    EXPECT_FALSE(hp.Alive());
    EXPECT_FALSE(hc.Alive());
    // Objects waiting for destruction still go through the whole frame. Then OnDisable runs for
    // parent and child before either gets OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                                                 "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
}

class Killer : public Component {
public:
    Handle<GameObject> victim;
    void Update() override {
        // A handle tests false once its object is gone, so the victim is not destroyed twice.
        if (victim) Destroy(victim.Get());
        // Creating objects during the pass must not disturb it either.
        GameObject::Create("Made")->AddComponent<Recorder>("M");
    }
};

TEST_F(LifecycleTest, DestroyAndCreateDuringUpdateDoNotDisturbThePass) {
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    auto* v = GameObject::Create("V");
    v->AddComponent<Recorder>("V");
    k->victim = v;
    // K was created first, so its Update runs before V's and the log shows M being made ahead of
    // V.Update. M gets Awake and OnEnable at once but no Start or update in this frame.
    Step(0.01);
    EXPECT_FALSE(k->victim.Alive());
    // The victim still updated in the frame it was destroyed; the made object waits for its Start.
    std::vector<std::string> expected{"V.Awake",  "V.OnEnable",   "V.Start",     "M.Awake",    "M.OnEnable",
                                      "V.Update", "V.LateUpdate", "V.OnDisable", "V.OnDestroy"};
    EXPECT_EQ(g_calls, expected);
}

// Moves an object out of its tree when it is enabled.
class Evictor : public Component {
public:
    Handle<GameObject> evicted;
    // Runs in the middle of the activation walk and so changes a list of children that is being
    // gone through.
    void OnEnable() override {
        if (evicted) evicted->GetTransform()->SetParent(nullptr);
    }
};

TEST_F(LifecycleTest, ShowingOrHidingATreeReachesEveryDescendantDepthFirstWhileAHookMovesOneOut) {
    auto* root = GameObject::Create("Root");
    // With the root hidden, adding components below it calls no hooks, so the log needs no
    // clearing.
    root->SetActive(false);
    auto make = [](const std::string& id, GameObject* parent) {
        auto* go = GameObject::Create(id, parent->GetTransform());
        go->AddComponent<Recorder>(id);
        return go;
    };
    auto* a = make("A", root);
    auto* b = make("B", root);
    auto* c = make("C", root);
    // Gives B two branches, B1 with B1x and B2 with B2x, so that depth-first order differs from
    // level by level.
    for (const char* id : {"B1", "B2"}) make(std::string(id) + "x", make(id, b));
    // Added after A's Recorder, so A.OnEnable is logged before C is moved out.
    a->AddComponent<Evictor>()->evicted = c;

    root->SetActive(true);
    // C left the tree during A's enable and came on as a root of its own at once; the walk still passes it once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable", "B.Awake",
                                                 "B.OnEnable", "B1.Awake", "B1.OnEnable", "B1x.Awake", "B1x.OnEnable",
                                                 "B2.Awake", "B2.OnEnable", "B2x.Awake", "B2x.OnEnable"}));
    EXPECT_EQ(c->GetTransform()->Parent(), nullptr);
    g_calls.clear();

    // C is no longer below the root, so hiding the root leaves it active and its OnDisable is not
    // called.
    root->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "B.OnDisable", "B1.OnDisable", "B1x.OnDisable",
                                                 "B2.OnDisable", "B2x.OnDisable"}));
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
    auto* go = GameObject::Create("Later");
    Handle<GameObject> h(go);
    Destroy(go, 0.5f);
    // 0.4 s of the 0.5 s delay pass here. The second at time scale zero adds nothing, and the last
    // 0.2 s bring the total to 0.6 s.
    RunFor(0.4);
    EXPECT_TRUE(h.Alive());
    Time::SetTimeScale(0.0f);
    RunFor(1.0);
    EXPECT_TRUE(h.Alive());
    Time::SetTimeScale(1.0f);
    RunFor(0.2);
    EXPECT_FALSE(h.Alive());
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreScheduled) {
    GameObject::Create("Q")->AddComponent<Quiet>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Quiet.Awake"}));
    RunFrames(3);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndSeeTheFixedDelta) {
    struct Counter : Component {
        int fixed = 0;
        float seen = 0;
        void FixedUpdate() override {
            ++fixed;
            seen = Time::DeltaTime();
        }
    };
    auto* c = GameObject::Create("F")->AddComponent<Counter>();
    // 60 frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s, so some frames
    // run no fixed step. Inside FixedUpdate, DeltaTime reads 0.02 and not the frame's length.
    RunFor(1.0, 1.0 / 60.0);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->seen, 0.02f);
    Time::SetTimeScale(0.0f);
    RunFor(1.0);
    EXPECT_EQ(c->fixed, 50);
}

TEST_F(LifecycleTest, HandlesReadGoneAfterDestroyEvenWhenTheSlotIsReused) {
    auto* a = GameObject::Create("A");
    auto* comp = a->AddComponent<Recorder>("A");
    Handle<GameObject> ha(a);
    Handle<Recorder> hc(comp);
    // Remembered so that the loop below can tell when a new object takes the same place.
    uint32_t slot = a->SlotIndex();
    DestroyImmediate(a);
    EXPECT_FALSE(ha.Alive());
    EXPECT_FALSE(hc.Alive());
    EXPECT_EQ(ha.Get(), nullptr);
    // Make objects until one of them (or its transform) lands in the old slot.
    Object* reused = nullptr;
    // Each new object takes one slot for itself and one for its transform, so both are compared.
    for (int i = 0; i < 8 && !reused; ++i) {
        auto* b = GameObject::Create("B");
        if (b->SlotIndex() == slot) reused = b;
        if (b->GetTransform()->SlotIndex() == slot) reused = b->GetTransform();
    }
    ASSERT_NE(reused, nullptr);
    // The slot is occupied again, yet the old handle stays dead: a handle stands for one object,
    // not for a place.
    EXPECT_FALSE(ha.Alive());
    EXPECT_TRUE(Handle<Object>(reused).Alive());
    // Casting a dead handle to its base type and back gives null and does not touch the object.
    EXPECT_EQ(HandleCast<Recorder>(Handle<Component>(hc)).Get(), nullptr);
}

TEST_F(LifecycleTest, DereferencingAHandleWhoseObjectWentStopsWithTheTypesName) {
#ifndef LUMORA_CHECKED_HANDLES
    GTEST_SKIP() << "release builds read through null; debug and sanitizer builds check";
#else
    // In this style the child process runs the test again from the start, which avoids forking a
    // process that has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* a = GameObject::Create("A");
    Handle<Recorder> recorder(a->AddComponent<Recorder>("A"));
    Handle<GameObject> object(a);
    EXPECT_EQ(recorder->id, "A");
    DestroyImmediate(a);
    // The expected text is a regular expression, hence the escaped parentheses. The death happens
    // in a child process, so the checks after it still run here.
    EXPECT_DEATH(static_cast<void>(recorder->id.size()),
                 "Handle<\\(anonymous namespace\\)::Recorder> dereferenced after its object was destroyed");
    EXPECT_DEATH(static_cast<void>((*object).Name()), "Handle<Engine::GameObject> dereferenced");
    // Get() and the bool test stay the way to ask.
    EXPECT_EQ(recorder.Get(), nullptr);
    EXPECT_FALSE(object);
#endif
}

TEST_F(LifecycleTest, InstantiateCopiesTreeFieldsAndRemapsInternalReferences) {
    struct Link : Component {
        Handle<GameObject> target;
        int value = 0;
        // Called on the copy. Remap gives the copied counterpart of a target inside the cloned
        // tree and hands back a target outside it as it was.
        void OnCloned(const CloneMap& map) override { target = map.Remap(target); }
    };
    auto* root = GameObject::Create("Root");
    root->SetTag("Enemy");
    root->SetLayer(8);
    auto* child = GameObject::Create("Eye", root->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* outside = GameObject::Create("Outside");
    auto* link = root->AddComponent<Link>();
    link->target = child;
    link->value = 7;
    auto* link2 = child->AddComponent<Link>();
    link2->target = outside;

    // Cloning a component copies the whole object it sits on, children included, and returns the
    // matching component of the copy.
    auto* copy = Instantiate(*link);
    GameObject* cgo = copy->GetGameObject();
    EXPECT_EQ(cgo->Name(), "Root(Clone)");
    EXPECT_EQ(cgo->Tag(), "Enemy");
    EXPECT_EQ(cgo->Layer(), 8);
    // A plain field comes across by itself; only the reference needs work in OnCloned.
    EXPECT_EQ(copy->value, 7);
    ASSERT_EQ(cgo->GetTransform()->ChildCount(), 1);
    GameObject* cchild = cgo->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(cchild->Name(), "Eye");
    EXPECT_EQ(cchild->GetTransform()->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->target.Get(), cchild);                           // inside the tree: the copy
    EXPECT_EQ(cchild->GetComponent<Link>()->target.Get(), outside);  // outside: unchanged
}

}  // namespace
