#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>

namespace Engine {
class Text;
}

// The jumper's score: a tenth for every tenth of a second in play (nothing while paused), and the best, a float kept
// under the scene name + "HighScore".
class RainbowScoreManager
    : public ComponentSingleton<RainbowScoreManager, SingletonCreation::FirstWins, SingletonLookup::Stored> {
public:
    static constexpr float kStep = 0.1f;
    static constexpr const char* kBestFormat = "历史最佳：{0:F1}";

    Engine::Handle<Engine::Text> currentScoreLabel, currentScoreGameOverLabel, highScoreGameOverLabel;
    float currentScore = 0.0f;
    float highScore = 0.0f;
    bool counting = false;

    static std::string BestKey();
    static std::string OneDecimal(float value);

    void Start() override;

    void StartCounting();
    void StopCounting() { counting = false; }
    void ResetCurrentScore();
    void UpdateScore(float value);
    void UpdateHighScore();
    void UpdateScoreGameover();

private:
    Engine::Routine Counter();

    // The running counter: a run begun again within a tenth of its end would otherwise count twice as fast.
    Engine::RoutineHandle _counter;
    void ShowCurrent();
};
