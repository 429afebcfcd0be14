/*
 * Changes or re-enters an event and the log from inside their own listeners, and checks that each
 * call still ends with a defined result.
 */
#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(EventTest, ListenersAddedDuringARaiseHearTheNextOneAndRemovedOnesStopAtOnce) {
    Event<int> e;
    std::vector<std::string> heard;
    // Captured by reference, because the id is known only after the first listener has been added.
    int second = 0;
    int first = e.Add([&](int v) {
        heard.push_back("first" + std::to_string(v));
        if (v == 1) e.Add([&](int w) { heard.push_back("late" + std::to_string(w)); });
        e.Remove(second);
    });
    second = e.Add([&](int v) { heard.push_back("second" + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    e.Remove(first);
    e.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "first2", "late2", "late3"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(LogTest, ListenerMayLogAgainWithoutEndlessRecursion) {
    Log::SetConsoleEnabled(false);
    int calls = 0;
    int id = Log::AddListener([&](const LogMessage& m) {
        ++calls;
        Log::Warning("echo of " + m.text);
    });
    Log::Error("boom");
    Log::RemoveListener(id);
    Log::SetConsoleEnabled(true);
    // The echo does reach the listener again, but the nesting is cut off after a few rounds.
    EXPECT_GT(calls, 1);
    EXPECT_LE(calls, 4);
}
