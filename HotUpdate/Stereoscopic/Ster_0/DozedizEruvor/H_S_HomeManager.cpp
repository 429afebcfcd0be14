/*
 * Sets up the home scene and keeps its road moving. Start shows the home view, dresses the skater
 * and lines the roads, and Update then moves the shared parent and recycles one road at a time.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeManager.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_SavedKeys.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"

void H_S_HomeManager::Awake() {
    // A stored 1039 stays, while 1040 becomes 1.
    if (Engine::Prefs::GetInt(H_S_SavedKeys::SAVED_LEVEL, 0) >= kLevelLimit) {
        Engine::Prefs::SetInt(H_S_SavedKeys::SAVED_LEVEL, 1);
    }
}

void H_S_HomeManager::Start() {
    if (H_S_ViewManager* views = H_S_ViewManager::Instance.Get()) views->OnShowView(H_S_ViewType::HOME_VIEW);
    H_S_CharacterInforController::DressAsSelected(skaterMeshFilter.Get(), skaterMeshRenderer.Get(),
                                                  skateboardMeshFilter.Get(), skateboardMeshRenderer.Get());
    H_S_GroundTemplateConfiguration::LineRoads(groundTemplateConfigurations, H_S_IngameManager::EnvironmentType,
                                               roadsTrans.Get());
}

void H_S_HomeManager::Update() {
    Engine::Transform* roads = roadsTrans.Get();
    if (!roads || roads->ChildCount() == 0) return;
    roads->SetPosition(roads->Position() - Engine::Vector3{0.0f, 0.0f, kRoadSpeed * Engine::Time::DeltaTime()});
    Engine::Transform* first = roads->GetChild(0);
    // Waits until the first road has reached z -30 or less, then moves it to the far end.
    if (first->Position().z > -30.0f) return;
    const Engine::Transform* last = roads->GetChild(roads->ChildCount() - 1);
    // Local positions are used because the parent keeps moving. With the last road at local z 125,
    // this one goes to 150.
    first->SetLocalPosition(last->LocalPosition() + Engine::Vector3{0.0f, 0.0f, 25.0f});
    // Child order is the queue: without this, the same road would stay first and the others would
    // never be recycled.
    first->SetAsLastSibling();
}
