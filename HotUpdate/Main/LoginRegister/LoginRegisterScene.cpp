#include "HotUpdate/Main/LoginRegister/LoginRegisterScene.h"

#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/View/UiKit.h"

namespace {

// The first screen without a saved login: the backdrop and logo of its package and the way on to the home
// page. The login form itself comes with the account screens.
void BuildLoginRegister(Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("LoginRegister");
    Engine::Transform* root = canvas->GetTransform();
    Engine::Image* background = UiKit::AddImage(UiKit::Stretched("Background", root), Engine::Color::white, false);
    background->SetSprite(UiKit::SceneSprite(scene, "Background.png"));
    Engine::Image* logo = UiKit::AddImage(UiKit::Rect("Logo", root, {0.5f, 0.5f}, {360.0f, 360.0f}, {0.0f, 120.0f}),
                                          Engine::Color::white, false);
    logo->SetSprite(UiKit::SceneSprite(scene, "Logo.png"));
    UiKit::MakeButton("BtnEnter", root, "进入首页", {560.0f, 130.0f}, {0.0f, -420.0f},
                      Engine::Color{0.18f, 0.55f, 0.95f, 1.0f}, Engine::Color::white, [] {
                          if (AssetPackageRequest::Instance.Alive()) {
                              AssetPackageRequest::Instance->UpdatePackage("HomePage");
                          }
                      });
}

}  // namespace

void RegisterLoginRegisterScene() {
    Engine::SceneRegistry::Register("LoginRegister", LoginRegisterScenePath, BuildLoginRegister);
}
