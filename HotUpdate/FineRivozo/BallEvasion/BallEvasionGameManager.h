#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeFlow.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/BallEvasion/BaseGunInfo.h"
#include "HotUpdate/FineRivozo/BallEvasion/GameState.h"
#include "HotUpdate/FineRivozo/BallEvasion/GunInfo.h"
#include "HotUpdate/FineRivozo/BallEvasion/PlayerInfo.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
}  // namespace Engine

namespace Corvath {

class BallEvasionCoin;
class BallEvasionGameUI;

// The run of ball evasion: the ball and its skins, the corridor of wall pairs with its coins, score and levels, and
// the states with their panels. One per scene, reached through Instance (lazy find; it also stores itself when it
// is created). The scene builder fills the scene data (templates, skins, panels, clips) before the creation step.
//
// Coordinates: world units, y up. A "left" pair runs up and to the right, and the ball climbs it with isLeftMove.
class BallEvasionGameManager
    : public ComponentSingleton<BallEvasionGameManager, SingletonCreation::StoreSelf, SingletonLookup::FindLazily> {
public:
    using WallPair = std::pair<GunInfo, GunInfo>;

    // Coloured unless plain: names holding "BallEvasion" are plain, "OceanAdventure" red and blue, others red and
    // green.
    static const ArcadeModeTable& Modes();
    // The scene whose camera blinks while a run is shown, and its animator parameter.
    static constexpr const char* kBlingScene = "TouchZoo";
    static constexpr const char* kBlingParameter = "IsBling";
    // What the walls and coins take for the ball.
    static constexpr const char* kPlayerWord = "Player";

    static constexpr int kStartPairs = 40;
    static constexpr size_t kMaxPairs = 60;
    static constexpr float kRefreshDelay = 5.0f;
    // An oldest pair this far below the ball goes.
    static constexpr float kRemoveBelow = 400.0f;
    static constexpr int kCoinChanceBelow = 15;  // of 100
    static constexpr size_t kMaxPooledCoins = 9;
    static constexpr float kStartMoveSpeed = 1.3f;
    static constexpr float kStartLevelUpTime = 0.02f;

    // `_clips` by index.
    static constexpr int kClipCoin = 0;
    static constexpr int kClipOver = 1;
    static constexpr int kClipTurn = 2;
    static constexpr int kClipBuy = 3;

    // Running pair number in the walls' names ("Gun_<index>_1"); back to 0 at every reset.
    static int index;

    float ballDiameter = 10.0f;
    bool isLeftMove = true;
    // World units per frame, on both axes: a faster frame rate makes a faster run.
    float moveSpeed = kStartMoveSpeed;
    float createIntervalTime = 0.5f;
    int level = 1;
    // Seconds from one level-up to the next; grows with every level.
    float levelUpTime = kStartLevelUpTime;
    // Seconds since the last level-up.
    float passTime = 0.0f;
    float originOffset = 0.0f;
    // Running wall number.
    int number = 0;
    // Ball position minus camera position, measured when the scene starts.
    Engine::Vector3 cameraOffset;
    int CurrentScore = 0;
    // The empty "Map" object holding every wall of the corridor.
    Engine::Handle<Engine::GameObject> mapParent;

    // Scene data.
    std::vector<PlayerInfo> playerInfos;
    Engine::Handle<Engine::GameObject> coinTemplate;
    Engine::Handle<Engine::Camera> mainCamera;
    Engine::Handle<Engine::Animator> cameraAnimator;
    Engine::Handle<Engine::GameObject> startPanel, playerSelectPanel, gamePanel, overPanel;
    Engine::Handle<BallEvasionGameUI> gameUI;
    Engine::Handle<Engine::AudioSource> audioSource;
    void SetGunTemplates(std::vector<Engine::Handle<Engine::GameObject>> templates);
    void SetClips(std::vector<std::shared_ptr<Engine::AudioClip>> clips);

    void OnCreated() override;
    void Start() override;
    void Update() override;

    GameState gameState() const { return _flow.State(); }
    // Shows the panels of `state` and, in "TouchZoo", starts or stops the camera's blinking.
    void ChangeGameState(GameState state);
    // The wait-to-start button.
    void Play();
    // Coins of the pool gone, ball at the origin, counters back to their start values, a fresh corridor.
    void Reset(GameState state);
    // Selects skin i and puts a new ball of it where the old one was.
    void SwapPlayer(int i);
    // The run is over: its sound, then the game-over texts.
    void OverGame();

    // A fresh corridor of kStartPairs pairs; the refresh routine of the previous one stops.
    void CreateMap();
    // Places one more wall pair on top of the corridor.
    void CreateGun();
    // The templates of the next pair of orientation `isLeft`.
    std::pair<int, int> FindFirstValidGroup(bool isLeft) const;
    // Playing only. -1: the oldest pair; otherwise every pair with a wall of that number, newest first.
    void RemoveGun(int gunNumber);
    // A coin beside one wall of pair `pairIndex`, from the pool when it has one.
    void CreateCoin(size_t pairIndex);
    // The ball touched `coin`: its sound, one more coin owned, the coin hidden and pooled.
    void CollectCoin(BallEvasionCoin& coin);
    // A press of `button` this frame that is not on any of the `ignored` UI elements.
    bool MouseDown(int button, const std::vector<Engine::Handle<Engine::GameObject>>& ignored) const;
    void PlayClip(int clip);

    // Oldest first.
    const std::vector<WallPair>& Pairs() const { return _goList; }
    const std::vector<BaseGunInfo>& GunTemplates() const { return _baseGunInfos; }
    // Pooled coins, including ones whose wall has gone.
    size_t PooledCoins() const { return _coinList.size(); }
    Engine::GameObject* Player() const { return _player.Get(); }
    const ArcadeMode& Mode() const { return _mode; }
    Engine::GameObject* PausePanel() const { return _pausePanel.Get(); }
    Engine::GameObject* WaitToStartButton() const { return _waitToStartButton.Get(); }
    Engine::GameObject* SettingButton() const { return _settingButton.Get(); }

private:
    Engine::Routine Refresh();
    void CreatePlayer();
    void RestoreUnlockedPlayers();
    void PaintPlayer();
    void FollowPlayer();
    void DestroyPair(const WallPair& pair);
    int WallNumber(const GunInfo& wall) const;
    GunInfo PlaceWall(const BaseGunInfo& base, Engine::Vector2 position, bool isLeft, float parallelOffset,
                      int wallNumber, const char* suffix);
    Engine::GameObject* TakeCoin();
    void FindUiParts();

    ArcadeMode _mode;
    bool _blingScene = false;
    ArcadeFlow<GameState> _flow{GameState::Idle, GameState::Playing, GameState::Pause};
    std::vector<Engine::Handle<Engine::GameObject>> _gunTemplates;
    std::vector<BaseGunInfo> _baseGunInfos;
    std::vector<WallPair> _goList;
    std::vector<Engine::Handle<Engine::GameObject>> _coinList;
    std::vector<std::shared_ptr<Engine::AudioClip>> _clips;
    float _safeDist = 5.0f;
    Engine::Handle<Engine::GameObject> _player;
    Engine::Handle<Engine::GameObject> _pausePanel, _waitToStartButton, _settingButton;
    std::vector<Engine::Handle<Engine::GameObject>> _ignoredByTap;
    std::vector<float> _lengths;
    Engine::RoutineHandle _refresh;
};

}  // namespace Corvath
