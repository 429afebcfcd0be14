/*
 * Checks the Animator: how it changes state, plays clips, sends clip events and writes animated
 * values to components. A test puts a controller on an Animator, lets frames pass with Step or
 * RunFor, then reads the current state, the recorded events or the driven objects. A parameter
 * only causes a transition once a frame runs, while Play switches state at once, so tests step
 * after SetBool or SetTrigger but can read straight after Play. Unknown state and parameter names
 * are checked through the log.
 */
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Records the clip events that reach the Animator's object as strings, so a test can compare order
// and arguments in one vector comparison. It must sit on the same GameObject as the Animator under
// test.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> calls;
    // Optional reaction, run inside event delivery; left empty, the component only records.
    std::function<void(const std::string&)> onEvent;
    bool OnAnimationEvent(const std::string& name, const AnimationEventArgs& args) override {
        // Returning false means "not handled": the event is not recorded, and the Animator goes on
        // to log that it has no receiver.
        if (name == "Ignored") return false;
        // A string argument is appended after ":" and a non-zero int after "#": "Step" with "left"
        // gives "Step:left", "Dead" with 7 gives "Dead#7". An int of 0 leaves no mark.
        calls.push_back(name + (args.stringParameter.empty() ? "" : ":" + args.stringParameter) +
                        (args.intParameter ? "#" + std::to_string(args.intParameter) : ""));
        // Recorded before the callback runs, so an event whose handler switches state is still in
        // the list.
        if (onEvent) onEvent(name);
        return true;
    }
    // Matches by prefix: rfind with position 0 can only find the name at the start of an entry.
    // "Step" would therefore count both "Step:left" and "Step:right".
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c.rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }
};

class AnimatorTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With 0.05 s frames the times used below are whole numbers of frames: 0.45 s is nine and
        // 0.5 s is ten. Changing this moves the frame on which exit times and events are reached.
        Rt().SetDefaultFrameSeconds(0.05);
    }

    // Idle (looping 1 s) <-> Run (looping 1 s) on the bool "Running"; any state -> Jump (0.5 s) on the trigger
    // "Jump", back to Idle when Jump ends.
    std::shared_ptr<AnimatorController> Locomotion() {
        auto c = AnimatorController::Create("Locomotion");
        c->AddBool("Running").AddTrigger("Jump").AddFloat("Speed", 1.0f).AddInt("Lives", 3);
        c->AddState("Idle", AnimationClip::Create("idle", 1.0f, AnimationWrapMode::Loop));
        c->AddState("Run", AnimationClip::Create("run", 1.0f, AnimationWrapMode::Loop));
        c->AddState("Jump", AnimationClip::Create("jump", 0.5f));
        c->AddTransition("Idle", "Run", {.conditions = {{AnimatorConditionMode::If, "Running"}}});
        c->AddTransition("Run", "Idle", {.conditions = {{AnimatorConditionMode::IfNot, "Running"}}});
        // "Any state" would include Jump itself; canTransitionToSelf = false rules out a jump that
        // restarts itself.
        c->AddAnyStateTransition("Jump",
                                 {.conditions = {{AnimatorConditionMode::If, "Jump"}}, .canTransitionToSelf = false});
        // The exit time is a fraction of the clip, not seconds: 1.0 of the 0.5 s clip is reached
        // after 0.5 s. There is no condition, so time alone ends the jump.
        c->AddTransition("Jump", "Idle", {.hasExitTime = true, .exitTime = 1.0f});
        return c;
    }

    // Setting the controller already enters its first state: the first test reads Idle before any
    // frame has run. The object's name matters where a log message quotes it, as in "on 'Hero'".
    Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller, const std::string& name = "Hero") {
        auto* a = GameObject::Create(name)->AddComponent<Animator>();
        a->SetController(std::move(controller));
        return a;
    }
};

