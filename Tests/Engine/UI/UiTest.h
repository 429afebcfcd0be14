/*
 * Base fixture for UI tests: it prepares the engine and a fixed screen size, owns the driver that
 * plays the user, and builds canvases, images and buttons in code. The builders stack, a button
 * being an image with one more component and an image a rect with one more, so size and position
 * mean the same in each. A derived fixture that overrides SetUp must call this one before it
 * builds anything.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/UiDriver.h"

#include <memory>
#include <string>

namespace Lumora::Testing {

// A 1280x720 screen with the event system installed, and builders for the rects the tests need.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1280, 720);
        _ui = std::make_unique<UiDriver>(Rt());
    }
    // Runs in the reverse order of SetUp: the driver was built on the runtime, so it goes first.
    void TearDown() override {
        _ui.reset();
        EngineTest::TearDown();
    }

    // Valid only between SetUp and TearDown, as the pointer is empty outside them.
    UiDriver& Ui() { return *_ui; }

    static Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        // Created without a parent, so its name starts paths such as Canvas/Box.
        Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->SortingOrder = sortingOrder;
        return canvas;
    }

    static Engine::RectTransform* Rect(Engine::GameObject* go) {
        // The cast is unchecked: the object must have been created with a RectTransform, as the
        // builders here do.
        return static_cast<Engine::RectTransform*>(go->GetTransform());
    }
    static Engine::RectTransform* Rect(Engine::Component* c) { return Rect(c->GetGameObject()); }

    // A point-anchored rect of `size` at `pos` from the parent's centre.
    static Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                           Engine::Vector2 size = {100, 100}, Engine::Vector2 pos = {}) {
        Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
        auto* rt = Rect(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    static Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent,
                                    Engine::Vector2 size = {100, 100}, Engine::Vector2 pos = {}) {
        return MakeRect(name, parent, size, pos)->GetGameObject()->AddComponent<Engine::Image>();
    }

    static Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent,
                                      Engine::Vector2 size = {200, 80}, Engine::Vector2 pos = {}) {
        Engine::Image* img = MakeImage(name, parent, size, pos);
        return img->GetGameObject()->AddComponent<Engine::Button>();
    }

private:
    std::unique_ptr<UiDriver> _ui;
};

}  // namespace Lumora::Testing
