/*
 * Keeps a single shell alive across scene loads and passes calls made through ShellBoxes on to its
 * four panels. Creation registers the object, Start settles which copy stays, and OnDestroy
 * withdraws the registration. Forwarded calls check their panel handle first and do nothing when
 * the panel is gone. InitGlobalConfig touches no panel: it resets engine values and clears shared
 * caches between scenes.
 */
#include "Scripts/Control/HotUpdateCtr.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics3D/Physics.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/ErrorLogManager.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"

void HotUpdateCtr::OnCreated() {
    ShellBoxes::SetCurrent(this);
}

void HotUpdateCtr::Start() {
    HotUpdateCtr* other = nullptr;
    for (HotUpdateCtr* c : Engine::FindObjectsOfType<HotUpdateCtr>()) {
        // A copy already waiting for destruction does not count, or this one would give way to a
        // shell that is about to vanish.
        if (c != this && !c->GetGameObject()->IsDestroyPending()) {
            other = c;
            break;
        }
    }
    if (other) {
        // The boot scene was entered again. Its creation steps made this copy the registered one; the shell
        // that is already running takes that back, and this copy goes before any of its panels act.
        other->Register();
        Engine::GameObject* self = GetGameObject();
        self->SetActive(false);
        Engine::Destroy(self);
        return;
    }
    Engine::DontDestroyOnLoad(GetGameObject());
    Register();
    if (System.Alive()) System->InitSystemSetting();
    if (WarmTip.Alive()) WarmTip->InitWarmTipSet();
}

void HotUpdateCtr::OnDestroy() {
    // Clears the entry only if it is still this object's. A duplicate is destroyed after the
    // running shell has registered again, and must not wipe that registration. The cast gives both
    // sides the same pointer type.
    if (ShellBoxes::Current() == static_cast<IShellBoxes*>(this)) ShellBoxes::SetCurrent(nullptr);
}

// Covers the sibling components too, since a duplicate shell brings its own copies of them. Either
// may be absent, in which case its registration is left untouched.
void HotUpdateCtr::Register() {
    StoreAsInstance();
    ShellBoxes::SetCurrent(this);
    if (auto* stack = GetComponent<SetActiveRequest>()) stack->StoreAsInstance();
    if (auto* switcher = GetComponent<AssetPackageRequest>()) switcher->StoreAsInstance();
}

void HotUpdateCtr::OpenGameTime() {
    if (Gaming.Alive()) Gaming->OpenGameTime();
}

void HotUpdateCtr::WindowsPanelSet() {
    if (System.Alive()) System->WindowsPanelSet();
}

void HotUpdateCtr::OpenDateRequest() {
    if (System.Alive()) System->OpenDateRequest();
}

void HotUpdateCtr::OpenLoginExpired() {
    if (System.Alive()) System->OpenLoginExpired();
}

void HotUpdateCtr::LoginExpiredPanelSet() {
    if (System.Alive()) System->QuitAppPanelSet();
}

void HotUpdateCtr::StatusBarTip(const std::string& conent) {
    if (WarmTip.Alive()) WarmTip->StatusBarTip(conent);
}

void HotUpdateCtr::OpenNotReachable() {
    if (WarmTip.Alive()) WarmTip->OpenNotReachable();
}

void HotUpdateCtr::PackageLogError(const std::string& title, const std::string& content) {
    if (Package.Alive()) Package->ShowLogError(title, content);
}

// Empty strings and a progress of exactly 0 mean "no change". A call with "", "Name,3" and 0
// updates just the version text, so this method cannot move the bar back to 0.
void HotUpdateCtr::SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress) {
    HotUpdatePackage* package = Package.Get();
    if (!package) return;
    if (!msg.empty()) package->SetSliderProgress(msg);
    if (!ver.empty()) package->SetSliderVersion(ver);
    if (progress != 0.0f) package->SetSliderProgress(progress);
}

void HotUpdateCtr::LoadScenePanelSet(bool isActive) {
    if (Package.Alive()) Package->LoadSceneSetActive(isActive);
}

// Reads the panel object's own active state instead of keeping a flag; without a live panel the
// answer is false.
bool HotUpdateCtr::LoadingScene() const {
    return Package.Alive() && Package->LoadSceneAsync->ActiveSelf();
}

void HotUpdateCtr::WaitLoadActiveSet(bool isPopup) {
    if (System.Alive()) System->WaitLoadActiveSet(isPopup);
}

void HotUpdateCtr::ShowLogText(const std::string& text, double seconds) {
    if (WarmTip.Alive()) WarmTip->ShowLogText(text, seconds);
}

// AssetPackageRequest calls this just before loading a scene, so volume, time scale or gravity
// changed by the previous scene do not carry over. Anything the next scene needs from the cleared
// managers has to be loaded afterwards.
void HotUpdateCtr::InitGlobalConfig() {
    Engine::AudioListener::SetVolume(1.0f);
    Engine::Time::SetTimeScale(1.0f);
    Engine::Physics::SetGravity(Engine::Vector3{0.0f, -9.81f, 0.0f});
    BundleManager::GetInstance().UnloadBundle();
    ResourcesManager::GetInstance().ClearResourecrs();
    TextureDataManager::GetInstance().ClearTexture();
    ErrorLogManager::ClearSent();
}
