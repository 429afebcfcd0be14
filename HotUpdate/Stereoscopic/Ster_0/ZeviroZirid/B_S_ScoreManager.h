#pragma once

#include "Engine/Core/Component.h"

// The run's score in memory and the best under "B_S_BESTSCORE", raised as soon as the score passes it.
class B_S_ScoreManager : public Engine::Component {
public:
    static constexpr const char* kBestScoreKey = "B_S_BESTSCORE";

    int CurrentScore = 0;

    void Start() override { ResetCurrentScore(); }
    void AddCurrentScore(int amount);
    void ResetCurrentScore() { CurrentScore = 0; }
    int BestScore() const;
    void SetBestScore(int score);
};
