#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"
#include "Tests/Support/SceneTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FingertipEscapeCharactor;
class FingertipEscapeObstacle;

namespace Lumora::Testing {

// A portrait phone screen, the event system, a 2D world and the three fingertip-escape scenes registered. The finger
// is the mouse pointer unless a test touches the screen.
class FingertipEscapeTest : public SceneTest {
protected:
    FingertipEscapeTest();

    FingertipEscapeGameManager& Game();

    // The start panel's button, with the finger resting on the middle of the screen (where the figure stands).
    void StartPlaying();
    // Taps a button by path; fails the test when it cannot.
    void Tap(const std::string& path);

    // The finger over a world point (the mouse pointer moves there).
    void PointAt(Engine::Vector3 world);
    Engine::Vector2 ScreenPointOf(Engine::Vector3 world) const;
    // Runs frames until `done` holds; false when `seconds` of frames ran out first. `each` runs before every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {});

    // Takes the figure's box out of the world, for tests about the flow that must not end in a collision.
    void MakePlayerUntouchable(bool untouchable = true);
    // Whether the walls of a bar pair will pass over `point` (outside their gap) within `seconds`.
    bool BarsCross(Engine::Vector3 point, float seconds);
    // Steers the figure onto a key that can be taken until the score rises; false when none came in time. The figure
    // cannot be hurt on the way: its box is on only while it sits on the key with nothing else about to touch it.
    bool CollectAKey(double seconds = 120.0);
    // Steers the figure onto the nearest enemy that can hurt until the run ends; false when it did not in time.
    bool RunIntoAnEnemy(double seconds = 60.0);
    // Points the finger at the nearest enemy that can hurt, if any.
    void SteerToNearestEnemy();

    std::vector<FingertipEscapeCharactor*> EnemiesInPlay() const;
    std::vector<FingertipEscapeCharactor*> KeysInPlay() const;
    static FingertipEscapeCharactor* Mover(const Engine::Handle<Engine::GameObject>& h);
    static Engine::Vector3 PositionOf(const Engine::GameObject* go);

    static bool IsShown(const std::string& path);
    static std::string TextOf(const std::string& path);

    Engine::Vector2 Half() { return Game().ScreenToWorldSizeDiv2; }
};

}  // namespace Lumora::Testing
