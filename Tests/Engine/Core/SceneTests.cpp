/*
 * Checks scene changes through the runtime: immediate, queued and asynchronous loads, what
 * survives them, how scenes and objects are found, and which asset source a new scene gets.
 * LoadSceneNow gives its result at once, while the other requests show only after frames have been
 * stepped. Objects that a load may destroy are watched through Handle, because a raw pointer to
 * them would dangle.
 */
#include "Engine/Core/Runtime.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Counts runs of the First and Second builders. It sits at namespace scope so that lambdas without
// captures can reach it.
int g_builds = 0;

// Registers two scenes that each build one root object, and a third whose builder fails.
class SceneTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter outlives each test, so it has to start again from zero.
        g_builds = 0;
        SceneRegistry::Register("First", "Assets/Scenes/First.scene", [](Scene&) {
            ++g_builds;
            GameObject::Create("FirstRoot");
        });
        SceneRegistry::Register("Second", "Assets/Scenes/Sub/Second.scene", [](Scene&) {
            ++g_builds;
            GameObject::Create("SecondRoot");
        });
        // Creates an object before throwing, so a test can tell whether the half-built content was
        // removed.
        SceneRegistry::Register("Broken", "Assets/Scenes/Broken.scene", [](Scene&) {
            GameObject::Create("Half");
            throw std::runtime_error("missing picture");
        });
    }
};

// Requests a scene change from its own Update, so the load is asked for in mid-frame by an object
// that the load will replace.
struct Asker : Component {
    std::string target;
    bool asked = false;
    int updatesAfterAsk = 0;
    void Update() override {
        if (asked) {
            ++updatesAfterAsk;
            return;
        }
        SceneManager::LoadScene(target);
        asked = true;
    }
};

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAtItsEndAndReplacesObjects) {
    ASSERT_TRUE(Rt().LoadSceneNow("First"));
    Handle<GameObject> first(GameObject::Find("FirstRoot"));
    auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    asker->target = "Second";
    Handle<Asker> hAsker(asker);
    // One frame covers both the request made in Update and the load at the frame's end.
    Step();
    EXPECT_EQ(Rt().ActiveSceneName(), "Second");
    EXPECT_FALSE(first.Alive());
    EXPECT_FALSE(hAsker.Alive());
    EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);
    EXPECT_EQ(g_builds, 2);
}

TEST_F(SceneTest, PersistentObjectsSurviveAndReloadRebuildsTheActiveScene) {
    ASSERT_TRUE(Rt().LoadSceneNow("First"));
    auto* shell = GameObject::Create("Shell");
    // Moves the object to the persistent scene, which is why the reload below leaves it alive.
    DontDestroyOnLoad(shell);
    Handle<GameObject> hShell(shell);
    Handle<GameObject> oldRoot(GameObject::Find("FirstRoot"));
    Rt().ReloadActiveScene();
    Step();
    EXPECT_TRUE(hShell.Alive());
    EXPECT_FALSE(oldRoot.Alive());
    EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
    // One build from the first load and one from the reload.
    EXPECT_EQ(g_builds, 2);
    EXPECT_EQ(hShell->GetScene(), Rt().PersistentScene());
}

TEST_F(SceneTest, LaterSingleLoadInTheSameFrameWins) {
    Rt().LoadScene("First");
    Rt().LoadScene("Second");
    Step();
    EXPECT_EQ(Rt().ActiveSceneName(), "Second");
    // A single build shows that the overridden request never ran its builder.
    EXPECT_EQ(g_builds, 1);
}

TEST_F(SceneTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = Rt().LoadSceneAsync("Second");
    // Must be set before any frame runs, or the load could activate during the frames below.
    op->SetAllowSceneActivation(false);
    RunFrames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // The builder has not run yet: progress stops at 0.9 and the objects are made only on
    // activation.
    EXPECT_EQ(g_builds, 0);
    bool completed = false;
    op->Completed.Add([&](AsyncOperation&) { completed = true; });
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(Rt().ActiveSceneName(), "Second");
}

