/*
 * Checks a screen controller built on ScreenCtr, with a minimal controller and view, and the
 * static panel helpers of ScreenCtrBase. One test puts a SetActiveRequest on a shell object that
 * outlives scenes, so that opened panels are counted on its stack. The other has no shell, and
 * panels must open all the same.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class DemoView : public Engine::Component {};

class DemoCtr : public ScreenCtr<DemoCtr, DemoView> {
public:
    // Counts the start calls, so a hook that ran twice would show.
    int Started = 0;

protected:
    std::string ScreenName() const override { return "Demo"; }
    void OnScreenStart() override { ++Started; }
};

class ScreenCtrTest : public Lumora::Testing::EngineTest {};

TEST_F(ScreenCtrTest, FindsItsViewAndEmptiesThePanelStackWhenTheSceneCloses) {
    Engine::GameObject* shell = Engine::GameObject::Create("Shell");
    auto* stack = shell->AddComponent<SetActiveRequest>();
    Engine::DontDestroyOnLoad(shell);

    Engine::GameObject* root = Engine::GameObject::Create("DemoScreen");
    auto* ctr = root->AddComponent<DemoCtr>();
    Engine::GameObject* viewObject = Engine::GameObject::Create("Demo", root->GetTransform());
    auto* view = viewObject->AddComponent<DemoView>();
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", root->GetTransform());
    panel->SetActive(false);
    Step();
    EXPECT_EQ(ctr->View(), view);
    EXPECT_EQ(ctr->Started, 1);
    EXPECT_EQ(DemoCtr::Instance.Get(), ctr);

    ScreenCtrBase::OpenObject(panel);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(stack->Count(), 1u);
    ScreenCtrBase::CloseObject(panel);
    EXPECT_FALSE(panel->ActiveSelf());
    // Opened again so that the stack holds a panel when the screen goes. Otherwise the count of
    // zero at the end would prove nothing.
    ScreenCtrBase::OpenObject(panel);

    Engine::Destroy(root);
    // Destroy() is carried out with the frame, so the stack is read only after this step.
    Step();
    EXPECT_EQ(stack->Count(), 0u);
}

TEST_F(ScreenCtrTest, WithoutAShellPanelsStillOpenAndTheTeacherLinkOpens) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    panel->SetActive(false);
    ScreenCtrBase::OpenObject(panel);
    EXPECT_TRUE(panel->ActiveSelf());
    ScreenCtrBase::ButTouchTeacher();
    ASSERT_FALSE(Device().OpenedUrls().empty());
    EXPECT_EQ(Device().OpenedUrls().back(), HttpsConfig::ServiceUrl);
}

}  // namespace
