#include "HotUpdate/Main/HomePage/HomePageScene.h"

#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/View/UiKit.h"

namespace {

// The home hub's backdrop and the way back to the login screen; the tabs and routes come with the home screen.
void BuildHomePage(Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("HomePage");
    Engine::Transform* root = canvas->GetTransform();
    Engine::Image* background = UiKit::AddImage(UiKit::Stretched("Background", root), Engine::Color::white, false);
    background->SetSprite(UiKit::SceneSprite(scene, "Background.png"));
    UiKit::MakeButton("BtnLogin", root, "返回登录", {560.0f, 130.0f}, {0.0f, -420.0f},
                      Engine::Color{0.18f, 0.55f, 0.95f, 1.0f}, Engine::Color::white, [] {
                          if (AssetPackageRequest::Instance.Alive()) {
                              AssetPackageRequest::Instance->UpdatePackage("LoginRegister");
                          }
                      });
}

}  // namespace

void RegisterHomePageScene() {
    Engine::SceneRegistry::Register("HomePage", HomePageScenePath, BuildHomePage);
}
