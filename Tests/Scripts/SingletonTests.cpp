/*
 * Checks two singleton bases: one for plain objects built on the first GetInstance, and one for
 * components that register in a static Instance handle as they are created. Template arguments
 * choose who keeps Instance when two components compete, and whether reading it searches for a
 * live one after the stored one has gone. The fixture registers scenes that build Early before
 * Late, so loading one plays out the contest in a fixed order. The handle belongs to the type and
 * outlasts the scene, so several tests load twice to see how a dead handle is treated.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Scripts/Tools/ComponentSingleton.h"
#include "Scripts/Tools/Singleton.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

// The counter is static and outlives the objects, so it tells a rebuilt manager from a reused one,
// while value shows whether the object is fresh.
struct CountedManager : Singleton<CountedManager> {
    static inline int constructed = 0;
    CountedManager() { ++constructed; }
    int value = 0;
};

TEST(SingletonTest, OneObjectForTheProcessUntilTheStaticReset) {
    // Drops a manager that may be left from earlier in the process, so that the count of 1 below
    // comes from the calls made here.
    Engine::StaticReset::RunAll();
    CountedManager::constructed = 0;
    CountedManager& first = CountedManager::GetInstance();
    first.value = 5;
    // Asking through the base template must reach the same object as asking through the derived
    // name.
    CountedManager& second = Singleton<CountedManager>::GetInstance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(CountedManager::constructed, 1);

    Engine::StaticReset::RunAll();
    // The references taken above belong to the manager from before the reset, so the value is read
    // through a new GetInstance call: 5 is gone and the initial 0 is back.
    EXPECT_EQ(CountedManager::GetInstance().value, 0) << "a test starts with a fresh manager";
    EXPECT_EQ(CountedManager::constructed, 2);
}

// Uses the default policies: the newest component stores itself, and an older live one is left in
// the scene.
class ProbeCtr : public ComponentSingleton<ProbeCtr> {
public:
    void OnCreated() override { createdSteps++; }
    int createdSteps = 0;
};

// Derives from the base of another type: must not register itself as that type.
class StrayCtr : public ComponentSingleton<ProbeCtr> {};

// The newest stores itself and is found lazily (ball evasion); the first wins and is found lazily (bricks breaker);
// the first wins and is only stored.
class NewestManager
    : public ComponentSingleton<NewestManager, SingletonCreation::StoreSelf, SingletonLookup::FindLazily> {
public:
    void OnCreated() override { ++createdSteps; }
    int createdSteps = 0;
};

class FirstManager
    : public ComponentSingleton<FirstManager, SingletonCreation::FirstWins, SingletonLookup::FindLazily> {
public:
    // Runs for the component that wins Instance; a newcomer that loses keeps createdSteps at 0.
    void OnCreated() override { ++createdSteps; }
    void Start() override { ++starts; }
    int createdSteps = 0;
    int starts = 0;
};

class FirstStored : public ComponentSingleton<FirstStored, SingletonCreation::FirstWins> {};
// A newcomer destroys the object of the live holder before taking Instance. A holder that already
// went with its scene is simply replaced.
class NewestReplaces : public ComponentSingleton<NewestReplaces, SingletonCreation::ReplaceLive> {};

class ComponentSingletonTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The builders run at load time, not here. Those that set _early and _late do so anew on
        // each load, so after a second load the handles name the new objects.
        Engine::SceneRegistry::Register("SingletonSceneA", "Scenes/Tests/SingletonSceneA.scene", [](Engine::Scene&) {
            Engine::GameObject::Create("Ctr")->AddComponent<ProbeCtr>();
        });
        Engine::SceneRegistry::Register("SingletonSceneEmpty", "Scenes/Tests/SingletonSceneEmpty.scene", {});
        // The builder captures the fixture, so this scene may be loaded only while the test that
        // registered it is running.
        Engine::SceneRegistry::Register("TwoManagers", "Scenes/Tests/TwoManagers.scene", [this](Engine::Scene&) {
            _early = Make("Early");
            _late = Make("Late");
        });
        Engine::SceneRegistry::Register("TwoFirstStored", "Scenes/Tests/TwoFirstStored.scene", [this](Engine::Scene&) {
            _early = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("Early"));
            _early->AddComponent<FirstStored>();
            _late = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("Late"));
            _late->AddComponent<FirstStored>();
        });
        Engine::SceneRegistry::Register("TwoReplacing", "Scenes/Tests/TwoReplacing.scene", [this](Engine::Scene&) {
            _early = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("Early"));
            // The child lets the test see that the whole tree goes with the replaced object.
            Engine::GameObject::Create("Child", _early->GetTransform());
            _early->AddComponent<NewestReplaces>();
            _late = Engine::Handle<Engine::GameObject>(Engine::GameObject::Create("Late"));
            _late->AddComponent<NewestReplaces>();
        });
    }

    static Engine::GameObject* Make(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        // NewestManager goes on first: on the late object it has already stored itself by the time
        // FirstManager loses and marks the object for destruction.
        go->AddComponent<NewestManager>();
        go->AddComponent<FirstManager>();
        return go;
    }

    // Handles rather than plain pointers, because the tests ask whether an object is alive after
    // it may have been destroyed.
    Engine::Handle<Engine::GameObject> _early, _late;
};

TEST_F(ComponentSingletonTest, InstanceOutlivesItsSceneAsADeadHandleUntilReplaced) {
    EXPECT_FALSE(ProbeCtr::Instance.IsSet());
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneA"));
    ProbeCtr* first = Engine::GameObject::Find("Ctr")->GetComponent<ProbeCtr>();
    ASSERT_TRUE(ProbeCtr::Instance.Alive());
    EXPECT_EQ(ProbeCtr::Instance.Get(), first);
    EXPECT_EQ(first->createdSteps, 1);
    const auto old = ProbeCtr::Instance;

    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneEmpty"));
    // IsSet tells that something was stored, Alive that it still exists; after its scene has gone
    // the handle is set but dead.
    EXPECT_TRUE(ProbeCtr::Instance.IsSet());
    EXPECT_FALSE(ProbeCtr::Instance.Alive());

    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneA"));
    ASSERT_TRUE(ProbeCtr::Instance.Alive());
    // Comparing handles is stronger than comparing addresses, since a new object may be placed
    // where the old one was.
    EXPECT_NE(ProbeCtr::Instance, old);
    EXPECT_EQ(ProbeCtr::Instance.Get(), Engine::GameObject::Find("Ctr")->GetComponent<ProbeCtr>());
}

TEST_F(ComponentSingletonTest, AComponentOfAnotherTypeRegistersNothing) {
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneA"));
    ASSERT_TRUE(ProbeCtr::Instance.Alive());
    Engine::GameObject::Create("Stray")->AddComponent<StrayCtr>();
    // The first probe is still in the scene, yet Instance ends up empty: creating the stray clears
    // the handle instead of leaving the probe in it.
    EXPECT_FALSE(ProbeCtr::Instance.IsSet());
}

TEST_F(ComponentSingletonTest, StoreAsInstanceTakesInstanceBack) {
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneA"));
    ProbeCtr* first = ProbeCtr::Instance.Get();
    ASSERT_NE(first, nullptr);
    ProbeCtr* second = Engine::GameObject::Create("Second")->AddComponent<ProbeCtr>();
    ASSERT_EQ(ProbeCtr::Instance.Get(), second) << "the newest stores itself";
    first->StoreAsInstance();
    EXPECT_EQ(ProbeCtr::Instance.Get(), first);
    EXPECT_EQ(first->createdSteps, 1) << "taking Instance back is no second creation";
}

TEST_F(ComponentSingletonTest, TheCreationPolicyDecidesWhichOfTwoManagersIsInstance) {
    ASSERT_TRUE(Rt().LoadSceneNow("TwoManagers"));
    Engine::GameObject* early = _early.Get();
    // No frame has passed since the load, so the late object is only marked and its components can
    // still be read. After the Step below this pointer must not be used.
    Engine::GameObject* late = _late.Get();
    ASSERT_TRUE(early && late);
    EXPECT_TRUE(late->IsDestroyPending());

    ASSERT_NE(FirstManager::Instance.Get(), nullptr);
    EXPECT_EQ(FirstManager::Instance->GetGameObject(), early);
    EXPECT_FALSE(late->ActiveSelf()) << "the newcomer hides its object at once";
    EXPECT_EQ(late->GetComponent<FirstManager>()->createdSteps, 0);

    // StoreSelf: each creation replaces the stored one; the late object's own creation ran before it went.
    EXPECT_EQ(NewestManager::Instance.Stored().Get(), late->GetComponent<NewestManager>());

    Step();
    EXPECT_FALSE(_late.Alive()) << "destroyed at the end of the frame";
    EXPECT_EQ(FirstManager::Instance->starts, 1);
    // The stored newest manager went with the late object: the lazy find falls back to the live one.
    EXPECT_EQ(NewestManager::Instance.Get(), early->GetComponent<NewestManager>());
    EXPECT_EQ(NewestManager::Instance.Stored().Get(), early->GetComponent<NewestManager>()) << "the find is stored";
}

TEST_F(ComponentSingletonTest, FirstWinsTreatsAnInstanceGoneWithItsSceneAsEmpty) {
    ASSERT_TRUE(Rt().LoadSceneNow("TwoFirstStored"));
    ASSERT_TRUE(FirstStored::Instance.Alive());
    EXPECT_EQ(FirstStored::Instance->GetGameObject(), _early.Get());
    EXPECT_TRUE(_late->IsDestroyPending());
    const Engine::Handle<FirstStored> old = FirstStored::Instance;

    // The new Early finds a dead handle and takes Instance, then the new Late loses to it just as
    // in the first load.
    ASSERT_TRUE(Rt().LoadSceneNow("TwoFirstStored"));
    ASSERT_TRUE(FirstStored::Instance.Alive()) << "the dead instance of the previous scene does not win";
    EXPECT_NE(FirstStored::Instance, old);
    EXPECT_EQ(FirstStored::Instance->GetGameObject(), _early.Get());
}

TEST_F(ComponentSingletonTest, ReplaceLiveDestroysTheOlderObjectAtOnceAndStoresTheNewcomer) {
    ASSERT_TRUE(Rt().LoadSceneNow("TwoReplacing"));
    // Checked without a Step: this policy destroys the loser during the load, whereas a loser
    // under FirstWins lasts until the end of the frame.
    EXPECT_FALSE(_early.Alive()) << "the older one's object went in the newcomer's creation step, children and all";
    EXPECT_EQ(Engine::GameObject::Find("Child"), nullptr);
    ASSERT_TRUE(NewestReplaces::Instance.Alive());
    EXPECT_EQ(NewestReplaces::Instance->GetGameObject(), _late.Get());

    const Engine::Handle<NewestReplaces> old = NewestReplaces::Instance;
    // The handle is dead when the new Early is created, so there is nothing to destroy; the new
    // Late then replaces that Early as before.
    ASSERT_TRUE(Rt().LoadSceneNow("TwoReplacing"));
    EXPECT_FALSE(old.Alive());
    EXPECT_EQ(NewestReplaces::Instance->GetGameObject(), _late.Get()) << "an instance gone with its scene is left be";
}

TEST_F(ComponentSingletonTest, FindingLazilyAfterTheStoredOneWentIsNullWithoutALiveOne) {
    ASSERT_TRUE(Rt().LoadSceneNow("TwoManagers"));
    // Lets the late object go, so that the next Get has to search and stores the early manager.
    Step();
    ASSERT_NE(NewestManager::Instance.Get(), nullptr);
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneEmpty"));
    EXPECT_TRUE(NewestManager::Instance.Stored().IsSet());
    // The handle is set but dead, and the search finds no live manager in the empty scene, so the
    // result is null and not a stale pointer.
    EXPECT_EQ(NewestManager::Instance.Get(), nullptr);
    EXPECT_FALSE(NewestManager::Instance);
}

}  // namespace
