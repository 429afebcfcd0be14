#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Grid.h"
#include "HotUpdate/Disinhibition/EyeChallenge/GridConfig.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <cstdint>
#include <memory>
#include <vector>

class EyeChallenge_Pool;

namespace Engine {
class AudioClip;
class AudioSource;
class Dropdown;
class GridLayoutGroup;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// The eye challenge: two grids side by side, the same picture in both at a few cells and different pictures in all
// others, every picture tinted pure red or green so each eye sees only part of them. The player taps the matching
// cells before the countdown runs out; a board whose matches are all found is followed by a new one. The scene never
// reloads: home, back and restart act inside it.
class EyeChallenge_Manager : public ComponentSingleton<EyeChallenge_Manager> {
public:
    static constexpr const char* kDiffKey = "EyeChallengeDiff";
    static constexpr const char* kBestKey = "EyeChallengeBestHistory";
    static constexpr int kStartScore = 20;
    static constexpr float kNextBoardDelay = 0.8f;
    // Clips: 0-4 right, 5-8 wrong, 9-13 end.
    static constexpr int kClipCount = 14;

    // The values of one difficulty.
    struct Level {
        int PairCount;
        int Right;
        int Wrong;
        int StartTime;
        int AddTime;
    };
    static const Level& LevelOf(int difficulty);

    Engine::Handle<Engine::GameObject> MenuPanel, DiffPanel, Game, GamePanel, SetPanel, GameOverPanel;
    Engine::Handle<Engine::Text> ScoreText, TimeText, GameOverScoreText, BestScoreText;
    Engine::Handle<Engine::Transform> LeftTopLevelGroup;
    Engine::Handle<Engine::Dropdown> DropdownGird;
    Engine::Handle<Engine::Toggle> MusicToggle;
    std::vector<GridConfig> gridConfigs;
    Engine::Handle<EyeChallenge_Pool> list1Parent, list2Parent;
    Engine::Handle<Engine::GridLayoutGroup> list1Layout, list2Layout;
    std::vector<std::shared_ptr<Engine::AudioClip>> Clips;
    Engine::Handle<Engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites1, sprites2, sprites3;

    int Score = 0;
    int Timer = 0;
    float _second = 0.0f;
    bool isGameStart = false;
    int _diff = 0;
    int pairCount = 0;
    int correctClick = 0;
    int _correctScore = 0;
    int _wrongScore = 0;
    int AddTime = 0;
    int _gridX = 0;
    int _gridY = 0;
    int _courseDiff = 0;
    const std::vector<std::shared_ptr<Engine::Sprite>>* currentSprites = nullptr;
    std::vector<std::vector<Engine::Handle<EyeChallenge_Grid>>> list1, list2;
    std::vector<std::vector<bool>> gridIsSame;

    void Start() override;
    void Update() override;

    void OnPlayBtnOnClick();
    void StartGame(int difficulty);
    void OnBackBtnOnClick();
    void OnHomeBtnOnClick();
    void OnRestartBtnOnClick();
    void OnSettingBtnOnClick();
    void OnContinueBtnOnClick();
    void Toggle_Music(Engine::Toggle* toggle);
    void OnCellTap(int row, int column);

    // Deals a new board (the delayed call after the last match of a board).
    void DealBoard();
    bool IsDealPending() const;

private:
    void ValidateSceneData();
    void ShowMenu();
    void StopGame();
    void LayOut();
    void ChangeScore(int delta);
    void GameOver();
    void PlayClip(int first, int last);
    std::shared_ptr<Engine::Sprite> DrawPicture() const;
    std::shared_ptr<Engine::Sprite> DrawPictureUnlike(const std::shared_ptr<Engine::Sprite>& other) const;
    void ReturnCells();

    std::vector<const std::vector<std::shared_ptr<Engine::Sprite>>*> _sets;
    // The countdown's second, counted on the integer clock so a tick lands on its exact frame.
    int64_t _micros = 0;
    int64_t _lastMicros = 0;
    ArcadeBestScore _best = ArcadeBestScore::Fixed(kBestKey);
};
