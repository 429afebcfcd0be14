#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class AsyncOperation;
class Sprite;
}  // namespace Engine

// The loading scene's loader. Its target and picture are process-wide and keep the last value set: a caller sets
// them, then loads "B_S_Loading". When the scene starts, the target loads in the background while the loading text
// cycles "加载中." "加载中.." "加载中..." every 0.1 s; it then replaces the loading scene. A target that is empty or
// none of the game's scenes leads home.
class B_S_SceneLoader : public Engine::Component {
public:
    static inline std::string targetScene;
    static inline std::shared_ptr<Engine::Sprite> targetSprite;

    static void SetTargetScene(const std::string& sceneName, std::shared_ptr<Engine::Sprite> picture);
    // The scene the loader goes to for `target`.
    static std::string Destination(const std::string& target);

    void Start() override;
    // The background load of the target while it runs (null before the scene starts).
    const std::shared_ptr<Engine::AsyncOperation>& Operation() const { return _load; }

private:
    Engine::Routine CRLoad();

    std::shared_ptr<Engine::AsyncOperation> _load;
};
