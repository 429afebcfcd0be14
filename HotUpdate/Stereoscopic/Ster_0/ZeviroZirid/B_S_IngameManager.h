#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerState.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockConfig.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartAdderConfig.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_FadingTextConfig.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>
#include <vector>

// The snake run's director: the run's state and its change event, the environment's music, three difficulty caps
// that grow with the score, and the never-ending track, a queue of tiles laid one ahead of the other and recycled
// when the sweep behind the snake reaches them.
//
// Its start step comes after the pools' (the skin on the templates) and the snake's (which prepares it), since
// entering play sets the snake living.
class B_S_IngameManager : public ComponentSingleton<B_S_IngameManager> {
public:
    int firstEmptyGround = 5;
    int nextNormalGround = 5;
    float firstGroundZPos = -5.0f;
    int minBodyPartAdder = 2;
    int maxBodyPartAdder = 8;
    int scoreToIncreaseBodyPartAdder = 30;
    int bodyPartAdderIncreaseAmount = 1;
    int minBlock = 5;
    int maxBlock = 13;
    int scoreToIncreaseBlock = 30;
    int blockIncreaseAmount = 1;
    int minObstacle = 3;
    int maxObstacle = 13;
    int scoreToIncreaseObstacle = 30;
    int obstacleIncreaseAmount = 1;
    int minCoin = 0;
    int maxCoin = 5;
    float shieldFrequency = 0.15f;
    float magnetFrequency = 0.01f;
    float textMovingUpSpeed = 10.0f;
    std::vector<B_S_BlockConfig> listBlockConfig;
    std::vector<B_S_BodyPartAdderConfig> listBodyPartAdderConfig;
    std::vector<B_S_FadingTextConfig> listFadingTextConfig;

    bool IsRevived = false;
    Engine::Vector3 groundSize;
    Engine::Vector3 nextGroundPos;
    int currentBodyPartAdderNumber = 0, currentBlockNumber = 0, currentObstacleNumber = 0;

    static int EnvironmentIndex() { return s_environmentIndex; }
    static void SetEnvironmentIndex(int index) { s_environmentIndex = index; }
    static Engine::Event<B_S_IngameState>& GameStateChanged() { return State::Changed; }

    B_S_IngameState IngameState() const { return _state.Get(); }

    void Start() override;

    void PlayingGame();
    void PauseGame();
    void UnPauseGame();
    void Revive();
    void SetContinueGame();
    void GameOver();

    void PlayBackgroundMusic(float delay);
    void PauseBackgroundMusic(float delay);
    void ResumeBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);

    void LoadScene(const std::string& sceneName, float delay);

    void CreateGround(bool isCreateObjects);
    void CreateBodyPartAdder(Engine::Vector3 pos);
    void CreateCoinItem(Engine::Vector3 pos);
    void CreateShieldItem(Engine::Vector3 pos);
    void CreateMagnetItem(Engine::Vector3 pos);
    void CreateBlock(Engine::Vector3 pos);
    void CreateObstacle(Engine::Vector3 pos);
    void CreateFadingText(float x, float y, float z, B_S_BlockType blockType);
    int GetRandomBodyPartNumber() const;
    int GetBlockNumber(B_S_BlockType blockType) const;

    // The current score (0 without the services).
    static int Score();

private:
    using State = Felmoor::RunnerState<B_S_IngameManager, B_S_IngameState>;
    enum class Music { Play, Pause, Resume, Stop };

    void SetState(B_S_IngameState state) { _state.Set(state); }
    Engine::Routine CRMusic(Music music, float delay);
    Engine::Routine CRIncreaseCap(int& cap, int start, int ceiling, int step, int increment);
    Engine::Routine CRLoadScene(std::string sceneName, float delay);

    static inline int s_environmentIndex = 0;
    State _state{B_S_IngameState::Ingame_GameOver};
};
