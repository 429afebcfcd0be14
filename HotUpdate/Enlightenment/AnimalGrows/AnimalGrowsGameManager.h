#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class AGMoving;

namespace Engine {
class Sprite;
class Text;
class Toggle;
}  // namespace Engine

// Animal grows: the player's animal stands in one of three lanes; a column of three animals slides in from the
// right, and the one met in the player's lane scores 1 when it shows the player's own picture and costs 1 otherwise.
// At scores 1, 3 and 5 (mod 6) the animal becomes a new one or grows into its next form. 60 s a game, or until the
// score would fall below 0. Play again and home act inside the scene.
class AnimalGrowsGameManager : public ComponentSingleton<AnimalGrowsGameManager> {
public:
    // One form of an animal: its two pictures (the first child renderer's, then the second's).
    struct Player {
        std::string Diffent;
        std::array<std::shared_ptr<Engine::Sprite>, 2> Sprites;
    };
    // One animal: its forms in growth order (at least three).
    struct Skins {
        std::string Name;
        std::vector<Player> Players;
    };

    static constexpr int kStartScore = 7;
    static constexpr float kPlaySeconds = 60.0f;
    static constexpr float kColumnSpeed = 3.0f;
    static constexpr float kFlashSeconds = 0.5f;
    // The player stands this far right of the view's left edge.
    static constexpr float kPlayerInset = 2.0f;

    std::vector<Skins> SkinList;
    Player PlayerData;
    size_t SkinsInGame = 0;
    Engine::Handle<Engine::GameObject> PlayeObj;
    Engine::Handle<AGMoving> MovingObj;
    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SetPanel, GameOverPanel;
    Engine::Handle<Engine::Text> TextTime, TextScore, TxtGameOverScore, TextGameGreatScore;

    float _wide = 0.0f;
    int _score = 0;
    float RemainingTime = kPlaySeconds;

    void GameStart();
    void GameBackHome();
    void GameSet();
    void GameContinue();
    void ToggleMusic(const Engine::Toggle* toggle);

    // A form drawn at random: an animal uniformly from SkinList, then one of its forms uniformly.
    const Player& RandomForm() const;
    // Adds `delta` to the score and shows it; a score below 0 becomes 0 and ends the game.
    void AddScore(int delta);
    // The player's form for the present score (see the class comment), shown on its two child renderers.
    void SetPlayerForm();
    // The game panel is up and neither the settings nor the game-over panel is.
    bool IsPlaying() const;
    bool IsOver() const;
    void GameOver();

    void Start() override;
    void Update() override;

private:
    void ShowScore();
    float _flashLeft = 0.0f;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
