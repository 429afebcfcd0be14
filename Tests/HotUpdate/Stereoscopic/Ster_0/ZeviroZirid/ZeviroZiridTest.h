#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// The snake runner's real scenes on a portrait phone screen with the 3D world and the visibility pass, played
// through their buttons, drags and frames.
class ZeviroZiridTest : public SceneTest {
protected:
    ZeviroZiridTest();

    static B_S_ServicesManager& Hub();
    static B_S_IngameManager& Director();
    static B_S_PlayerController& Snake();
    static B_S_PoolManager& Pool();
    static int Total() { return Hub().CoinManager()->TotalCoins(); }
    static int Score() { return Hub().ScoreManager()->CurrentScore; }
    static void SetScore(int score) { Hub().ScoreManager()->CurrentScore = score; }
    static int Segments() { return static_cast<int>(Snake().listActiveBodyPartControl.size()); }
    static std::string TextOf(const std::string& path);
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }

    // The run entered and its speed-up over (2 s): the snake moves at its full starting speed.
    void EnterRunAtSpeed();
    // A block of `number` from the pool standing `ahead` units in front of the head, in its line.
    static void BlockAhead(int number, float ahead);
    // Frames until `scene` is active (through the loading scene), at most a few seconds, and its first frame.
    bool ArriveAt(const std::string& scene);
};

}  // namespace Lumora::Testing
