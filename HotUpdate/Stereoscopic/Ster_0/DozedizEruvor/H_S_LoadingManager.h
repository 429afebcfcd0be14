#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class AsyncOperation;
}

// The highway game's loading scene: the loading view fills in steps of 2% (at least a frame each) up to 96%, then
// the target loads in the background and replaces the loading scene. The target is process-wide and keeps the last
// value set; one that is empty or none of the game's scenes leads home.
class H_S_LoadingManager : public Engine::Component {
public:
    static inline std::string targetScene;

    static void SetTargetScene(const std::string& sceneName) { targetScene = sceneName; }
    static std::string Destination(const std::string& target);

    void Start() override;
    // The background load once it has begun (null before).
    const std::shared_ptr<Engine::AsyncOperation>& Operation() const { return _load; }

private:
    Engine::Routine CRLoad();
    std::shared_ptr<Engine::AsyncOperation> _load;
};
