#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>

// What every screen controller of the app frame does (`class HomePageCtr : public ScreenCtr<HomePageCtr,
// HomePageView>`): when it starts it finds the child object named after the screen (ScreenName()) and takes its
// view; panels open and close through the shell's panel stack (or directly without a shell); the teacher button
// opens the customer-service chat; the back button enters "HomePage"; the stack is emptied when the scene closes,
// so no panel of a closed screen stays on it.
//
// A screen overrides OnScreenStart() for its own start (it runs after the view is found) and keeps OnDestroy's
// stack clearing by calling ScreenCtr::OnDestroy() when it overrides that.
class ScreenCtrBase {
public:
    // The customer-service chat link in the system browser.
    static void ButTouchTeacher();
    // A link in the system browser (refused kinds are logged by the device layer).
    static void OpenURL(const std::string& url);
    // Shows the panel and puts it on the back-key stack.
    static void OpenObject(Engine::GameObject* go);
    // Hides the panel and takes it off the stack.
    static void CloseObject(Engine::GameObject* go);
    // Enters "HomePage" through the scene switcher.
    static void ButBackHome();
    // Empties the back-key stack.
    static void ClearPanels();
};

template <class TCtr, class TView>
class ScreenCtr : public ComponentSingleton<TCtr>, public ScreenCtrBase {
public:
    void Start() override {
        _view = FindView();
        if (!_view.Alive()) Engine::Log::Error("screen '" + ScreenName() + "' has no view child of that name");
        OnScreenStart();
    }

    void OnDestroy() override { ClearPanels(); }

    TView* View() const { return _view.Get(); }

protected:
    // The name of the child object that carries the view (usually the scene's name).
    virtual std::string ScreenName() const = 0;
    virtual void OnScreenStart() {}

private:
    Engine::Handle<TView> FindView() const {
        const std::string name = ScreenName();
        Engine::Transform* own = this->GetTransform();
        Engine::GameObject* go = nullptr;
        if (Engine::Transform* child = own->Find(name)) go = child->GetGameObject();
        if (!go) go = Engine::GameObject::Find(name);
        return Engine::Handle<TView>(go ? go->template GetComponent<TView>() : nullptr);
    }

    Engine::Handle<TView> _view;
};
