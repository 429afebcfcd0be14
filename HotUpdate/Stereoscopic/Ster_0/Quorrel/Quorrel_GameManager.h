#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
}

class Quorrel_PlayerController;

// The run's state machine and the game's tuning. A state written anew raises GameStateChanged(new, old) once; the
// same state again raises nothing. Prepare shows the start panel, Playing runs, GameOver waits for a reload.
// isRestart and GameCount outlive reloads of the scene for the whole process.
class Quorrel_GameManager : public ComponentSingleton<Quorrel_GameManager> {
public:
    using State = Quorrel_GameState;

    static inline Engine::Event<State, State> GameStateChanged;
    static inline bool isRestart = false;

    static constexpr float kSkyFirstSeconds = 1.0f;

    // Track (read by the player controller).
    float width = 50.0f;
    float spacing = 12.0f;
    float lenght = 25.0f;
    int limitPlane = 60;
    float timeCreateBall = 0.5f;
    // Ball (the ball writes its current speed back into `speed` every frame).
    float speed = 200.0f;
    float swipeForce = 2000.0f;
    float increaseSpeedRatio = 0.05f;
    float limitSpeed = 300.0f;

    Engine::Color planeFirstColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color planeSecondColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color color1{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    Engine::Color color2{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color color3{1.0f, 0.0f, 0.0f, 1.0f};

    Engine::Handle<Quorrel_PlayerController> playerController;
    std::shared_ptr<Engine::Material> materialObjectColor1, materialObjectColor2, materialObjectColor3;
    std::shared_ptr<Engine::Material> materialChangeColor1, materialChangeColor2, materialChangeColor3;

    std::shared_ptr<Engine::Material> SkyMaterial;
    std::vector<Engine::Color> SkyColors = std::vector<Engine::Color>(6, Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    int colorIndex = 0;
    float timeIndex = 0.3f;

    static int GameCount();
    static void SetGameCount(int count);

    State GameState() const { return _gameState; }
    void SetGameState(State state);

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void PrepareGame();
    void StartGame();
    void GameOver();
    void RestartGame(float delay);
    void HidePlayer();
    void ShowPlayer();
    void SkyRandColor();
    void PlayerController_PlayerDied();

private:
    Engine::Routine CRRestartGame(float delay);

    State _gameState = State::Prepare;
    int _diedListener = 0;
};
