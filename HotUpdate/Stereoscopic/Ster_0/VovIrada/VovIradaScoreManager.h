#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace TarnwickGames {

// The run's score and the best kept under kBestKey. That best is written at every point of a run that beats it, but
// the game-over panel shows the one under "VovIradaeHistory".
class VovIradaScoreManager : public Engine::Component {
public:
    static constexpr const char* kBestKey = "BESTSCORE";
    // Nothing in the game listens to these.
    static inline Engine::Event<int> ScoreUpdated;
    static inline Engine::Event<int> BestScoreUpdated;

    int Score = 0;
    int BestScore = 0;
    bool HasNewBestScore = false;

    void Reset();
    void AddScore(int amount);
    void UpdateHighScore(int newHighScore);

    void Start() override { Reset(); }
};

}  // namespace TarnwickGames
