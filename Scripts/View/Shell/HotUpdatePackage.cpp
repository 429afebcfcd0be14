/*
 * Puts the state of a package update on screen: the loading panel, its bar and texts, and the
 * error box. Each part is reached through a handle, and a part whose handle gives null is skipped.
 * Showing the panel clears the bar and the progress text, so progress has to be set after
 * LoadSceneSetActive(true).
 */
#include "Scripts/View/Shell/HotUpdatePackage.h"

#include "Engine/Platform/Device.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

void HotUpdatePackage::LoadSceneSetActive(bool isactive) {
    if (Engine::GameObject* panel = LoadSceneAsync.Get()) panel->SetActive(isactive);
    LoadSceneGif();
    if (isactive) {
        SetSliderProgress(0.0f);
        SetSliderProgress(std::string());
    }
}

void HotUpdatePackage::SetSliderProgress(float progress) {
    if (Engine::Image* bar = ProgressBar.Get()) bar->SetFillAmount(progress);
}

void HotUpdatePackage::SetSliderProgress(const std::string& msg) {
    if (Engine::Text* text = TextProgress.Get()) text->SetText(msg);
}

void HotUpdatePackage::SetSliderVersion(const std::string& ver) {
    // For "Maths,1.2,x" comma is 5 and end is 9, so the version is the 3 characters from index 6,
    // "1.2". Without a comma the whole string is the name.
    const size_t comma = ver.find(',');
    const std::string name = ver.substr(0, comma);
    std::string version;
    if (comma != std::string::npos) {
        // Only the second piece is the version; anything after a further "," is not shown.
        const size_t end = ver.find(',', comma + 1);
        version = ver.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
    }
    if (Engine::Text* text = TextVersion.Get()) text->SetText("课程名称：" + name + "\n版本信息：" + version);
}

void HotUpdatePackage::ShowLogError(const std::string&, const std::string&) {
    if (Engine::GameObject* box = PackageMessage.Get()) box->SetActive(true);
}

void HotUpdatePackage::BtnExit() {
    UtilityTool::PlatformUtility::QuitSoftware();
}

void HotUpdatePackage::BtnTeacher() {
    Engine::Device::Current().OpenUrl(HttpsConfig::ServiceUrl);
}

void HotUpdatePackage::BtnReload() {
    // The box closes before the retry starts, so a failure reported during that call can open it
    // again and leave it open.
    if (Engine::GameObject* box = PackageMessage.Get()) box->SetActive(false);
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->RestUpdatePackage();
}

std::string HotUpdatePackage::SceneGifUrl() {
    return HttpsConfig::ResourceUrl + "/Texture/Gif/AppBoot/LoadSceneAsync.gif";
}

void HotUpdatePackage::LoadSceneGif() {
    if (LoadGifUrl* gif = SceneGif.Get()) gif->LoadGif("场景加载", SceneGifUrl(), SceneGifSpeed, true);
}
