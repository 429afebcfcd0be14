#pragma once

#include <string>
#include <utility>

namespace Engine {
class Text;
}

// Where a game keeps its best score, and how it records a run's score and fills the game-over panel. Three kinds
// of key: the active scene's name + "HighScore", the scene's "History" key kept by OtherTool::HistoryScore, and a
// fixed key (chosen by the game, usually through an ArcadeSceneChoice). Keys are built when used, from the scene
// active at that moment. Scores are whole numbers in the preferences store; a missing key reads 0.
//
//   ArcadeBestScore _best = ArcadeBestScore::SceneHighScore({.Label = ArcadeBestScore::kBestLabelSpaced});
//   ...on game over:
//   _best.RecordAndShow(score, overScoreText, overBestText);   // "历史最佳: 120"
//
// By default only a greater score is written; an equal or lower one leaves the store untouched. Options cover
// the games that write the best back even when unchanged, and the one that folds the store to disk at once.
class ArcadeBestScore {
public:
    enum class Kind { SceneHighScore, SceneHistory, Fixed };

    // Labels the game-over panels put before the best.
    static constexpr const char* kBestLabel = "历史最佳：";
    static constexpr const char* kBestLabelSpaced = "历史最佳: ";
    static constexpr const char* kTopScoreLabel = "历史最高分: ";

    static constexpr const char* kHighScoreSuffix = "HighScore";
    static constexpr const char* kHistorySuffix = "History";

    struct Options {
        std::string Label = kBestLabel;
        // Store the best after every run, also when it did not change.
        bool WriteBackUnchanged = false;
        // Fold the store to disk right after a write.
        bool SaveAtOnce = false;
    };

    // Without options: the default label, greater scores only, no save.
    static ArcadeBestScore SceneHighScore();
    static ArcadeBestScore SceneHighScore(Options options);
    // Goes through OtherTool::HistoryScore (greater only, never saved); only the label option applies.
    static ArcadeBestScore SceneHistory();
    static ArcadeBestScore SceneHistory(Options options);
    static ArcadeBestScore Fixed(std::string key);
    static ArcadeBestScore Fixed(std::string key, Options options);

    Kind GetKind() const { return _kind; }
    const Options& GetOptions() const { return _options; }
    // The key for the active scene, built now.
    std::string Key() const;
    int Stored() const;
    // Keeps the better of `score` and the stored best; returns the best.
    int Record(int score) const;
    // The label followed by the best, in decimal.
    std::string BestText(int best) const;
    // Record, then the score text shows the score and the best text shows BestText. Either text may be null.
    int RecordAndShow(int score, Engine::Text* scoreText, Engine::Text* bestText) const;

private:
    ArcadeBestScore(Kind kind, std::string fixedKey, Options options)
        : _kind(kind), _fixedKey(std::move(fixedKey)), _options(std::move(options)) {}

    Kind _kind;
    std::string _fixedKey;
    Options _options;
};
