#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> events;
    int counter = 0;

    Routine GameWait(double s) {
        events.push_back("begin");
        co_await Seconds(s);
        events.push_back("game");
    }
    Routine RealWait(double s) {
        co_await RealSeconds(s);
        events.push_back("real");
    }
    Routine EveryFrame() {
        for (;;) {
            ++counter;
            co_await NextFrame();
        }
    }
    Task<int> Child() {
        co_await NextFrame();
        co_return 41;
    }
    Task<int> Immediate(int v) { co_return v; }
    Routine Parent() {
        int v = co_await Child();
        events.push_back("child=" + std::to_string(v + 1));
    }
    Routine ManyImmediate(int n) {
        long sum = 0;
        for (int i = 0; i < n; ++i) sum += co_await Immediate(1);
        events.push_back("sum=" + std::to_string(sum));
    }
    Routine Restarting() {
        ++counter;
        co_await NextFrame();
        if (counter < 2000) StartCoroutine(Restarting());
    }
    void Tick() { ++counter; }
};

class RoutineTest : public Lumora::Testing::EngineTest {
protected:
    using Turns = std::vector<std::string>;
    Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }

    Turns turns;
    // Logs `name` on every frame after the one it starts in.
    Routine EveryFrameLogging(std::string name) {
        for (;;) {
            co_await NextFrame();
            turns.push_back(name);
        }
    }
    // What the routines logged in one frame.
    Turns FrameLog() {
        turns.clear();
        Step();
        return turns;
    }
};

TEST_F(RoutineTest, BodyRunsToFirstWaitAndGameWaitsStandStillAtTimeScaleZero) {
    Host* h = MakeHost();
    h->StartCoroutine(h->GameWait(0.1));
    h->StartCoroutine(h->RealWait(0.1));
    EXPECT_EQ(h->events, std::vector<std::string>{"begin"});
    Time::SetTimeScale(0.0f);
    RunFor(0.5);
    EXPECT_EQ(h->events, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    RunFor(0.1);
    EXPECT_EQ(h->events, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(RoutineTest, GameWaitResumesOnTheFirstFrameAtOrPastItsDueTime) {
    Host* h = MakeHost();
    h->StartCoroutine(h->GameWait(1.0));
    RunFrames(49);  // 0.98 s
    EXPECT_EQ(h->events.size(), 1u);
    Step();  // 1.00 s
    EXPECT_EQ(h->events.size(), 2u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndCanBeStopped) {
    Host* h = MakeHost();
    RoutineHandle r = h->StartCoroutine(h->EveryFrame());
    EXPECT_EQ(h->counter, 1);
    RunFrames(3);
    EXPECT_EQ(h->counter, 4);
    h->StopCoroutine(r);
    RunFrames(3);
    EXPECT_EQ(h->counter, 4);
    EXPECT_FALSE(Rt().GetScheduler().IsRunning(r));

    r = h->StartCoroutine(h->EveryFrame());
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(h->counter, 5);  // deactivation ended it for good

    h->StartCoroutine(h->EveryFrame());
    // Disabling the component alone keeps its routines going.
    h->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(h->counter, 8);
    Destroy(h->GetGameObject());
    RunFrames(2);
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    Host* h = MakeHost();
    h->GetGameObject()->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(h->EveryFrame()).Valid());
    EXPECT_TRUE(LogContains("could not be started"));
}

TEST_F(RoutineTest, NestedTasksReturnValuesAndDeepChainsDoNotGrowTheStack) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Parent());
    h->StartCoroutine(h->ManyImmediate(200000));
    RunFrames(2);
    EXPECT_EQ(h->events, (std::vector<std::string>{"sum=200000", "child=42"}));
}

TEST_F(RoutineTest, ARoutineThatRestartsItselfRunsForThousandsOfFrames) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Restarting());
    RunFrames(2100);
    EXPECT_EQ(h->counter, 2000);
}

