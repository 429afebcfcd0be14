#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBall.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameManager.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerPlayer.h"
#include "Tests/Support/SceneTest.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Lumora::Testing {

// The game's real scenes on a portrait phone screen, with the event system and a 2D world, played through taps,
// pointer moves and frames. Ball placements stand in for a player's aim where a test needs one exact contact.
class BricksBreakerTest : public SceneTest {
protected:
    BricksBreakerTest();

    static BricksBreakerGameManager& Game();
    static BricksBreakerPlayer& Paddle();
    static BricksBreakerBall& MainBall();

    // The start button, then a tap on the field: the main ball is off.
    void StartPlaying();
    // A tap on the field, away from every button.
    void TapField();
    // The pointer moves over the field to world x; two frames.
    void PointAt(float worldX);
    // Moves the ball and gives it a velocity, as an aimed shot would.
    static void Aim(BricksBreakerBall& ball, Engine::Vector2 position, Engine::Vector2 velocity);
    static void Park(BricksBreakerBall& ball, Engine::Vector2 position) { Aim(ball, position, {}); }
    // Sends the ball straight up into the piece from just below it and plays until the piece has gone.
    bool BreakFromBelow(BricksBreakerBall& ball, const std::string& pieceName);
    // The level's bricks and bridges that are still standing, in layout order.
    static std::vector<Engine::GameObject*> Pieces();
    static Engine::GameObject* PieceNamed(const std::string& name);
    // Scripts the draws of the next broken brick: pick-up `item` (0 to 7) at world x, painted in the mode's second
    // colour in the coloured modes.
    static void ScriptDrop(int item, float x);
    static Engine::Vector2 ScreenOf(Engine::Vector2 world);
    static std::string TextOf(const Engine::Text* text);
};

}  // namespace Lumora::Testing