TEST_F(SceneTest, LookupByNamePathAndFileStemAndUnknownNameIsRefused) {
    EXPECT_EQ(SceneRegistry::Find("Second")->path, "Assets/Scenes/Sub/Second.scene");
    EXPECT_EQ(SceneRegistry::Find("Assets/Scenes/Sub/Second.scene")->name, "Second");
    EXPECT_EQ(SceneRegistry::Find("nope"), nullptr);
    // An unknown name is reported by a false result and a log line, not by an exception.
    EXPECT_FALSE(Rt().LoadSceneNow("nope"));
    EXPECT_TRUE(LogContains("scene 'nope' cannot be loaded"));
}

TEST_F(SceneTest, BuilderFailureIsLoggedAndLeavesNoHalfScene) {
    EXPECT_FALSE(Rt().LoadSceneNow("Broken"));
    EXPECT_TRUE(LogContains("missing picture"));
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    // A failed build must still leave an active scene, since new objects need one to live in.
    ASSERT_NE(Rt().ActiveScene(), nullptr);
    // Objects can still be made afterwards.
    EXPECT_NE(GameObject::Create("After"), nullptr);
}

TEST_F(SceneTest, FindByNameAndPathSkipsInactiveObjects) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", canvas->GetTransform());
    auto* button = GameObject::Create("Button", panel->GetTransform());
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    // A leading slash is accepted, and a bare name, as in the next check, matches at any depth.
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Button"), button);
    // Only the panel is switched off, yet the button below it can no longer be found, because an
    // inactive parent makes its children inactive too.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr);
    // A transform finds inactive children by path.
    EXPECT_EQ(canvas->GetTransform()->Find("Panel/Button"), button->GetTransform());
}

}  // namespace

namespace {

// An asset source that holds nothing. The test compares only its address, to see which source a
// scene was given.
struct OneAsset : IAssetSource {
    bool Has(std::string_view) const override { return false; }
    std::shared_ptr<const std::vector<uint8_t>> Read(std::string_view) const override { return nullptr; }
};

TEST_F(SceneTest, AReloadByItsOwnNameKeepsThePackageAndOtherScenesTakeOnlyWhatTheyAreGiven) {
    const auto package = std::make_shared<OneAsset>();
    struct Case {
        const char* Load;
        bool Async;
        bool KeepsPackage;
    };
    // First is loaded again by its own name, plainly and asynchronously, and keeps the package;
    // Second, loaded without a source, does not get it.
    for (const Case c : {Case{"First", false, true}, Case{"First", true, true}, Case{"Second", false, false}}) {
        SCOPED_TRACE(std::string(c.Load) + (c.Async ? " async" : ""));
        // Every round starts again from First with the package, so no case depends on the one
        // before.
        ASSERT_TRUE(Rt().LoadSceneNow("First", LoadSceneMode::Single, package));
        if (c.Async) {
            SceneManager::LoadSceneAsync(c.Load);
        } else {
            SceneManager::LoadScene(c.Load);
        }
        RunFrames(2);
        ASSERT_EQ(Rt().ActiveSceneName(), c.Load);
        EXPECT_EQ(Rt().ActiveScene()->Assets() == package.get(), c.KeepsPackage);
    }
    // A source set for the next load wins over the active scene's.
    ASSERT_TRUE(Rt().LoadSceneNow("First", LoadSceneMode::Single, package));
    const auto other = std::make_shared<OneAsset>();
    // First is reloading itself here and would otherwise keep the package, so finding the other
    // source proves which one takes priority.
    Rt().SetNextSceneAssets(other);
    SceneManager::LoadScene("First");
    Step();
    EXPECT_EQ(Rt().ActiveScene()->Assets(), other.get());
}

}  // namespace