TEST_F(RoutineTest, UntilAndWhileCheckEachLaterFrame) {
    Host* h = MakeHost();
    bool flag = false;
    int afterUntil = 0, afterWhile = 0;
    auto untilR = [&]() -> Routine {
        co_await Until([&] { return flag; });
        ++afterUntil;
    };
    auto whileR = [&]() -> Routine {
        co_await While([&] { return !flag; });
        ++afterWhile;
    };
    h->StartCoroutine(untilR());
    h->StartCoroutine(whileR());
    RunFrames(5);
    EXPECT_EQ(afterUntil + afterWhile, 0);
    flag = true;
    Step();
    EXPECT_EQ(afterUntil, 1);
    EXPECT_EQ(afterWhile, 1);
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    Host* h = MakeHost();
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad frame");
    };
    h->StartCoroutine(bad());
    h->StartCoroutine(h->EveryFrame());
    RunFrames(3);
    EXPECT_TRUE(LogContains("bad frame"));
    EXPECT_EQ(h->counter, 4);
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsFollowGameTime) {
    Host* h = MakeHost();
    h->Invoke(&Host::Tick, 0.5f);
    EXPECT_TRUE(h->IsInvoking(&Host::Tick));
    RunFor(0.48);
    EXPECT_EQ(h->counter, 0);
    RunFor(0.02);
    EXPECT_EQ(h->counter, 1);
    EXPECT_FALSE(h->IsInvoking(&Host::Tick));

    h->InvokeRepeating(&Host::Tick, 1.0f, 0.25f);
    RunFor(2.0);  // calls at 1.5, 1.75, 2.0, 2.25, 2.5 (now at 2.5)
    EXPECT_EQ(h->counter, 6);
    // A single long frame catches up on every period it spans.
    Step(1.0);
    EXPECT_EQ(h->counter, 10);
    h->CancelInvoke(&Host::Tick);
    RunFor(1.0);
    EXPECT_EQ(h->counter, 10);

    h->Invoke("named", 0.1f, [h] { h->counter += 100; });
    Time::SetTimeScale(0.0f);
    RunFor(1.0);
    EXPECT_TRUE(h->IsInvoking("named"));
    h->CancelInvoke();
    EXPECT_FALSE(h->IsInvoking());
}

TEST_F(RoutineTest, ARepeatingCallKeepsItsWorkWhileItsCallsScheduleManyMoreAndCancelOthers) {
    Host* h = MakeHost();
    int repeats = 0, followUps = 0, cancelledRan = 0;
    h->Invoke("cancelled", 0.25f, [&] { ++cancelledRan; });
    // Every call adds enough records to move the list under it, and the first also cancels a pending one.
    h->InvokeRepeating("grow", 0.1f, 0.1f, [&] {
        ++repeats;
        h->CancelInvoke("cancelled");
        for (int i = 0; i < 40; ++i) h->Invoke("follow-up", 0.0f, [&] { ++followUps; });
    });
    RunFor(0.5);
    EXPECT_EQ(repeats, 5);
    // Follow-ups are due at once and run in the pass of the call that made them.
    EXPECT_EQ(followUps, 200);
    EXPECT_EQ(cancelledRan, 0);
    // A long frame catches up on its periods, each call still doing its work.
    Step(0.3);
    EXPECT_EQ(repeats, 8);
    h->CancelInvoke("grow");
    RunFor(0.5);
    EXPECT_EQ(repeats, 8);
    EXPECT_EQ(followUps, 320);
}

TEST_F(RoutineTest, WorkFromAnotherThreadIsDeliveredOnTheMainLoopAndDroppedForGoneOwners) {
    Host* h = MakeHost();
    Host* gone = GameObject::Create("Gone")->AddComponent<Host>();
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> worked{0};
    std::thread::id deliveredOn;
    int delivered = 0, droppedRan = 0;
    Rt().GetMainLoop().RunAsync<int>(
        h,
        [&] {
            ++worked;
            return 5;
        },
        [&](int v) {
            deliveredOn = std::this_thread::get_id();
            delivered = v;
        });
    Rt().GetMainLoop().RunAsync<int>(
        gone,
        [&] {
            ++worked;
            return 1;
        },
        [&](int) { ++droppedRan; });
    DestroyImmediate(gone->GetGameObject());
    // Frames are much faster than thread start-up: give each frame a moment of real time.
    ASSERT_TRUE(Rt().RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return delivered != 0 && worked == 2 && Rt().GetMainLoop().PendingCount() == 0;
        },
        5000));
    Step();
    EXPECT_EQ(delivered, 5);
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_EQ(droppedRan, 0);
}

TEST_F(RoutineTest, CompletionResumesAwaitingRoutinesAndCallbacks) {
    Host* h = MakeHost();
    Completion<std::string> done;
    std::string got, viaThen;
    auto waiter = [&](Completion<std::string> c) -> Routine { got = co_await c; };
    h->StartCoroutine(waiter(done));
    done.Then([&](const std::string& s) { viaThen = s; });
    RunFrames(2);
    EXPECT_TRUE(got.empty());
    std::thread([q = &Rt().GetMainLoop(), done]() mutable {
        q->Post([done]() mutable { done.Complete("ok"); });
    }).join();
    Step();
    EXPECT_EQ(got, "ok");
    EXPECT_EQ(viaThen, "ok");
    // Awaiting a completed value does not wait at all.
    std::string again;
    auto second = [&](Completion<std::string> c) -> Routine { again = co_await c; };
    h->StartCoroutine(second(done));
    EXPECT_EQ(again, "ok");
}

