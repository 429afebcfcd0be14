#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaEnvironmentPath.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Material;
class Texture2D;
}  // namespace Engine

// The run: its states (a new state raises GameStateChanged once, the same one again nothing), the score ticks, the
// chain of path pieces placed end to end by their renderers' bounds and pooled per environment and kind, the
// environment switch every distanceToUpdateEnvironment points with its ground colour blend, and the pooled coin
// explosions.
class VovIradaGameManager : public ComponentSingleton<VovIradaGameManager> {
public:
    static inline Engine::Event<VovIradaGameState> GameStateChanged;
    static constexpr float kScoreTickSeconds = 0.04f;
    static constexpr float kFirstPathsSeconds = 5.0f;

    int firstPathNumer = 4;
    int distanceToUpdateEnvironment = 500;
    float groundColorLerpTime = 10.0f;
    std::shared_ptr<Engine::Material> groundMaterial;
    Engine::Handle<Engine::GameObject> coinExplodeTemplate;
    std::vector<Engine::Handle<Engine::GameObject>> firstPaths;
    std::vector<VovIradaEnvironmentPath> listEnvironmentPathTemplate;

    std::vector<VovIradaEnvironmentPath> listEnvironmentPath;
    std::vector<Engine::Handle<Engine::GameObject>> listCoinExplode;
    Engine::Handle<Engine::GameObject> currentPath;
    int environmentIndex = 0;
    int previousEnvironmentIndex = 0;
    int pathTemplateIndex = -1;

    VovIradaGameState GameState() const { return _gameState; }
    void SetGameState(VovIradaGameState state);

    void Start() override;

    void PlayingGame();
    void GameOver() { SetGameState(VovIradaGameState::GameOver); }
    void Revive() { SetGameState(VovIradaGameState::Revive); }
    void SetContinueGame() { PlayingGame(); }
    void CreateNextEnvironmentPath();
    // An inactive copy of the next kind of the current environment.
    Engine::GameObject* GetPath();
    void CreateCoinExplode(Engine::Vector3 pos);
    Engine::GameObject* GetCoinExplode();
    std::shared_ptr<Engine::Texture2D> LoadedScrenshot() const;

private:
    Engine::Routine DestroyFirstPaths();
    Engine::Routine ScoreTicks();
    Engine::Routine BlendGround(Engine::Color from, Engine::Color to);
    Engine::Routine Explode(Engine::Handle<Engine::GameObject> explode);
    void SwitchEnvironment();
    void SetUpRenderers();

    VovIradaGameState _gameState = VovIradaGameState::GameOver;
};
