/*
 * Adds up an angle and sets it as the object's rotation, which carries child anchors round. At 20
 * degrees per second a turn takes 18 s, and it stops during a pause.
 */
#include "HotUpdate/Disinhibition/HappyFind/HFRing.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"

void HFRing::Update() {
    if (const HFManager* manager = HFManager::Instance.Get(); manager && CourseGame::IsPaused(manager->Panel_Set))
        return;
    _angle += DegreesPerSecond * Engine::Time::DeltaTime();
    if (_angle >= 360.0f) _angle -= 360.0f;
    GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, _angle});
}
