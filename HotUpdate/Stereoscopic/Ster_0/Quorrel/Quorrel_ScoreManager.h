#pragma once

#include "Scripts/Tools/ComponentSingleton.h"

// The score of the current run: 0 when the scene starts.
class Quorrel_ScoreManager : public ComponentSingleton<Quorrel_ScoreManager> {
public:
    int Score = 0;

    void Reset() { Score = 0; }
    void AddScore(int amount) { Score += amount; }
};
