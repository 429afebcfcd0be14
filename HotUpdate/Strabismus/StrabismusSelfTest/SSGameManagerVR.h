#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerBase.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

// The split-screen self-test: the clock pictures and the points are world sprites that the eye cameras draw. Each
// run begins with the placement countdown, during which both eyes see the world; after it only the tested eye does,
// until the next run begins.
class SSGameManagerVR : public SSGameManagerBase {
public:
    Engine::Handle<Engine::SpriteRenderer> TimerRenderer;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> LevelToggles;
    std::shared_ptr<Engine::Sprite> WeiXunZhong;
    std::shared_ptr<Engine::Sprite> Xuanzhong;
    Engine::Handle<Engine::GameObject> LevelToggleObg;
    Engine::Handle<Engine::Camera> LCamera, RCamera, MCamera;
    // The countdown sprites, found by name ("start", "12" down to "1").
    std::vector<std::shared_ptr<Engine::Sprite>> DaoJiShiing;

    std::shared_ptr<Engine::Sprite> PlayDaoJiShi(const std::string& name) const;
    void SetLineRun(size_t index);

protected:
    Engine::Routine StartTimeRun() override;
    Engine::Routine WaitEyelLevel() override;
    void BeforeLevelGame() override;
    void AfterLevelRun() override;
    void PlacePoint(size_t k, Engine::Vector2 screenPoint) override;
    std::string EndVoice(const std::string& name) const override { return name + "VR"; }

private:
    // Both eyes see the world, then the countdown, then only `eye` does.
    Engine::Routine Countdown(int eye);
    void ShowOnTimer(const std::shared_ptr<Engine::Sprite>& sprite);
};
