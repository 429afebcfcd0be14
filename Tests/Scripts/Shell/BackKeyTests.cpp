/*
 * Checks what the back key does to the stack of open panels and to the shell's quit box. Each
 * table row lists operations on two panels, which are applied in order, then a number of key
 * presses and the state expected after them. A frame runs between the operations and the presses
 * so that destroyed panels are really gone. A separate test takes the shell's own no-network box
 * through the same stack.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Tests/Scripts/Shell/ShellFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lumora::Testing::ShellTest;

constexpr const char* kQuitBox = "Shell/System/AndroidQuit";

enum class Op { OpenA, OpenB, Clear, DestroyA, DestroyB, WebPageOpen };

// One table row: the operations, the number of presses, and what must be visible and still stacked
// afterwards.
struct BackCase {
    const char* name;
    std::vector<Op> before;
    int presses;
    bool aShown;
    bool bShown;
    bool quitShown;
    size_t stackAfter;
};

class BackKeyTest : public ShellTest, public ::testing::WithParamInterface<BackCase> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartShell();
        // Two panels of a screen, hidden until opened.
        a = Engine::GameObject::Create("PanelA");
        b = Engine::GameObject::Create("PanelB");
        a->SetActive(false);
        b->SetActive(false);
    }
    void Apply(Op op) {
        SetActiveRequest& stack = *SetActiveRequest::Instance;
        switch (op) {
            case Op::OpenA:
                stack.OpenObject(a.Get());
                break;
            case Op::OpenB:
                stack.OpenObject(b.Get());
                break;
            case Op::Clear:
                stack.ClearObject();
                break;
            case Op::DestroyA:
                // The panel is destroyed without being taken off the stack, so the stack is left
                // with an entry whose object is dead.
                Engine::Destroy(a.Get());
                break;
            case Op::DestroyB:
                Engine::Destroy(b.Get());
                break;
            case Op::WebPageOpen:
                // Only the flag is set; no page is opened. The key has to be ignored because of
                // the flag alone.
                GameStatic::IsSetActiveRequest = true;
                break;
        }
    }
    // A destroyed panel counts as not shown. The check for life comes first because the object
    // cannot be asked once it is gone.
    bool IsShown(const Engine::Handle<Engine::GameObject>& h) const { return h.Alive() && h->ActiveSelf(); }

    Engine::Handle<Engine::GameObject> a;
    Engine::Handle<Engine::GameObject> b;
};

TEST_P(BackKeyTest, EachPressActsOnTheLastLivePanelOrTogglesTheQuitBox) {
    const BackCase& c = GetParam();
    for (Op op : c.before) Apply(op);
    // Lets a pending Destroy() finish, so the first press already meets the dead entry.
    Step();
    for (int i = 0; i < c.presses; ++i) Back();
    EXPECT_EQ(IsShown(a), c.aShown);
    EXPECT_EQ(IsShown(b), c.bShown);
    EXPECT_EQ(Shown(kQuitBox), c.quitShown);
    EXPECT_EQ(SetActiveRequest::Instance->Count(), c.stackAfter);
}

using O = Op;
// Opening A, B and A again leaves the order A, B, so one press closes B and A stays, with a count
// of 1. With B destroyed, one press passes over the dead entry and closes A, and the count is 0.
// Each row's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKeyTest,
    ::testing::Values(BackCase{"EmptyStackOpensTheQuitBox", {}, 1, false, false, true, 0},
                      BackCase{"SecondPressClosesIt", {}, 2, false, false, false, 0},
                      BackCase{"ClosesThePanelOpenedLast", {O::OpenA, O::OpenB}, 1, true, false, false, 1},
                      BackCase{"OnePanelPerPress", {O::OpenA, O::OpenB}, 2, false, false, false, 0},
                      BackCase{"QuitBoxOnlyOnceTheStackIsEmpty", {O::OpenA, O::OpenB}, 3, false, false, true, 0},
                      BackCase{"APanelOpenedTwiceIsClosedByOnePress", {O::OpenA, O::OpenA}, 1, false, false, false, 0},
                      BackCase{"AfterItTheQuitBox", {O::OpenA, O::OpenA}, 2, false, false, true, 0},
                      BackCase{"ReopeningKeepsTheFirstPlace", {O::OpenA, O::OpenB, O::OpenA}, 1, true, false, false, 1},
                      BackCase{"AfterClearObjectAShownPanelIsLeftAlone", {O::OpenA, O::Clear}, 1, true, false, true, 0},
                      BackCase{"IgnoredWhileAWebPageIsOpen", {O::OpenA, O::WebPageOpen}, 2, true, false, false, 1},
                      BackCase{
                          "ADestroyedPanelIsSkipped", {O::OpenA, O::OpenB, O::DestroyB}, 1, false, false, false, 0},
                      BackCase{"NoLivePanelLeftTogglesTheQuitBox", {O::OpenA, O::DestroyA}, 1, false, false, true, 0}),
    [](const ::testing::TestParamInfo<BackCase>& tested) { return std::string(tested.param.name); });

TEST_F(ShellTest, TheNoNetworkBoxClosesByBackKeyOrItsButtonAndNotAfterClearObject) {
    StartShell();
    HotUpdateCtr::Instance->OpenNotReachable();
    EXPECT_TRUE(Shown("Shell/WarmTip/NotReachable"));
    Back();
    EXPECT_FALSE(Shown("Shell/WarmTip/NotReachable"));
    // The press was used up by the no-network box, so it must not open the quit box as well.
    EXPECT_FALSE(Shown(kQuitBox));

    HotUpdateCtr::Instance->OpenNotReachable();
    RunFor(5.0);  // past the splash, so the box takes taps
    EXPECT_TRUE(Ui().Click("Shell/WarmTip/NotReachable/Body/BtnConfirm"));
    EXPECT_FALSE(Shown("Shell/WarmTip/NotReachable"));
    EXPECT_EQ(SetActiveRequest::Instance->Count(), 0u);

    HotUpdateCtr::Instance->OpenNotReachable();
    // Clearing empties the stack but hides nothing. The next press finds no panel to close, so the
    // box stays up and the quit box opens beside it.
    SetActiveRequest::Instance->ClearObject();
    Back();
    EXPECT_TRUE(Shown("Shell/WarmTip/NotReachable"));
    EXPECT_TRUE(Shown(kQuitBox));
}

}  // namespace
