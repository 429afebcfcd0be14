#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class FatigueResultData;
class FatigueUIManager;

// After each eye: the right eye's result with a 3-2-1 countdown into the left eye's test, then the card of both.
class FatigueResultPanel : public Engine::Component {
public:
    static constexpr int kCountFrom = 3;

    Engine::Handle<FatigueUIManager> UIManager;
    Engine::Handle<FatigueResultData> ResultData;

    void ShowResult(int result);
    // 1 tests the right eye (again), 0 the left eye; a countdown under way stops.
    void RestartTest(int isRight);

    bool CountingDown() const { return _counting; }

private:
    Engine::Routine Countdown();

    Engine::RoutineHandle _routine;
    bool _counting = false;
};
