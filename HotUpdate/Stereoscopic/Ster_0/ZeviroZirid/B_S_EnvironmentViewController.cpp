/*
 * Slides the environment list into view on show and resets it on hide, leaving the movement to the
 * view manager.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

void B_S_EnvironmentViewController::OnShow() {
    Engine::RectTransform* rect = environmentItemScrollView.Get();
    B_S_ViewManager* views = B_S_ViewManager::Instance.Get();
    if (!rect || !views) return;
    const Engine::Vector2 at = rect->AnchoredPosition();
    // Only y moves, to 0; x is kept.
    views->MoveRect(rect, at, {at.x, 0.0f}, 0.75f);
}

void B_S_EnvironmentViewController::OnDisable() {
    if (Engine::RectTransform* rect = environmentItemScrollView.Get()) {
        // OnShow starts from the current position, so this sets the start of the next slide.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, 500.0f});
    }
}

void B_S_EnvironmentViewController::CloseEnvironmentViewBtn() {
    B_S_ViewManager::Click();
    GetGameObject()->SetActive(false);
}