// Each wait kind has its own queue; the routines due in one frame still resume in the order they were started,
// whatever they waited for and in whatever order they began waiting.
TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInStartOrderAcrossWaitKinds) {
    Host* h = MakeHost();
    std::vector<std::string> order;
    bool flag = false;
    Completion<int> done;
    auto timed = [&](std::string name, bool real) -> Routine {
        co_await NextFrame();  // begins waiting after routines started later
        co_await (real ? RealSeconds(0.05) : Seconds(0.05));
        order.push_back(name);
    };
    auto frame = [&](std::string name) -> Routine {
        co_await Seconds(0.05);
        co_await NextFrame();
        order.push_back(name);
    };
    auto until = [&](std::string name) -> Routine {
        co_await Until([&] { return flag; });
        order.push_back(name);
    };
    auto external = [&](std::string name) -> Routine {
        co_await done;
        order.push_back(name);
    };
    h->StartCoroutine(until("until"));
    h->StartCoroutine(timed("seconds", false));
    h->StartCoroutine(external("completion"));
    h->StartCoroutine(frame("next frame"));
    h->StartCoroutine(timed("real seconds", true));
    RunFrames(3, 0.02);
    EXPECT_TRUE(order.empty());
    flag = true;
    done.Complete(1);
    Step(0.02);  // every one of them is due now
    EXPECT_EQ(order, (std::vector<std::string>{"until", "seconds", "completion", "next frame", "real seconds"}));
}

TEST_F(RoutineTest, RoutinesStoppedWhileQueuedNeverResumeAndFreeTheirPlace) {
    Host* h = MakeHost();
    int resumed = 0;
    Completion<int> done;
    bool flag = false;
    auto seconds = [&]() -> Routine {
        co_await Seconds(0.05);
        ++resumed;
    };
    auto real = [&]() -> Routine {
        co_await RealSeconds(0.05);
        ++resumed;
    };
    auto frame = [&]() -> Routine {
        co_await NextFrame();
        ++resumed;
    };
    auto fixed = [&]() -> Routine {
        co_await NextFixedStep();
        ++resumed;
    };
    auto until = [&]() -> Routine {
        co_await Until([&] { return flag; });
        ++resumed;
    };
    auto external = [&]() -> Routine {
        co_await done;
        ++resumed;
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<RoutineHandle> handles = {h->StartCoroutine(seconds()), h->StartCoroutine(real()),
                                              h->StartCoroutine(frame()),   h->StartCoroutine(fixed()),
                                              h->StartCoroutine(until()),   h->StartCoroutine(external())};
        for (RoutineHandle r : handles) h->StopCoroutine(r);
        Step(0.001);
    }
    // And stopped in the middle of a frame's pass, by a routine resumed before them.
    RoutineHandle later;
    auto stopper = [&]() -> Routine {
        co_await NextFrame();
        h->StopCoroutine(later);
    };
    h->StartCoroutine(stopper());
    later = h->StartCoroutine(frame());
    flag = true;
    done.Complete(1);
    RunFrames(10, 0.02);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 0u);
}

// Routines that wait for the next frame every frame, with others joining them from another wait, leaving, and being
// stopped from outside, by an earlier routine before they are reached, and by a later one after they went.
TEST_F(RoutineTest, PerFrameRoutinesKeepStartOrderAsOthersJoinLeaveAndAreStopped) {
    Host* h = MakeHost();
    std::vector<std::string> log;
    bool flag = false;
    RoutineHandle a, j, v;
    auto looper = [&](std::string name, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            log.push_back(name);
        }
    };
    auto joiner = [&]() -> Routine {
        co_await Until([&] { return flag; });
        for (;;) {
            log.push_back("j");
            h->StopCoroutine(v);
            co_await NextFrame();
        }
    };
    auto stopper = [&]() -> Routine {
        for (int i = 0;; ++i) {
            co_await NextFrame();
            log.push_back("s");
            if (i == 2) h->StopCoroutine(a);
        }
    };
    a = h->StartCoroutine(looper("a", 1000));
    j = h->StartCoroutine(joiner());
    v = h->StartCoroutine(looper("v", 1000));
    h->StartCoroutine(looper("b", 2));
    h->StartCoroutine(stopper());
    auto frame = [&]() {
        log.clear();
        Step(0.02);
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frame(), (Log{"a", "v", "b", "s"}));
    EXPECT_EQ(frame(), (Log{"a", "v", "b", "s"}));
    flag = true;
    EXPECT_EQ(frame(), (Log{"a", "j", "s"}));  // v stopped by j before its turn, a by s after its turn
    EXPECT_EQ(frame(), (Log{"j", "s"}));
    h->StopCoroutine(j);
    EXPECT_EQ(frame(), (Log{"s"}));
    h->StartCoroutine(looper("n", 1000));
    EXPECT_EQ(frame(), (Log{"s", "n"}));
    EXPECT_EQ(frame(), (Log{"s", "n"}));
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 2u);
}

