#pragma once

#include "Engine/Core/Routine.h"
#include "Scripts/Control/IUpdater.h"
#include "Scripts/Model/Tables/NativeSceneConfig.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The scene switcher on the shell object: enters a scene of the scene table by name after bringing its asset
// package up to date, with the shell's loading panel showing progress, then runs the caller's callback.
class AssetPackageRequest : public ComponentSingleton<AssetPackageRequest>, public IUpdater {
public:
    using Callback = std::function<void()>;

    // Starts a scene change; `action` (may be empty) runs once the scene has loaded.
    void UpdatePackage(const std::string& scene, Callback action = nullptr);
    // The package error box's retry: the last change again, same scene and callback.
    void RestUpdatePackage();

    void OnMessage(const std::string& msg) override;
    void OnProgress(float progress) override;
    void OnVersion(const std::string& ver) override;
    void OnUpdateFinish(bool result, const std::optional<std::string>& error) override;

    // The scene last asked for, and its table row when it had one.
    const std::string& RequestedScene() const { return _scene; }
    const std::optional<NativeSceneConfig::Config>& CurrentConfig() const { return _config; }

    // The second half of a scene change: global reset, scene load, orientation, callback.
    void LoadSceneAsync();

private:
    // Reports of one request; those of a request that a newer one replaced are dropped, so only the latest
    // request's progress shows and only its finish loads a scene.
    class RequestUpdater;

    Engine::Routine UpdatePackageRoutine(uint64_t request, std::string packageName);
    Engine::Routine LoadSceneRoutine(uint64_t request);
    bool IsLatest(uint64_t request) const { return request == _request; }

    std::optional<NativeSceneConfig::Config> _config;
    Callback _action;
    std::string _scene;
    // Row and callback of the latest change the lookup accepted: what its finish loads and runs.
    std::optional<NativeSceneConfig::Config> _running;
    Callback _runningAction;
    // Every UpdatePackage takes the next number; only the latest request's finish loads a scene.
    uint64_t _request = 0;
    // The request whose finish is being reported right now.
    uint64_t _reporting = 0;
};
