/*
 * Runs a scene change in two coroutines: the first updates the scene's package, the second resets
 * global state and loads the scene. UpdatePackage stores the accepted row and callback and gives
 * the change a number. A RequestUpdater carries that number and forwards reports to the shell's
 * loading panel only while it is the latest. A successful finish leads to LoadSceneAsync, which
 * checks the number again after its wait.
 */
#include "Scripts/Control/AssetPackageRequest.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Device.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"
#include "Scripts/Tools/AssetPackageTool.h"

class AssetPackageRequest::RequestUpdater final : public IUpdater {
public:
    RequestUpdater(AssetPackageRequest& owner, uint64_t request) : _owner(owner), _request(request) {}

    void OnMessage(const std::string& msg) override {
        if (_owner.IsLatest(_request)) _owner.OnMessage(msg);
    }
    void OnProgress(float progress) override {
        if (_owner.IsLatest(_request)) _owner.OnProgress(progress);
    }
    void OnVersion(const std::string& ver) override {
        if (_owner.IsLatest(_request)) _owner.OnVersion(ver);
    }
    void OnUpdateFinish(bool result, const std::optional<std::string>& error) override {
        if (!_owner.IsLatest(_request)) return;
        // Set only around the finish call, so that LoadSceneAsync ties the load to this request; 0
        // means no finish is being reported.
        _owner._reporting = _request;
        _owner.OnUpdateFinish(result, error);
        _owner._reporting = 0;
    }
    bool Wanted() const override { return _owner.IsLatest(_request); }

private:
    AssetPackageRequest& _owner;
    uint64_t _request;
};

void AssetPackageRequest::UpdatePackage(const std::string& scene, Callback action) {
    Engine::DeviceServices& device = Engine::Device::Current();
    if (device.Orientation() == Engine::ScreenOrientation::LandscapeLeft) {
        device.SetOrientation(Engine::ScreenOrientation::Portrait);
    }
    // Scene and callback are stored even when the lookup fails, so RestUpdatePackage repeats the
    // last scene asked for, not the last one accepted.
    _config = NativeSceneManager::GetInstance().UpdateNativeScene(scene);
    _action = std::move(action);
    _scene = scene;
    // The lookup has shown its toast. A change already running is not replaced: it finishes with its own row and
    // callback and takes its loading panel down, which would otherwise stay up over every tap.
    if (!_config) return;
    // Only an accepted scene takes a number. If request 4 is running and an unknown scene is asked
    // for, _request stays 4 and its reports still pass; an accepted one makes it 5 and silences
    // them.
    const uint64_t request = ++_request;
    _running = *_config;
    _runningAction = _action;
    StartCoroutine(UpdatePackageRoutine(request, _running->PackageName));
}

void AssetPackageRequest::RestUpdatePackage() {
    UpdatePackage(_scene, _action);
}

Engine::Routine AssetPackageRequest::UpdatePackageRoutine(uint64_t request, std::string packageName) {
    ShellBoxes::LoadScenePanelSet(true);
    // Lives in the coroutine frame, so the pointer given to the tool stays valid until the awaited
    // update ends.
    RequestUpdater updater(*this, request);
    co_await AssetPackageTool::UpdatePackage(std::move(packageName), &updater);
}

void AssetPackageRequest::OnMessage(const std::string& msg) {
    ShellBoxes::SetVersionProgressInfo(msg, "", 0.0f);
}

void AssetPackageRequest::OnProgress(float progress) {
    // Empty texts and a zero progress mean "leave as it is" to the shell, so each report changes
    // only its own part of the panel.
    ShellBoxes::SetVersionProgressInfo("", "", progress);
}

void AssetPackageRequest::OnVersion(const std::string& ver) {
    if (_running) ShellBoxes::SetVersionProgressInfo("", _running->ChinaSceneName + "," + ver, 0.0f);
}

void AssetPackageRequest::OnUpdateFinish(bool result, const std::optional<std::string>& error) {
    // An error is logged whatever the result; only the result decides whether the scene loads.
    if (error) Engine::Log::Error("OnUpdateFinish:" + *error);
    if (result) LoadSceneAsync();
}

void AssetPackageRequest::LoadSceneAsync() {
    StartCoroutine(LoadSceneRoutine(_reporting != 0 ? _reporting : _request));
}

Engine::Routine AssetPackageRequest::LoadSceneRoutine(uint64_t request) {
    if (!_running) co_return;
    // Row and callback are copied before the wait, because a newer UpdatePackage may overwrite the
    // members meanwhile.
    const NativeSceneConfig::Config config = *_running;
    const Callback action = _runningAction;
    const std::string path = NativeSceneManager::GetInstance().GetScenePath(config);
    ShellBoxes::InitGlobalConfig();

    const Engine::PackageResult loaded = co_await AssetPackageTool::LoadSceneAsync(path, false, config.PackageName);
    if (!loaded.Ok()) {
        // The package is up to date but its scene would not load: say so instead of leaving the panel up.
        Engine::Log::Error(config.ChinaSceneName + "场景加载失败:" + loaded.Message);
        if (!IsLatest(request)) co_return;
        ShellBoxes::PackageLogError(config.PackageName, loaded.Message);
        co_return;
    }
    // A newer change has started meanwhile: its own finish hides the panel and runs its callback.
    if (!IsLatest(request)) co_return;
    ShellBoxes::LoadScenePanelSet(false);
    if (config.IsLandscapeLeft) Engine::Device::Current().SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    // Runs last, with the panel down and the orientation set. Being a local copy, the callback may
    // itself start another scene change.
    if (action) action();
}
