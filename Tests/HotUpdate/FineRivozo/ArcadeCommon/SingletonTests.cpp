#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeLazySingleton.h"
#include "Tests/Support/EngineTest.h"

namespace {

// Lazy find whose creation step stores the newest manager (ball evasion), and one whose creation step keeps the
// first (bricks breaker).
class NewestManager : public ArcadeLazySingleton<NewestManager> {
public:
    void OnCreated() override { ++createdSteps; }
    int createdSteps = 0;
};

class FirstManager : public ArcadeLazySingleton<FirstManager, ArcadeCreation::FirstWins> {
public:
    void OnCreated() override { ++createdSteps; }
    void Start() override { ++starts; }
    int createdSteps = 0;
    int starts = 0;
};

class ArcadeLazySingletonTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneRegistry::Register("TwoManagers", "Scenes/Tests/TwoManagers.scene", [this](Engine::Scene&) {
            _early = Make("Early");
            _late = Make("Late");
        });
    }

    static Engine::GameObject* Make(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<NewestManager>();
        go->AddComponent<FirstManager>();
        return go;
    }

    Engine::Handle<Engine::GameObject> _early, _late;
};

TEST_F(ArcadeLazySingletonTest, TheCreationRuleDecidesWhichOfTwoManagersIsInstance) {
    ASSERT_TRUE(Rt().LoadSceneNow("TwoManagers"));
    Engine::GameObject* early = _early.Get();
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
}

}  // namespace
