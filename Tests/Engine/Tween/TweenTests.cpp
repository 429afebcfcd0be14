/*
 * Exercises the tween engine through time: single tweens, sequences, delays, loops, callbacks,
 * pausing, killing and the loss of a target. A test starts tweens on a transform or on a probe,
 * runs frames of fixed length, and compares the value, the number of writes and the log of
 * callbacks with what that moment should give. Tweens are advanced by a host object that lives in
 * the persistent scene, so frames must run before a new tween moves anything, and several tests
 * depend on whether something happens before or after the host's turn in a frame.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Easing.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// A value behind a getter/setter that counts the setter calls, so tests can see a tween that should be dead
// still writing.
struct Probe {
    float value = 0.0f;
    int writes = 0;
    // The getter and setter capture this, so the probe must stay where it is for as long as the
    // tween can run.
    TweenHandle To(float end, float duration) {
        return Tween::To<float>([this] { return value; },
                                [this](const float& v) {
                                    value = v;
                                    ++writes;
                                },
                                end, duration);
    }
};

class TweenTest : public Lumora::Testing::EngineTest {
protected:
    // 50 ms frames: every time below is a whole number of frames.
    void SetUp() override {
        EngineTest::SetUp();
        Rt().SetDefaultFrameSeconds(0.05);
    }
    Transform* MakeTransform(const std::string& name = "Box") { return GameObject::Create(name)->GetTransform(); }
    std::vector<std::string> Log;
    // Makes a callback that appends its label to Log, so a test can check both which callbacks ran
    // and in what order.
    auto Note(std::string what) {
        return [this, what] { Log.push_back(what); };
    }
};

TEST_F(TweenTest, RealTweenFollowsItsEasingAndLandsExactlyOnTheEnd) {
    // OutBack and InElastic leave the 0 to 1 range on the way, so clamped progress would show.
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutBack, Ease::InElastic};
    for (Ease ease : eases) {
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        Transform* t = MakeTransform();
        t->SetPosition({3, 0, 0});
        TweenHandle h = DOMoveX(t, 13.0f, 1.0f).SetEase(ease);
        EXPECT_EQ(t->Position().x, 3.0f);  // nothing moves before the first frame
        int frames = 0;
        for (int at : {4, 10, 16}) {  // 0.2, 0.5 and 0.8 s
            // The listed frames count from the start, so only the difference to the last stop is
            // run.
            RunFrames(at - frames);
            frames = at;
            // For OutQuad at frame 10, progress 0.5 eases to 0.75, which puts x at 3 + 7.5 = 10.5.
            EXPECT_NEAR(t->Position().x, 3.0f + 10.0f * Easing::Evaluate(ease, at * 0.05f), 1e-4f) << "frame " << at;
        }
        RunFrames(4);
        // Frame 20 is the full second. The end is compared exactly, since the last write must be
        // the end value itself and not a rounded step.
        EXPECT_EQ(t->Position().x, 13.0f);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChangedForNewTweens) {
    Probe a, b;
    a.To(1.0f, 1.0f);
    // The ease is fixed when a tween is made, so a keeps OutQuad (1 - 0.5 * 0.5 = 0.75 halfway)
    // and b gets Linear.
    Tween::SetDefaultEase(Ease::Linear);
    b.To(1.0f, 1.0f);
    RunFor(0.5);
    EXPECT_NEAR(a.value, 0.75f, 1e-5f);
    EXPECT_NEAR(b.value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsBeforeStartAndStartValueIsReadThen) {
    Probe p;
    TweenHandle h = p.To(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
    RunFor(0.4);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(p.writes, 0);
    p.value = 5.0f;  // moved by someone else before the tween starts
    RunFor(0.2);
    EXPECT_EQ(Log, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(h.Elapsed(), 0.1f, 1e-5f);
    // 0.6 s have passed, 0.1 s of them after the delay: 5 + 0.1 * (10 - 5) = 5.5. A start value
    // read at creation would give 1.
    EXPECT_NEAR(p.value, 5.5f, 1e-4f);
}

TEST_F(TweenTest, LoopTypesRepeatReverseOrContinue) {
    struct Case {
        LoopType type;
        float at125, at175, end;
    };
    // At 1.25 s the second round is a quarter done: Restart is at 2.5 again, Yoyo is on its way
    // back at 10 - 2.5, and Incremental goes on from 10 to 12.5.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 7.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 2.5f, 0.0f},
        {LoopType::Incremental, 12.5f, 17.5f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Probe p;
        int steps = 0;
        TweenHandle h = p.To(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        RunFor(1.25);
        EXPECT_NEAR(p.value, c.at125, 1e-4f);
        EXPECT_EQ(steps, 1);
        RunFor(0.5);
        EXPECT_NEAR(p.value, c.at175, 1e-4f);
        RunFor(0.5);
        EXPECT_EQ(p.value, c.end);
        // The last round counts as a step too, so two loops give two calls.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, SequencePlaysTweensIntervalsAndCallbacksInTimeOrder) {
    Transform* t = MakeTransform();
    Sequence s = Sequence::Create();
    // The move fills 0 to 1 s, the pause lasts until 1.5 s, and the joined pair runs from 1.5 to 2
    // s. InsertCallback takes an absolute time, so its call comes at 0.25 s although it is added
    // last.
    s.Append(DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("move.start")).OnComplete(Note("move.end")))
        .AppendCallback(Note("after move"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after pause"))
        .Append(DOMoveY(t, 4.0f, 0.5f).SetEase(Ease::Linear))
        .Join(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Note("quarter"))
        .OnStart(Note("seq.start"))
        .OnComplete(Note("seq.end"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    RunFor(0.5);
    EXPECT_NEAR(t->Position().x, 5.0f, 1e-4f);
    EXPECT_EQ(t->Position().y, 0.0f);  // the second move has not been reached
    EXPECT_EQ(Log, (std::vector<std::string>{"seq.start", "move.start", "quarter"}));
    RunFor(1.25);  // 1.75: halfway through the joined pair
    EXPECT_EQ(t->Position().x, 10.0f);
    EXPECT_NEAR(t->Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().x, 1.5f, 1e-4f);
    RunFor(0.25);
    // Where times are equal the order still holds: at 1 s the move's own completion comes before
    // the callback appended after it.
    EXPECT_EQ(Log, (std::vector<std::string>{"seq.start", "move.start", "quarter", "move.end", "after move",
                                             "after pause", "seq.end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, OneLongFrameFiresEverySequenceCallbackOnceAndInOrder) {
    Sequence s = Sequence::Create();
    s.AppendCallback(Note("a")).AppendInterval(0.3f).AppendCallback(Note("b")).AppendInterval(0.3f).AppendCallback(
        Note("c"));
    // The whole timeline is 0.6 s, so one step passes all three callbacks. The second step would
    // show one that fires again.
    Step(5.0);
    Step(5.0);
    EXPECT_EQ(Log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTest, PrependIntervalShiftsTheTimelineAndDelayedCallsWait) {
    Probe p;
    Sequence s = Sequence::Create();
    // The interval goes in front of what is already there, moving the tween from 0 to 0.25 s and
    // the end from 0.5 to 0.75 s.
    s.Append(p.To(1.0f, 0.5f).SetEase(Ease::Linear)).PrependInterval(0.25f);
    Tween::DelayedCall(0.5f, Note("later"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    RunFor(0.25);
    EXPECT_EQ(p.writes, 0);
    EXPECT_TRUE(Log.empty());
    RunFor(0.25);
    // At 0.5 s the tween has run 0.25 of its 0.5 s.
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    EXPECT_EQ(Log, (std::vector<std::string>{"later"}));
}

TEST_F(TweenTest, YoyoSequenceRunsBackAndFiresCallbacksEachWay) {
    Probe p;
    Sequence s = Sequence::Create();
    s.Append(p.To(10.0f, 1.0f).SetEase(Ease::Linear)).InsertCallback(0.5f, Note("mid")).SetLoops(2, LoopType::Yoyo);
    // 0.4 s into the way back the value is 10 - 4 = 6. The callback sits at 1.5 s on this leg, so
    // it has fired just once so far.
    RunFor(1.4);
    EXPECT_NEAR(p.value, 6.0f, 1e-4f);
    EXPECT_EQ(Log.size(), 1u);
    RunFor(0.6);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"mid", "mid"}));
}

TEST_F(TweenTest, RestartedSequenceLoopsRewindTheirTweens) {
    Probe a, b;
    Sequence s = Sequence::Create();
    s.Append(a.To(1.0f, 0.5f).SetEase(Ease::Linear)).Append(b.To(1.0f, 0.5f).SetEase(Ease::Linear)).SetLoops(3);
    RunFor(1.25);  // second loop, first tween halfway, second tween back at its start
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    // The second tween ended the first loop at 1, so a 0 here shows that the new loop put it back.
    EXPECT_EQ(b.value, 0.0f);
    RunFor(2.0);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillAllStopsEveryTweenAndTheirSettersForGood) {
    Probe a, b;
    a.To(1.0f, 1.0f).OnKill(Note("a killed"));
    Sequence s = Sequence::Create();
    s.Append(b.To(1.0f, 1.0f)).OnComplete(Note("seq completed"));
    RunFor(0.2);
    // The lone tween and the sequence make two; a tween inside a sequence is not counted by
    // itself.
    EXPECT_EQ(TweenManager::TotalActive(), 2);
    const int aw = a.writes, bw = b.writes;
    TweenManager::KillAll();
    RunFor(1.0);
    EXPECT_EQ(a.writes, aw);
    EXPECT_EQ(b.writes, bw);
    // Killing without completing runs OnKill but not the sequence's OnComplete.
    EXPECT_EQ(Log, (std::vector<std::string>{"a killed"}));
    EXPECT_EQ(TweenManager::TotalActive(), 0);

    Probe c;
    c.To(1.0f, 0.5f);
    TweenManager::KillAll(true);  // complete first
    // The end value is written inside the KillAll call, with no frame in between.
    EXPECT_EQ(c.value, 1.0f);
}

TEST_F(TweenTest, DestroyingTheHostKillsEveryTweenSilentlyAndANewOneComesOnDemand) {
    Probe p;
    TweenHandle h = p.To(1.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    RunFor(0.2);
    GameObject* host = GameObject::Find(TweenManager::kHostName);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetScene(), Rt().PersistentScene());
    const int writes = p.writes;
    Destroy(host);  // what leaving a game does; the destroy itself happens at the end of the frame
    RunFor(1.0);
    EXPECT_EQ(p.writes, writes);
    // Losing the host runs neither OnComplete nor OnKill, unlike KillAll, which does run OnKill.
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(GameObject::Find(TweenManager::kHostName), nullptr);

    Probe q;
    // Starting a tween is what brings the host back; asking the dead handle above did not.
    q.To(1.0f, 0.1f);
    RunFor(0.2);
    EXPECT_EQ(q.value, 1.0f);
    EXPECT_NE(GameObject::Find(TweenManager::kHostName), nullptr);
}

TEST_F(TweenTest, PauseAllHoldsAndPlayAllResumes) {
    Probe a, b;
    a.To(1.0f, 1.0f).SetEase(Ease::Linear);
    b.To(1.0f, 1.0f).SetEase(Ease::Linear);
    RunFor(0.2);
    EXPECT_EQ(TweenManager::TotalPlaying(), 2);
    EXPECT_EQ(TweenManager::PauseAll(), 2);
    EXPECT_EQ(TweenManager::TotalPlaying(), 0);
    // Long enough to finish both tweens if the pause did not hold.
    RunFor(1.0);
    EXPECT_NEAR(a.value, 0.2f, 1e-5f);
    EXPECT_EQ(TweenManager::PlayAll(), 2);
    RunFor(0.3);
    EXPECT_NEAR(b.value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, PauseAllPlayingHandsBackOnlyWhatItPausedSoPlayingThoseLeavesTheOthersAsTheyWere) {
    Probe playing, held, done;
    TweenHandle p = playing.To(1.0f, 1.0f).SetEase(Ease::Linear);
    TweenHandle h = held.To(1.0f, 1.0f).SetEase(Ease::Linear);
    // Finished by 0.1 s but kept, so the manager still has a tween that is neither playing nor
    // paused by hand.
    done.To(1.0f, 0.1f).SetAutoKill(false);
    RunFor(0.2);
    h.Pause();

    std::vector<TweenHandle> paused = TweenManager::PauseAllPlaying();
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0], p);
    EXPECT_EQ(TweenManager::TotalPlaying(), 0);
    RunFor(0.5);
    EXPECT_NEAR(playing.value, 0.2f, 1e-5f);
    for (TweenHandle& t : paused) t.Play();
    RunFor(0.3);
    EXPECT_NEAR(playing.value, 0.5f, 1e-5f);
    EXPECT_NEAR(held.value, 0.2f, 1e-5f) << "paused before, still paused";
    EXPECT_FALSE(h.IsPlaying());
    p.Kill();
    paused[0].Play();  // a handle to a tween killed since is a no-op
    // Nothing is left to pause: one tween is killed, one was already paused and one is complete.
    EXPECT_TRUE(TweenManager::PauseAllPlaying().empty());
}

TEST_F(TweenTest, ChangeEndValueSnapsTheStartAndKeepsAPausedTweenPaused) {
    Transform* t = MakeTransform();
    TweenHandle h = DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    h.Pause();
    t->SetPosition({2, 0, 0});
    // Passing true makes the current 2 the new start, in place of the 0 the tween began from.
    ASSERT_TRUE(h.ChangeEndValue(4.0f, true));
    // A value of the wrong type is refused and leaves the tween as it was, still heading for 4.
    EXPECT_FALSE(h.ChangeEndValue(Vector3::one, true));  // a float tween
    RunFor(0.5);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(t->Position().x, 2.0f);
    h.Play();
    RunFor(0.5);
    EXPECT_NEAR(t->Position().x, 3.0f, 1e-4f);  // from the snapped 2 towards 4, over the whole duration again
    RunFor(0.5);
    EXPECT_EQ(t->Position().x, 4.0f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStandsStill) {
    Probe game, real;
    game.To(1.0f, 1.0f).SetEase(Ease::Linear);
    real.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    RunFor(0.5);
    EXPECT_EQ(game.writes, 0);
    EXPECT_NEAR(real.value, 0.5f, 1e-5f);
    Time::SetTimeScale(2.0f);
    RunFor(0.2);
    // 0.2 s at double speed is 0.4 s of game time, while the real-time tween just adds 0.2 to its
    // 0.5.
    EXPECT_NEAR(game.value, 0.4f, 1e-5f);
    EXPECT_NEAR(real.value, 0.7f, 1e-5f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneDiesWithoutAnotherWrite) {
    GameObject* go = GameObject::Create("Coin");
    Probe p;
    // A probe tween knows no object by itself; SetTarget ties its life to the coin. DOMove takes
    // its transform as the target.
    TweenHandle h = p.To(1.0f, 1.0f).SetTarget(go).OnComplete(Note("complete")).OnKill(Note("kill"));
    TweenHandle move = DOMove(go->GetTransform(), {5, 5, 5}, 1.0f);
    RunFor(0.2);
    const int writes = p.writes;
    Destroy(go);
    RunFor(1.0);
    EXPECT_EQ(p.writes, writes);
    // A lost target ends a tween without OnComplete or OnKill.
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(move.IsActive());
    // Handles of dead tweens are inert.
    h.Kill(true);
    h.Restart();
    EXPECT_FALSE(h.ChangeEndValue(2.0f, true));
    EXPECT_EQ(h.Elapsed(), 0.0f);
}

// Does one thing in its Update, in the frame it is handed the thing: before the tween host's turn in that frame.
class OneShot : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The action is emptied before it is called, so it runs in one frame only, and the
        // temporary keeps the callable alive while it runs.
        if (action) std::exchange(action, nullptr)();
    }
};

// Has no behaviour; it gives a tween a component to target instead of a game object.
class Marker : public Component {};

// A tween that has been writing for a while (so whatever it knows of its target is old) stops when its target
// goes, however it goes; a target destroyed or marked for destruction before the host's turn gets no write even in
// that frame. Losing some other object stops nothing.
TEST_F(TweenTest, AWritingTweenStopsWhenItsTargetGoesWhicheverWayItGoes) {
    SceneRegistry::Register("Empty", "Scenes/Empty", [](Scene&) {});
    struct Case {
        const char* name;
        bool targetsComponent;
        bool stops;
        // True where the target still stands at the host's turn: Destroy on the component itself
        // or on a parent, or a scene load, lets one more write through. Destroy on the target's
        // own object does not.
        bool writesInTheFrameOfTheLoss;
        std::function<void(GameObject* go, Marker* marker, GameObject* other)> lose;
    };
    const Case cases[] = {
        {"object destroyed", false, true, false, [](GameObject* go, Marker*, GameObject*) { Destroy(go); }},
        {"object destroyed at once", false, true, false,
         [](GameObject* go, Marker*, GameObject*) { DestroyImmediate(go); }},
        {"object of a component target destroyed", true, true, false,
         [](GameObject* go, Marker*, GameObject*) { Destroy(go); }},
        {"component target destroyed", true, true, true, [](GameObject*, Marker* m, GameObject*) { Destroy(m); }},
        {"component target destroyed at once", true, true, false,
         [](GameObject*, Marker* m, GameObject*) { DestroyImmediate(m); }},
        {"parent destroyed", false, true, true,
         [](GameObject* go, Marker*, GameObject*) { Destroy(go->GetTransform()->Parent()->GetGameObject()); }},
        {"scene left", false, true, true, [](GameObject*, Marker*, GameObject*) { SceneManager::LoadScene("Empty"); }},
        {"another object destroyed", false, false, true,
         [](GameObject*, Marker*, GameObject* other) { Destroy(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* go = GameObject::Create("Coin");
        go->GetTransform()->SetParent(parent->GetTransform());
        auto* marker = go->AddComponent<Marker>();
        GameObject* other = GameObject::Create("Other");
        auto* shot = GameObject::Create("Shot")->AddComponent<OneShot>();
        // Must outlive the scene load in the "scene left" case, because the clean-up at the end of
        // the loop still uses it.
        DontDestroyOnLoad(shot->GetGameObject());
        Probe p;
        // Ten seconds is far longer than a case runs, so a tween that stops was stopped by the
        // loss. The cast gives both branches a common type.
        TweenHandle h = p.To(1.0f, 10.0f).SetTarget(c.targetsComponent ? static_cast<const Object*>(marker) : go);
        RunFor(0.5);
        const int before = p.writes;
        ASSERT_GT(before, 0);
        // Runs inside the next Step, in the component's Update and so ahead of the host.
        shot->action = [&] { c.lose(go, marker, other); };
        Step();
        EXPECT_EQ(p.writes, before + (c.writesInTheFrameOfTheLoss ? 1 : 0));
        const int after = p.writes;
        RunFor(0.5);
        EXPECT_EQ(h.IsActive(), !c.stops);
        // A tween that goes on writes once a frame, and 0.5 s is 10 frames.
        EXPECT_EQ(p.writes, c.stops ? after : after + 10);
        // The case that loses another object leaves its tween running, and its setter must not be
        // called once p has gone out of scope.
        TweenManager::KillAll();
        Destroy(shot->GetGameObject());
        Step();
    }
}

TEST_F(TweenTest, KillByTargetOrIdAndCompleteCallbacks) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    DOMoveX(a, 1.0f, 1.0f);
    DOScale(a, 2.0f, 1.0f);
    DOMoveX(b, 1.0f, 1.0f).SetId("b-move").OnComplete(Note("b complete"));
    EXPECT_TRUE(TweenManager::IsTweening(a));
    // The move and the scale both have this transform as their target, so one call ends the two.
    EXPECT_EQ(DOKill(a), 2);
    EXPECT_FALSE(TweenManager::IsTweening(a));
    // Passing true completes before killing, hence the end position and the OnComplete call.
    EXPECT_EQ(TweenManager::Kill("b-move", true), 1);
    EXPECT_EQ(b->Position().x, 1.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"b complete"}));
    EXPECT_EQ(TweenManager::TotalActive(), 0);
}

TEST_F(TweenTest, RestartAndCompleteOfAKeptTween) {
    Probe p;
    TweenHandle h = p.To(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("done"));
    RunFor(0.4);
    h.Complete();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    h.Restart();
    // Restart writes the start value at once, before another frame runs.
    EXPECT_EQ(p.value, 0.0f);
    RunFor(0.3);
    EXPECT_NEAR(p.value, 0.3f, 1e-5f);
    // One entry, from Complete; the restarted run has not reached its end.
    EXPECT_EQ(Log, (std::vector<std::string>{"done"}));
}

// Made from inside a frame (a component's Update): the first step comes in the next frame, not this one.
class Starter : public Component {
public:
    Probe* probe = nullptr;
    TweenHandle handle;
    void Update() override {
        // The check on writes keeps a second tween from starting once the first has run and its
        // handle is inactive.
        if (!handle.IsActive() && probe->writes == 0) handle = probe->To(1.0f, 1.0f).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweensMadeDuringAFrameStartInTheNextAndSurviveSceneLoads) {
    SceneRegistry::Register("TweenScene", "Scenes/TweenScene", [](Scene&) { GameObject::Create("Floor"); });
    Probe p;
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    // Has to be set before the first Step, as Update reads through the pointer without a check.
    starter->probe = &p;
    Step();
    ASSERT_TRUE(starter->handle.IsActive());
    EXPECT_EQ(starter->handle.Elapsed(), 0.0f);
    Step();
    EXPECT_NEAR(starter->handle.Elapsed(), 0.05f, 1e-6f);
    // Copied out because the scene load takes the starter and its handle with it.
    TweenHandle h = starter->handle;
    SceneManager::LoadScene("TweenScene");
    RunFor(0.5);
    EXPECT_TRUE(h.IsActive());
    // 0.05 s before the load plus 0.5 s after it, so the load cost the tween no time.
    EXPECT_NEAR(p.value, 0.55f, 1e-4f);
}

}  // namespace
