#include "Scripts/View/Shell/HotUpdateGaming.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/WebView.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <cmath>
#include <string>

void HotUpdateGaming::OpenGameTime() {
    _timer = 0.0f;
    _shownSeconds = -1.0f;
    _isCutTime = true;
    if (Engine::GameObject* overlay = GameTime.Get()) overlay->SetActive(true);
}

void HotUpdateGaming::ButQuitTrain() {
    // A page over the training would stay over the catalogue too.
    Engine::WebView::HideAll();
    _isCutTime = false;
    if (Engine::GameObject* overlay = GameTime.Get()) overlay->SetActive(false);
    const std::string scene = GameStatic::PackageName.empty() ? std::string("HomePage") : GameStatic::PackageName;
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(scene);
}

void HotUpdateGaming::Update() {
    if (!_isCutTime) return;
    _timer += Engine::Time::DeltaTime();
    // The text shows whole seconds: it is rebuilt only when they change, not every frame of a training.
    const float whole = std::floor(_timer);
    if (whole != _shownSeconds) {
        _shownSeconds = whole;
        if (Engine::Text* text = TextGameTime.Get()) text->SetText(UtilityTool::TimeUtility::TimeOfMs1(_timer));
    }
    // A tester's shortcut past long trainings; the text shows it from the next frame.
    if (Engine::Input::GetKey(Engine::KeyCode::LeftControl) && Engine::Input::GetKeyDown(Engine::KeyCode::Q)) {
        _timer += HiddenKeySeconds;
    }
}
