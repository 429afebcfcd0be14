#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"
#include "Tests/Support/SceneTest.h"

#include <functional>
#include <string>

class H_S_VehicleController;

namespace Lumora::Testing {

// The highway runner's real scenes on a portrait phone screen with the 3D world, played through their buttons,
// pointer and frames. `BeforeRun`, when set, changes the in-game scene after it is built and before it starts (the
// level table, say).
class DozedizEruvorTest : public SceneTest {
protected:
    DozedizEruvorTest();
    void TearDown() override;

    static inline std::function<void(H_S_IngameManager&)> BeforeRun;

    static H_S_ServicesManager& Hub();
    static H_S_IngameManager& Game();
    static H_S_PlayerController& Skater();
    static H_S_PoolManager& Pool();
    static H_S_ViewManager& Views();
    static std::string TextOf(const std::string& path);

    // Every level row of the in-game scene made to `row` (its range kept).
    static void EveryRow(const std::function<void(H_S_LevelConfiguration&)>& row);
    // The run entered and riding (its 0.15 s start wait over).
    void EnterRun();
    // Frames until `scene` is active (through the loading scene), and its first frame.
    bool ArriveAt(const std::string& scene);
    // A vehicle from the pool placed at `at` facing -z and set going at `speed`.
    static H_S_VehicleController* VehicleAt(Engine::Vector3 at, float speed);
    // The skater's update switched off, so that it stays where a test puts it while it is riding.
    static void HoldSkater(Engine::Vector3 at);
};

}  // namespace Lumora::Testing
