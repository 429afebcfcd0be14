/*
 * Adds points to the run's score and stores it as the best once it is strictly higher; an unset
 * best reads as 0.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ScoreManager.h"

#include "Engine/Platform/Prefs.h"

void B_S_ScoreManager::AddCurrentScore(int amount) {
    CurrentScore += amount;
    if (BestScore() < CurrentScore) SetBestScore(CurrentScore);
}

int B_S_ScoreManager::BestScore() const {
    return Engine::Prefs::GetInt(kBestScoreKey, 0);
}

void B_S_ScoreManager::SetBestScore(int score) {
    Engine::Prefs::SetInt(kBestScoreKey, score);
}
