#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

class CompareSizeItem;
class CompareSizeSlot;

namespace Engine {
class AudioClip;
class AudioSource;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// Compare sizes: number tiles lie in a choice area and the player drags them into the slot row from the largest to
// the smallest before the puzzle's time runs out. A solved puzzle scores 2 and deals the next; every few puzzles the
// count of numbers grows and the time shrinks.
class CompareSizeController : public ComponentSingleton<CompareSizeController> {
public:
    static constexpr const char* kBestKey = "CompareSizesScore";
    static constexpr int kLargest = 30;
    static constexpr int kPuzzleScore = 2;
    static constexpr int kShortestWait = 15;
    static constexpr int kLongestWait = 40;

    int WaitTime = 30;
    int WrongTipTime = 8;
    float CurrTime = 0.0f;
    int LevelUpTimes = 5;
    int CompareNumMin = 2;
    int CompareNumMax = 6;
    int CurrNumCount = 2;
    int CurrLevelTimes = 1;
    int Score = 0;
    bool isPlay = false;
    bool isTip = false;
    Engine::Handle<Engine::Text> GameScoreText, GameTimeText, EndScoreText, EndHistoryScoreText;
    Engine::Handle<Engine::Transform> PosGroup, ChoiceGroup;
    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SetPanel, OverPanel;
    std::vector<int> TargetOrder;
    Engine::Handle<Engine::GameObject> ChoiceItem, PosItem;
    std::vector<Engine::Handle<CompareSizeItem>> Items;
    std::vector<Engine::Handle<CompareSizeSlot>> Slots;
    std::shared_ptr<Engine::AudioClip> LargeToSmall, GameWinClip, GameOverClip, WrongClip;
    Engine::Handle<Engine::AudioSource> AudioSource;
    Engine::Handle<Engine::Toggle> MusicToggle;

    void Start() override;
    void Update() override;

    void StartBtnOnClick();
    void SetBtnOnClick(bool open);
    void HomeBtnOnClick(bool isMain);
    void Toggle_Music(Engine::Toggle* toggle);
    // The puzzle is solved when slot i holds TargetOrder[i] for every slot.
    void TestRow();

private:
    void ValidateSceneData();
    void Deal();
    void NextPuzzle();
    void End();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
    void ShowTime();
    Engine::Routine Win();

    bool _playingBeforePause = false;
    long _shownTime = -1;
    ArcadeBestScore _best = ArcadeBestScore::Fixed(kBestKey);
};
