#include "Engine/Core/Runtime.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what it saw and may add or remove a system from inside a phase, as a first sound adding the audio
// system does.
class Recorder : public Engine::EngineSystem {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void UIEvents() override {
        _log.push_back(_name + ":ui");
        if (OnUi) OnUi();
    }
    void Render() override { _log.push_back(_name + ":render"); }
    std::function<void()> OnUi;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

class SystemTest : public Lumora::Testing::EngineTest {};

TEST_F(SystemTest, SystemsAddedOrRemovedDuringAPhaseAreSafe) {
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    Rt().AddSystem(&a);
    Rt().AddSystem(&b);
    // a adds c (visited in the same walk) and removes b (not visited any more), once.
    a.OnUi = [&] {
        Rt().AddSystem(&c);
        Rt().RemoveSystem(&b);
        a.OnUi = nullptr;
    };
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:ui", "c:ui", "a:render", "c:render"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:ui", "c:ui", "a:render", "c:render"}));
    Rt().RemoveSystem(&a);
    Rt().RemoveSystem(&c);
}

// Every hook a system has, in the order of the frame.
class PhaseRecorder : public Engine::EngineSystem {
public:
    explicit PhaseRecorder(std::vector<std::string>& log) : _log(log) {}
    void FixedStep(double) override { _log.push_back("fixed"); }
    void UIEvents() override { _log.push_back("ui"); }
    void OnSceneLoaded(Engine::Scene&) override { _log.push_back("loaded"); }
    void PostUpdate() override { _log.push_back("post-update"); }
    void Render() override { _log.push_back("render"); }

private:
    std::vector<std::string>& _log;
};

class LateRecorder : public Engine::Component {
public:
    std::vector<std::string>* Log = nullptr;
    void LateUpdate() override { Log->push_back("late"); }
};

TEST_F(SystemTest, PostUpdateComesAfterTheFramesLateUpdateAndSceneLoadAndBeforeRendering) {
    std::vector<std::string> log;
    PhaseRecorder phases(log);
    Engine::SceneRegistry::Register("Next", "Tests/Next.scene", [](Engine::Scene&) {});
    auto* late = Engine::GameObject::Create("Late")->AddComponent<LateRecorder>();
    late->Log = &log;
    Engine::DontDestroyOnLoad(late->GetGameObject());
    Rt().AddSystem(&phases);
    Step();
    log.clear();
    Rt().LoadScene("Next");
    Step(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "ui", "late", "loaded", "post-update", "render"}));
    Rt().RemoveSystem(&phases);
}

// A system the runtime owns; it counts the frames it saw and says when it ends.
class Counter : public Engine::EngineSystem {
public:
    explicit Counter(std::vector<std::string>& log) : _log(log) {}
    ~Counter() override { _log.push_back("counter ended"); }
    void UIEvents() override {
        ++Frames;
        if (EndInFrame == Frames) Engine::Runtime::Current()->RemoveSystem<Counter>();
    }
    void Render() override { _log.push_back("counter render"); }
    int Frames = 0;
    int EndInFrame = 0;

private:
    std::vector<std::string>& _log;
};

// Reaches its system on the way out, as an audio source or a collider does when its object goes.
class SystemUser : public Engine::Component {
public:
    std::vector<std::string>* Log = nullptr;
    void OnDestroy() override {
        Engine::Runtime* rt = Engine::Runtime::Current();
        Log->push_back(rt && rt->System<Counter>() ? "user gone, counter there" : "user gone, no counter");
    }
};

TEST_F(SystemTest, TheRuntimeOwnsOneSystemOfEachTypeUntilItIsRemoved) {
    std::vector<std::string> log;
    EXPECT_EQ(Rt().System<Counter>(), nullptr);
    Counter& counter = Rt().AddSystem<Counter>(log);
    EXPECT_EQ(&Rt().AddSystem<Counter>(log), &counter);
    EXPECT_EQ(Rt().System<Counter>(), &counter);
    Step();
    Step();
    EXPECT_EQ(counter.Frames, 2);

    // Ending itself inside a phase: the rest of the frame no longer reaches it, and it goes after the walk.
    counter.EndInFrame = 3;
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"counter ended"}));
    EXPECT_EQ(Rt().System<Counter>(), nullptr);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"counter ended"}));
}

TEST_F(SystemTest, ARuntimesSystemsEndAfterItsObjects) {
    std::vector<std::string> log;
    {
        Engine::Runtime runtime;  // current until it ends
        runtime.AddSystem<Counter>(log);
        auto* user = Engine::GameObject::Create("User")->AddComponent<SystemUser>();
        user->Log = &log;
        Engine::DontDestroyOnLoad(user->GetGameObject());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"user gone, counter there", "counter ended"}));
}

}  // namespace
