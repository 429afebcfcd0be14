/*
 * Gives screens their common actions: opening links, showing and hiding objects, and going home.
 * Objects go through SetActiveRequest while it is alive and are otherwise switched directly.
 */
#include "Scripts/Control/ScreenCtr.h"

#include "Engine/Platform/Device.h"
#include "Scripts/Config/HttpsConfig.h"

void ScreenCtrBase::ButTouchTeacher() {
    OpenURL(HttpsConfig::ServiceUrl);
}

void ScreenCtrBase::OpenURL(const std::string& url) {
    if (!Engine::Device::Current().OpenUrl(url)) Engine::Log::Warning("could not open " + url);
}

void ScreenCtrBase::OpenObject(Engine::GameObject* go) {
    if (!go) return;
    if (SetActiveRequest::Instance.Alive()) {
        SetActiveRequest::Instance->OpenObject(go);
    } else {
        go->SetActive(true);
    }
}

void ScreenCtrBase::CloseObject(Engine::GameObject* go) {
    if (!go) return;
    if (SetActiveRequest::Instance.Alive()) {
        SetActiveRequest::Instance->CloseObject(go);
    } else {
        go->SetActive(false);
    }
}

// Takes the normal scene-change path, package update included; without a live switcher nothing
// happens.
void ScreenCtrBase::ButBackHome() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("HomePage");
}

void ScreenCtrBase::ClearPanels() {
    if (SetActiveRequest::Instance.Alive()) SetActiveRequest::Instance->ClearObject();
}