TEST_F(AnimatorTest, BoolTriggerAndExitTimeTransitions) {
    Animator* a = MakeAnimator(Locomotion());
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    // Leaves Idle at 0.2 of its loop, so the switch on the next frame shows that a condition does
    // not wait for the clip to end.
    RunFor(0.2);
    a->SetBool("Running", true);
    Step();
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Run"));
    a->SetBool("Running", false);
    Step();
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));

    a->SetTrigger("Jump");
    a->SetTrigger("Jump");  // set twice, still one jump
    Step();
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Jump"));
    EXPECT_FALSE(a->GetBool("Jump"));  // consumed by the transition
    // The frame that took the trigger left Jump at its start, so nine more frames reach 0.45 s,
    // one short of the exit time.
    RunFor(0.45);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Jump"));
    Step();  // 0.5 s: the exit time
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    // Long enough for a second jump to show up if setting the trigger twice had queued two.
    RunFor(1.0);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, NumericConditionsCompareWithTheirThreshold) {
    // One row per comparison; isInt picks the parameter's type, while threshold and value stay
    // floats for both. The row with 0.5 against 0.5 pins Greater as strict.
    struct Case {
        AnimatorConditionMode mode;
        bool isInt;
        float threshold, value;
        bool fires;
    };
    const Case cases[] = {
        {AnimatorConditionMode::Greater, false, 0.5f, 0.6f, true},
        {AnimatorConditionMode::Greater, false, 0.5f, 0.5f, false},
        {AnimatorConditionMode::Less, false, 0.5f, 0.4f, true},
        {AnimatorConditionMode::Equals, true, 2.0f, 2.0f, true},
        {AnimatorConditionMode::Equals, true, 2.0f, 3.0f, false},
        {AnimatorConditionMode::NotEqual, true, 2.0f, 3.0f, true},
        {AnimatorConditionMode::Less, true, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.isInt ? " int " : " float ") +
                     std::to_string(c.value));
        // A fresh controller and Animator for each row, so every case starts in A with the
        // parameter at 0.
        auto ctrl = AnimatorController::Create();
        if (c.isInt) {
            ctrl->AddInt("P", 0);
        } else {
            ctrl->AddFloat("P", 0.0f);
        }
        ctrl->AddState("A", nullptr);
        ctrl->AddState("B", nullptr);
        ctrl->AddTransition("A", "B", {.conditions = {{c.mode, "P", c.threshold}}});
        Animator* a = MakeAnimator(ctrl);
        if (c.isInt) {
            a->SetInteger("P", static_cast<int>(c.value));
        } else {
            a->SetFloat("P", c.value);
        }
        Step();
        // Compared with the expected flag in both directions: a row that must not fire has to stay
        // in A.
        EXPECT_EQ(a->GetCurrentStateInfo().IsName("B"), c.fires);
    }
}

