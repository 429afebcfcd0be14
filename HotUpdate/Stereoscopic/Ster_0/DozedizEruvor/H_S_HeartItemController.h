#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Transform;
}

// A heart of the HUD; a lost heart shows its disabled picture over it.
class H_S_HeartItemController : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> disabledImageTrans;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnUpdateStatus(bool isDisable);
};
