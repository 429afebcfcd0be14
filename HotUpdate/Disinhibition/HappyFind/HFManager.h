#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class Dropdown;
class Image;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// Happy find: a target picture shown as two overlaid copies, pure red and pure green, and eight gliding items below
// shown the same way; the player taps the item that shows the target. Every tap deals new pictures and a new
// target: right +10, wrong -10 (0 or less ends at once), and the play time runs out.
class HFManager : public ComponentSingleton<HFManager> {
public:
    static constexpr const char* kLevelKey = "HappyFindLevel";
    static constexpr const char* kDifficultyKey = "HappyFindDifficulty";
    static constexpr const char* kBestKey = "HappyFindBEstScore";
    static constexpr const char* kBestLabel = "历史最佳：：";
    static constexpr int kItems = 8;
    static constexpr int kStartScore = 100;
    static constexpr int kStep = 10;
    static constexpr double kDirectStartSeconds = 0.25;

    std::vector<std::shared_ptr<Engine::Sprite>> bRSprites;
    std::vector<Engine::Handle<Engine::GameObject>> objs;
    std::vector<std::shared_ptr<Engine::AudioClip>> soundList;
    Engine::Handle<Engine::Image> b, r;
    Engine::Handle<Engine::GameObject> Panel_Main, Panel_Game, Panel_End, Panel_Set, PanelChoose;
    Engine::Handle<Engine::Text> TextGameScore, TextGameTime, TextOverScore, TextOverBest;
    Engine::Handle<Engine::Dropdown> D_Level;
    Engine::Handle<Engine::Transform> LeftTopLevelGroup;
    Engine::Handle<Engine::Toggle> MusicToggle;
    // Seconds of play (scene data).
    float Timer = 60.0f;
    Engine::Handle<Engine::GameObject> go;
    int cuurScore = kStartScore;
    int _diff = 0;
    bool _isGame = false;
    float _timer = 0.0f;
    // The position of the item showing the target in the deal.
    int Target = -1;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPlayBtnOnClick();
    void StartGame(int difficulty);
    void Reshing(bool isImage);
    void LoadScene(bool isMain);
    void Toggle_Music(Engine::Toggle* toggle);
    void OnSettingBtnOnClick();
    void OnContinueBtnOnClick();

private:
    void ValidateSceneData();
    Engine::Routine Begin();
    void Play();
    void Deal();
    void End();
    void ShowScore();

    ArcadeBestScore _best = ArcadeBestScore::Fixed(kBestKey, {.Label = kBestLabel});
};
