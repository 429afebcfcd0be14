#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"

#include "Engine/Platform/Prefs.h"

namespace TarnwickGames {

void VovIradaScoreManager::Reset() {
    Score = 0;
    HasNewBestScore = false;
    BestScore = Engine::Prefs::GetInt(kBestKey, 0);
}

void VovIradaScoreManager::AddScore(int amount) {
    Score += amount;
    ScoreUpdated.Invoke(Score);
    if (BestScore < Score) {
        UpdateHighScore(Score);
        HasNewBestScore = true;
    } else {
        HasNewBestScore = false;
    }
}

void VovIradaScoreManager::UpdateHighScore(int newHighScore) {
    if (BestScore >= newHighScore) return;
    BestScore = newHighScore;
    Engine::Prefs::SetInt(kBestKey, newHighScore);
    BestScoreUpdated.Invoke(newHighScore);
}

}  // namespace TarnwickGames
