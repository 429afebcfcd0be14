#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

class VizezidiMove;
class VizezidiPlayer;

namespace Engine {
class AudioClip;
class BoxCollider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// Vizezidi: the player drags a piece onto an animal of the other colour and lets go; each match gives a new animal and
// new colours, at difficulty 0 in new places. At difficulty 1 the animal wanders, at 2 it also hops. The countdown
// ends the game. The course fixes the difficulty (a level tag) or, from 3 on, the chooser asks.
class VizezidiGameManager : public ComponentSingleton<VizezidiGameManager> {
public:
    static constexpr const char* kDifficultyKey = "VizezidiDifficulty";
    static constexpr const char* kBestKey = "VizezidiBestScore";
    static constexpr float kGlideSeconds = 3.0f;
    static constexpr float kColliderDepth = 0.4f;
    // Placements and glide targets drawn before giving up on a spot apart from the other piece.
    static constexpr int kMaxDraws = 64;

    // A game is running; it outlives the scene, so the manager clears it when it is created.
    static inline CourseStartFlag isGame{false};

    Engine::Handle<VizezidiPlayer> vizezidiPlayer;
    Engine::Handle<VizezidiMove> vizezidiMove;
    std::vector<std::shared_ptr<Engine::Sprite>> SkinList, Bglist;
    Engine::Handle<Engine::SpriteRenderer> BGImage;
    std::vector<std::shared_ptr<Engine::AudioClip>> audioClips;
    int Timer = 300;
    float _timer = 0.0f;
    int _score = 0;
    int _diff = 0;
    bool IsMouseInput = false;
    // A drop may count: set by a press, cleared by the match it makes.
    bool IsCollision = false;
    Engine::Handle<Engine::BoxCollider2D> BoxCollider;
    // Half the view's width and height in world units.
    Engine::Vector2 PointRect;
    // The two pieces' sprite widths and heights added.
    float width = 0.0f, height = 0.0f;
    Engine::Handle<Engine::Text> TextGameScore, TextGameTime, TextOverScore, TextOverBest;
    Engine::Handle<Engine::GameObject> Panel_Main, Panel_Game, Panel_Set, Panel_End, Panel_Select;
    Engine::Handle<Engine::Transform> LeftTopLevelGroup;

    void OnPlayBtnOnClick();
    void ButtonStartGame(int difficulty);
    void LoadScene(bool isMain);
    void Toggle_Music(const Engine::Toggle* toggle);
    void OnSettings(bool open);
    // The dragged piece overlaps the animal in a physics step.
    void OnPiecesMeet();
    // Presses and matches count only while a game runs and the settings panel is closed.
    bool AcceptsDrags() const;
    bool IsOver() const { return _over; }
    // The animal's glide: where it is headed and how far it is.
    Engine::Vector3 GlideTarget() const { return _glideTo; }

    void OnCreated() override;
    void Start() override;
    void Update() override;

private:
    void StartPlay(int difficulty);
    void Place();
    void AddCollider();
    void NextGlide();
    void Glide(float dt);
    void GameOver();
    Engine::Vector3 DrawPoint(Engine::Vector2 halfSize) const;
    bool Apart(Engine::Vector3 a, Engine::Vector3 b) const;

    bool _over = false;
    bool _wandering = false;
    Engine::Vector3 _glideFrom, _glideTo;
    float _glideTime = 0.0f;
    ArcadeBestScore _best = ArcadeBestScore::Fixed(kBestKey);
};
