/*
 * Works out which preferences key holds a game's best score, updates it after a run and fills the
 * two score texts. The factories only fix the kind of key and the options; RecordAndShow calls
 * Record, which builds the key at that moment and returns the best to display. The SceneHistory
 * kind hands the storing to OtherTool::HistoryScore instead. No score is cached here, so the
 * object can be kept across runs.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"

#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>
#include <utility>

ArcadeBestScore ArcadeBestScore::SceneHighScore() {
    return SceneHighScore(Options{});
}

ArcadeBestScore ArcadeBestScore::SceneHistory() {
    return SceneHistory(Options{});
}

ArcadeBestScore ArcadeBestScore::Fixed(std::string key) {
    return Fixed(std::move(key), Options{});
}

ArcadeBestScore ArcadeBestScore::SceneHighScore(Options options) {
    return ArcadeBestScore(Kind::SceneHighScore, {}, std::move(options));
}

ArcadeBestScore ArcadeBestScore::SceneHistory(Options options) {
    return ArcadeBestScore(Kind::SceneHistory, {}, std::move(options));
}

ArcadeBestScore ArcadeBestScore::Fixed(std::string key, Options options) {
    return ArcadeBestScore(Kind::Fixed, std::move(key), std::move(options));
}

std::string ArcadeBestScore::Key() const {
    switch (_kind) {
        case Kind::SceneHighScore:
            return UtilityTool::ScenesUtility::GetActiveScene() + kHighScoreSuffix;
        case Kind::SceneHistory:
            return UtilityTool::ScenesUtility::GetActiveScene() + kHistorySuffix;
        case Kind::Fixed:
            break;
    }
    // Only the Fixed kind gets here; the factories for the other two leave this string empty.
    return _fixedKey;
}

int ArcadeBestScore::Stored() const {
    return Engine::Prefs::GetInt(Key(), 0);
}

int ArcadeBestScore::Record(int score) const {
    // Returns before the write options are looked at, so they have no effect on this kind. The
    // helper answers in text, and std::stoi throws if that text does not start with a number.
    if (_kind == Kind::SceneHistory) return std::stoi(OtherTool::HistoryScore(score));
    // Built once, so the read and the write use the same entry.
    const std::string key = Key();
    const int stored = Engine::Prefs::GetInt(key, 0);
    // With 120 stored, a score of 150 is written and returned; a score of 90 returns 120 and
    // writes only under WriteBackUnchanged. With nothing stored, a negative score returns 0.
    const int best = score > stored ? score : stored;
    if (best != stored || _options.WriteBackUnchanged) {
        Engine::Prefs::SetInt(key, best);
        // Reached only after a write, so SaveAtOnce alone does not save when the best stays the
        // same.
        if (_options.SaveAtOnce) Engine::Prefs::Save();
    }
    return best;
}

std::string ArcadeBestScore::BestText(int best) const {
    return _options.Label + std::to_string(best);
}

int ArcadeBestScore::RecordAndShow(int score, Engine::Text* scoreText, Engine::Text* bestText) const {
    // Recorded first, so a new record already appears in the best text; the score text shows this
    // run's score even when it is lower.
    const int best = Record(score);
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (bestText) bestText->SetText(BestText(best));
    return best;
}
