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

}  // namespace
