#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>
#include <string_view>

namespace Engine {
class Text;
}

// The run's score and the best, kept under one fixed key per mode and written back after every run, also unchanged.
class LineUpScoreManager
    : public ComponentSingleton<LineUpScoreManager, SingletonCreation::FirstWins, SingletonLookup::Stored> {
public:
    // "LineUpHighScore" for a name containing "LineUp", else "ExpertBuilderHighScore" for one containing
    // "ExpertBuilder", else "BirdRowStationHighScore".
    static std::string BestKey(std::string_view sceneName);

    // Scene data.
    Engine::Handle<Engine::Text> currentScoreLabel, currentScoreGameOverLabel, highScoreGameOverLabel;

    int currentScore = 0;
    int highScore = 0;

    void OnCreated() override;
    void Start() override;

    void UpdateScore(int points);
    void ResetCurrentScore();
    void UpdateHighScore();
    void UpdateScoreGameover();

private:
    void ShowCurrent();

    ArcadeBestScore _best = ArcadeBestScore::Fixed({});
};