TEST_F(AnimatorTest, PlayStartsAStateFromTheBeginningUnlessToldOtherwise) {
    Animator* a = MakeAnimator(Locomotion());
    // Without this the Run to Idle transition, which fires while "Running" is false, would leave
    // Run on the first frame.
    a->SetBool("Running", true);
    a->Play("Run");
    RunFor(0.5);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
    // Run is already current at 0.5; playing it again without a start time still rewinds it to 0.
    a->Play("Run");
    EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, 0.0f);
    // The last argument is a normalized start time: 0.5 of the 0.5 s clip is 0.25 s in.
    a->Play("Jump", -1, 0.5f);
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().length, 0.5f);
    // An unknown state is reported and ignored, so Jump stays current.
    a->Play("Fly");
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Jump"));
    EXPECT_TRUE(LogContains("state 'Fly' not found"));
    a->SetBool("Flying", true);
    EXPECT_TRUE(LogContains("parameter 'Flying' does not exist"));
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingAndOnEveryLoop) {
    auto clip = AnimationClip::Create("walk", 1.0f, AnimationWrapMode::Loop);
    clip->AddEvent({0.0f, "Step", "left"}).AddEvent({0.5f, "Step", "right"}).AddEvent({0.75f, "Ignored"});
    auto once = AnimationClip::Create("die", 0.4f);
    // Placed exactly on the clip's end, to show that the final instant still counts as crossed.
    once->AddEvent({0.4f, "Dead", "", 0.0f, 7});
    auto ctrl = AnimatorController::Create();
    ctrl->AddTrigger("Die");
    ctrl->AddState("Walk", clip);
    ctrl->AddState("Die", once);
    ctrl->AddAnyStateTransition("Die",
                                {.conditions = {{AnimatorConditionMode::If, "Die"}}, .canTransitionToSelf = false});
    Animator* a = MakeAnimator(ctrl);
    auto* log = a->GetGameObject()->AddComponent<EventLog>();

    Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Step:left"}));  // the state's start
    RunFor(2.45);                                                    // 2.5 s played
    EXPECT_EQ(log->Count("Step:left"), 3);
    EXPECT_EQ(log->Count("Step:right"), 3);
    Step(2.0);  // one long frame over two more loops: 3.0 and 4.0 (left), 3.5 and 4.5 (right)
    EXPECT_EQ(log->Count("Step:left"), 5);
    EXPECT_EQ(log->Count("Step:right"), 5);
    // Crossed at 0.75, 1.75, 2.75 and 3.75 s, and each unhandled crossing logs its own message;
    // the last two fall in the long frame.
    EXPECT_EQ(LogCount("'Ignored' of clip 'walk' on 'Hero' has no receiver"), 4u);

    log->calls.clear();
    a->SetTrigger("Die");
    Step();
    RunFor(2.0);  // the clip ends at 0.4 s and holds
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Dead#7"}));
}

TEST_F(AnimatorTest, AHandlerThatSwitchesStateDropsTheRestOfTheFramesEvents) {
    auto clip = AnimationClip::Create("combo", 1.0f);
    clip->AddEvent({0.1f, "Hit", "1"}).AddEvent({0.2f, "Hit", "2"}).AddEvent({0.3f, "Hit", "3"});
    auto ctrl = AnimatorController::Create();
    ctrl->AddState("Combo", clip);
    ctrl->AddState("Rest", nullptr);
    Animator* a = MakeAnimator(ctrl);
    auto* log = a->GetGameObject()->AddComponent<EventLog>();
    // Switches state from inside event delivery, while the same frame still has events waiting.
    log->onEvent = [a](const std::string&) { a->Play("Rest"); };
    // One 0.5 s frame crosses 0.1, 0.2 and 0.3 together; only the first may arrive, because Play
    // leaves Combo before the others are sent.
    Step(0.5);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit:1"}));
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Rest"));
}