TEST_F(RoutineTest, ACompletionMadeDuringTheFramePassResumesLaterStartedWaitersInTheSamePass) {
    Host* h = MakeHost();
    Completion<int> done;
    std::vector<std::string> order;
    auto completer = [&]() -> Routine {
        co_await NextFrame();
        order.push_back("completer");
        done.Complete(7);
    };
    auto waiter = [&](std::string name) -> Routine {
        co_await done;
        order.push_back(name);
    };
    h->StartCoroutine(waiter("earlier"));
    h->StartCoroutine(completer());
    h->StartCoroutine(waiter("later"));
    Step();
    // A scan in start order reaches the later waiter after the completion; the earlier one waits a frame.
    EXPECT_EQ(order, (std::vector<std::string>{"completer", "later"}));
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"completer", "later", "earlier"}));
}

// A per-frame routine, resumed from the list of those waiting frame after frame, completes two awaitables on one
// turn: the waiters started after it are resumed in the same pass, each in its start-order place among the per-frame
// routines; the one started before it waits a frame.
TEST_F(RoutineTest, AListedRoutineCompletingAwaitablesResumesLaterWaitersInTheirStartOrderPlace) {
    Host* h = MakeHost();
    Completion<int> first, second;
    auto completer = [&]() -> Routine {
        for (int i = 0;; ++i) {
            co_await NextFrame();
            turns.push_back("c");
            if (i == 3) {
                first.Complete(1);
                second.Complete(2);
            }
        }
    };
    auto waiter = [&](std::string name, Completion<int> c) -> Routine {
        co_await c;
        turns.push_back(name);
    };
    h->StartCoroutine(waiter("earlier", second));
    h->StartCoroutine(completer());
    h->StartCoroutine(waiter("later 1", first));
    h->StartCoroutine(EveryFrameLogging("m"));
    h->StartCoroutine(waiter("later 2", second));
    h->StartCoroutine(EveryFrameLogging("t"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FrameLog(), (Turns{"c", "m", "t"}));
    EXPECT_EQ(FrameLog(), (Turns{"c", "later 1", "m", "later 2", "t"}));
    EXPECT_EQ(FrameLog(), (Turns{"earlier", "c", "m", "t"}));
}

// A per-frame routine stopped during its own turn, by itself or by its object going inactive, runs on to its next
// wait and is destroyed there, before the routines after it have their turn.
TEST_F(RoutineTest, APerFrameRoutineStoppedDuringItsOwnTurnEndsAtItsNextWait) {
    Host* h = MakeHost();
    Host* other = MakeHost();
    struct Guard {
        Turns* log;
        std::string name;
        ~Guard() { log->push_back(name + " gone"); }
    };
    auto stopper = [&](std::string name, std::function<void()> stop) -> Routine {
        Guard g{&turns, name};
        for (int i = 0;; ++i) {
            co_await NextFrame();
            turns.push_back(name);
            if (i == 2) {
                stop();
                turns.push_back(name + " stopped");
            }
        }
    };
    RoutineHandle self;
    self = h->StartCoroutine(stopper("self", [&] { h->StopCoroutine(self); }));
    other->StartCoroutine(stopper("owner", [&] { other->GetGameObject()->SetActive(false); }));
    h->StartCoroutine(EveryFrameLogging("t"));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(FrameLog(), (Turns{"self", "owner", "t"}));
    EXPECT_EQ(FrameLog(), (Turns{"self", "self stopped", "self gone", "owner", "owner stopped", "owner gone", "t"}));
    EXPECT_EQ(FrameLog(), (Turns{"t"}));
    EXPECT_EQ(Rt().GetScheduler().RunningCount(), 1u);
}

// Every wait is first checked in a frame after the one it began in, even by a second pass over the routines in the
// same frame.
TEST_F(RoutineTest, ANextFrameWaitBegunInAPassIsNotEndedByAnotherPassInTheSameFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(h->EveryFrame());
    EXPECT_EQ(h->counter, 1);
    Step();
    EXPECT_EQ(h->counter, 2);
    Rt().GetScheduler().ResumeDueRoutines();
    EXPECT_EQ(h->counter, 2);
    RunFrames(2);
    EXPECT_EQ(h->counter, 4);
}

}  // namespace
