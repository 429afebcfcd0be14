#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Scripts/Tools/ComponentSingleton.h"
#include "Scripts/Tools/SceneSingleton.h"
#include "Scripts/Tools/Singleton.h"
#include "Tests/Support/EngineTest.h"

namespace {

struct CountedManager : Singleton<CountedManager> {
    static inline int constructed = 0;
    CountedManager() { ++constructed; }
    int value = 0;
};

TEST(SingletonTest, OneObjectForTheProcessUntilTheStaticReset) {
    Engine::StaticReset::RunAll();
    CountedManager::constructed = 0;
    CountedManager& first = CountedManager::GetInstance();
    first.value = 5;
    CountedManager& second = Singleton<CountedManager>::GetInstance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(CountedManager::constructed, 1);

    Engine::StaticReset::RunAll();
    EXPECT_EQ(CountedManager::GetInstance().value, 0) << "a test starts with a fresh manager";
    EXPECT_EQ(CountedManager::constructed, 2);
}

class ProbeCtr : public ComponentSingleton<ProbeCtr> {
public:
    void OnComponentCreated() override {
        ComponentSingleton<ProbeCtr>::OnComponentCreated();
        createdSteps++;
    }
    int createdSteps = 0;
};

// Derives from the base of another type: must not register itself as that type.
class StrayCtr : public ComponentSingleton<ProbeCtr> {};

class ComponentSingletonTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneRegistry::Register("SingletonSceneA", "Scenes/Tests/SingletonSceneA.scene", [](Engine::Scene&) {
            Engine::GameObject::Create("Ctr")->AddComponent<ProbeCtr>();
        });
        Engine::SceneRegistry::Register("SingletonSceneEmpty", "Scenes/Tests/SingletonSceneEmpty.scene", {});
    }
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
    EXPECT_TRUE(ProbeCtr::Instance.IsSet());
    EXPECT_FALSE(ProbeCtr::Instance.Alive());

    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneA"));
    ASSERT_TRUE(ProbeCtr::Instance.Alive());
    EXPECT_NE(ProbeCtr::Instance, old);
    EXPECT_EQ(ProbeCtr::Instance.Get(), Engine::GameObject::Find("Ctr")->GetComponent<ProbeCtr>());
}

TEST_F(ComponentSingletonTest, AComponentOfAnotherTypeRegistersNothing) {
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneA"));
    ASSERT_TRUE(ProbeCtr::Instance.Alive());
    Engine::GameObject::Create("Stray")->AddComponent<StrayCtr>();
    EXPECT_FALSE(ProbeCtr::Instance.IsSet());
}

class Found : public Engine::Component {};

TEST_F(ComponentSingletonTest, SceneSingletonFindsTheComponentAgainAfterItWent) {
    using Finder = SceneSingleton<Found>;
    EXPECT_EQ(Finder::GetInstance(), nullptr);
    Engine::SceneRegistry::Register("SingletonSceneFound", "Scenes/Tests/SingletonSceneFound.scene",
                                    [](Engine::Scene&) { Engine::GameObject::Create("F")->AddComponent<Found>(); });
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneFound"));
    Found* first = Finder::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Finder::GetInstance(), first);
    ASSERT_TRUE(Rt().LoadSceneNow("SingletonSceneFound"));
    Found* second = Finder::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, Engine::GameObject::Find("F")->GetComponent<Found>());
}

}  // namespace
