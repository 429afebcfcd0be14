#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"

#include <memory>
#include <vector>

class SFCenterItem;
class SFMoveItem;

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Sprite;
class Text;
class Toggle;
}  // namespace Engine

// The snowflake factory: each deal paints sixteen snowflakes red or blue and shows one of the top eight in the centre's
// top half and one of the bottom eight in its bottom half; dragging a shown one into the centre scores, dragging any
// other costs a point. The game ends when the score falls to 0 or the minute runs out. Restart and home reload the
// scene, restart straight into a deal.
class SFGameManager : public Engine::Component {
public:
    static constexpr int kItems = 16;
    static constexpr int kHalf = kItems / 2;
    static constexpr int kStartScore = 5;

    // Cleared by restart, set by home: while clear, every load of the scene deals at once.
    static inline CourseStartFlag IsMain{true};

    std::vector<Engine::Handle<SFMoveItem>> SFMoveItems;
    // One picture per snowflake, all distinct.
    std::vector<std::shared_ptr<Engine::Sprite>> SnowSprites;
    Engine::Handle<SFCenterItem> CenterItem;
    int Score = 0;
    float RemainingTime = 60.0f;
    // A drag is in progress.
    bool IsMouseInput = false;
    std::shared_ptr<Engine::AudioClip> ClipRight, ClipWin, ClipWrong;
    Engine::Handle<Engine::AudioSource> SoundSource;
    Engine::Handle<Engine::Text> TextTime, TextScore, TxtGameOverScore, TextGameGreatScore;
    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SetPanel, GameOverPanel;

    void InitGameItem();
    void LoadScene(bool isMain);
    void ToggleMusic(const Engine::Toggle* toggle);
    void ChangeScore(int delta);
    // A snowflake came into the centre's trigger.
    void OnEnterCenter(SFMoveItem& item);
    void OnPause(bool isPause);
    // Snowflakes take presses only in play: a deal shown, no settings panel, not over.
    bool AcceptsDrags() const;
    bool IsOver() const;

    void Start() override;
    void Update() override;

private:
    void GameOver();
    void ShowTime();
    void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);

    int _shownSeconds = -1;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
