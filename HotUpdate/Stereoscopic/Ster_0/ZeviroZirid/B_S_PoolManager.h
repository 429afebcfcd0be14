#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockConfig.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentPack.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

class B_S_GroundController;
class B_S_BlockController;
class B_S_BodyPartAdder;
class B_S_BodyPartController;
class B_S_ItemController;
class B_S_FadingTextController;

// The pools of the snake's track: each hands out its first free (hidden) object, else a new hidden copy of its
// template; the caller places, shows and initialises it. When the scene starts the selected skin goes on the
// segment, adder and shield templates, so copies made later wear it.
class B_S_PoolManager : public ComponentSingleton<B_S_PoolManager> {
public:
    using Pool = std::vector<Engine::Handle<Engine::GameObject>>;

    Engine::Handle<Engine::GameObject> bodyPartAdderTemplate, bodyPartTemplate, coinTemplate, shieldTemplate,
        magnetTemplate, fadingTextTemplate;
    std::vector<Engine::Handle<Engine::GameObject>> blockTemplates;
    std::vector<B_S_EnvironmentPack> environmentPacks;

    Pool listGroundControl, listBlockControl, listBodyPartAdder, listBodyPartControl, listObstacleControl,
        listCoinControl, listShieldControl, listMagnetControl, listFadingTextControl, listLeftWall, listRightWall;

    void Start() override;

    // The size of the current environment's tile template's rendered bounds.
    Engine::Vector3 GetGroundSize() const;
    B_S_GroundController* GetGroundControl();
    B_S_BlockController* GetBlockControl(const std::vector<B_S_BlockConfig>& listBlockConfig);
    Engine::GameObject* GetObstacleControl();
    B_S_ItemController* GetCoinControl();
    B_S_ItemController* GetShieldControl();
    B_S_ItemController* GetMagnetControl();
    B_S_BodyPartAdder* GetBodyPartAdder();
    B_S_BodyPartController* GetBodyPart();
    B_S_FadingTextController* GetFadingTextControl();
    Engine::GameObject* GetLeftWall();
    Engine::GameObject* GetRightWall();

    // A type drawn among the rows the score allows, each qualifying row one chance; EASY when none does.
    B_S_BlockType RandomAvailableBlockType(const std::vector<B_S_BlockConfig>& listBlockConfig);
    Engine::GameObject* GetBlockTemplate(B_S_BlockType type) const;

    // The environment pack in use (null when the index names none).
    const B_S_EnvironmentPack* CurrentPack() const;

private:
    static Engine::GameObject* DrawTemplate(const B_S_EnvironmentPack::Templates& list);
    std::vector<B_S_BlockType> _qualifying;
};
