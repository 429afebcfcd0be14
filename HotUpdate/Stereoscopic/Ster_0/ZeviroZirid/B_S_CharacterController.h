#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <vector>

class B_S_CharacterInfor;

// The skin carousel: copies of the skins in a row `characterSpace` apart along z, the current one enlarged and
// spinning. A slide moves the row one place, eased in and out; no slide is taken while one runs or past either end.
class B_S_CharacterController : public Engine::Component {
public:
    float characterSpace = 10.0f;
    float maxCharacterScale = 2.0f;
    float movingTime = 1.0f;
    float rotatingSpeed = 50.0f;
    std::vector<Engine::Handle<B_S_CharacterInfor>> listCharacterInfor;
    int currentCharacterIndex = 0;
    bool isMoving = true;

    void Start() override;
    // Forward (0, 0, 1) shows the skin before the current one, back (0, 0, -1) the one after.
    void MoveAllSkins(Engine::Vector3 direction);
    B_S_CharacterInfor* Current() const;

private:
    Engine::Routine CRWaitAndReady();
    Engine::Routine CRSlide(Engine::Handle<B_S_CharacterInfor> skin, Engine::Vector3 by);
    Engine::Routine CRScale(Engine::Handle<B_S_CharacterInfor> skin, float to);
};
