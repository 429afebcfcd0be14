#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundTemplateConfiguration.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

class H_S_FinishRoadController;
class H_S_GroundController;
class H_S_ItemController;
class H_S_ObstacleController;
class H_S_RoadController;
class H_S_VehicleController;

// The run's pools: every getter hands out an inactive object for the caller to place and show. Vehicles and
// obstacles are keyed by their template's name; side grounds by the environment's templates.
class H_S_PoolManager : public ComponentSingleton<H_S_PoolManager, Felmoor::DozedizEruvorRules::kSingleton> {
public:
    using Pool = std::vector<Engine::Handle<Engine::GameObject>>;

    Engine::Handle<H_S_ItemController> coinItemControllerTemplate, magnetItemControllerTemplate,
        shieldControllerTemplate;
    Engine::Handle<H_S_RoadController> roadControllerTemplate;
    Engine::Handle<H_S_FinishRoadController> finishroadControllerTemplate;
    std::vector<Engine::Handle<H_S_VehicleController>> vehicleControllerTemplates;
    std::vector<Engine::Handle<H_S_ObstacleController>> obstacleControllerTemplates;
    std::vector<H_S_GroundTemplateConfiguration> groundTemplateConfigurations;

    Pool listCoinItemController, listMagnetItemController, listShieldItemController, listRoadController,
        listVehicleController, listObstacleController, listLeftGroundController, listRightGroundController;

    // Twice the extents of the road template's surface.
    Engine::Vector3 GetRoadSize() const;
    H_S_ItemController* GetCoinItemController();
    H_S_ItemController* GetMagnetItemController();
    H_S_ItemController* GetShielItemdController();
    H_S_RoadController* GetRoadController();
    H_S_VehicleController* GetVehicleController();
    H_S_ObstacleController* GetObstacleController();
    H_S_GroundController* GetLeftGroundController();
    H_S_GroundController* GetRightGroundController();
    // A new copy each call, kept by nobody.
    H_S_FinishRoadController* GetFinishRoadController();

    // A left ground `halfWidth` toward -x of `at` and a right one as far toward +x, both shown.
    void LineWithGrounds(Engine::Vector3 at, float halfWidth);
};