TEST_F(AnimatorTest, TracksDrivePositionActiveColourSpriteAndFloats) {
    auto frame1 = Sprite::FromTexture(Texture2D::Solid(2, 2, Color::white, "f1"));
    auto frame2 = Sprite::FromTexture(Texture2D::Solid(2, 2, Color::white, "f2"));
    auto clip = AnimationClip::Create("show", 1.0f);
    // Paths start below the Animator's own object, so "Body/Glow" means Hero's child Body and its
    // child Glow. The same colour property reaches a SpriteRenderer on Body and an Image on Panel.
    clip->SetLocalPosition("Body", {{0.0f, {0, 0, 0}}, {1.0f, {0, 4, 0}}})
        .SetActive("Body/Glow", {{0.0f, false}, {0.5f, true}})
        .SetColor("Body", {{0.0f, Color::red}, {1.0f, Color::blue}})
        .SetCurve("Panel", AnimatedProperty::ColorA, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))
        .SetSprites("Body", {{0.0f, frame1}, {0.5f, frame2}})
        .SetFloatCurve("Panel", "CanvasGroup.Alpha",
                       AnimationCurve({{0.0f, 1.0f, KeyInterpolation::Constant}, {0.6f, 0.2f}}));
    auto ctrl = AnimatorController::Create();
    ctrl->AddState("Show", clip);

    auto* root = GameObject::Create("Hero");
    auto* body = GameObject::Create("Body", root->GetTransform());
    auto* renderer = body->AddComponent<SpriteRenderer>();
    auto* glow = GameObject::Create("Glow", body->GetTransform());
    auto* panel = GameObject::CreateWith<RectTransform>("Panel", root->GetTransform());
    auto* image = panel->AddComponent<Image>();
    image->SetColor(Color{0.2f, 0.3f, 0.4f, 1.0f});
    auto* group = panel->AddComponent<CanvasGroup>();
    root->AddComponent<Animator>()->SetController(ctrl);

    // A quarter through the clip: y is 0.25 * 4 = 1, red has fallen to 0.75 and blue has risen to
    // 0.25. The switches at 0.5 s are still ahead.
    RunFor(0.25);
    EXPECT_NEAR(body->GetTransform()->LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_NEAR(renderer->Color().r, 0.75f, 1e-4f);
    EXPECT_NEAR(renderer->Color().b, 0.25f, 1e-4f);
    EXPECT_EQ(renderer->Sprite(), frame1);
    EXPECT_NEAR(image->Color().a, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.3f);  // channels without a track keep their value
    EXPECT_EQ(group->Alpha(), 1.0f);          // a constant key holds until the next
    // Now at 0.75 s, past the 0.5 s switches and the 0.6 s alpha key.
    RunFor(0.5);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_EQ(renderer->Sprite(), frame2);
    EXPECT_NEAR(group->Alpha(), 0.2f, 1e-4f);
    RunFor(1.0);  // holds the last frame
    EXPECT_NEAR(body->GetTransform()->LocalPosition().y, 4.0f, 1e-4f);
    EXPECT_EQ(renderer->Color(), Color::blue);
}

TEST_F(AnimatorTest, DisablingStopsItAndReEnablingStartsOver) {
    Animator* a = MakeAnimator(Locomotion());
    a->SetBool("Running", true);
    RunFor(0.5);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Run"));
    a->SetEnabled(false);
    const float t = a->GetCurrentStateInfo().normalizedTime;
    RunFor(0.5);
    EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, t);
    // Enabling again resets parameters as well as state: "Running" is back to false, so Run is not
    // entered again.
    a->SetEnabled(true);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FALSE(a->GetBool("Running"));
}

TEST_F(AnimatorTest, StateSetWhileBuildingASceneSurvivesTheFirstEnable) {
    auto ctrl = Locomotion();
    // The builder captures the controller by value, so the lambda shares ownership of it. What it
    // sets before the first enable must be kept, unlike the reset on a later enable.
    SceneRegistry::Register("AnimScene", "Scenes/AnimScene", [ctrl](Scene&) {
        auto* a = GameObject::Create("Hero")->AddComponent<Animator>();  // enabled only after the build
        a->SetController(ctrl);
        a->SetBool("Running", true);
        a->Play("Run", -1, 0.5f);
    });
    ASSERT_TRUE(Rt().LoadSceneNow("AnimScene"));
    Animator* a = GameObject::Find("Hero")->GetComponent<Animator>();
    EXPECT_TRUE(a->GetBool("Running"));
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Run"));
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, NormalModeStandsStillAtTimeScaleZeroUnscaledKeepsGoing) {
    Animator* game = MakeAnimator(Locomotion(), "Game");
    Animator* ui = MakeAnimator(Locomotion(), "Ui");
    ui->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    ui->SetSpeed(2.0f);
    Time::SetTimeScale(0.0f);
    RunFor(0.2);
    EXPECT_EQ(game->GetCurrentStateInfo().normalizedTime, 0.0f);
    // 0.2 s of unscaled time at speed 2 is 0.4 of the 1 s clip.
    EXPECT_NEAR(ui->GetCurrentStateInfo().normalizedTime, 0.4f, 1e-5f);
}

}  // namespace
