#include "Scripts/Control/SetActiveRequest.h"

#include "Engine/Core/Input.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/ShellBoxes.h"

#include <algorithm>

namespace {

bool Gone(const Engine::Handle<Engine::GameObject>& h) {
    const Engine::GameObject* go = h.Get();
    return !go || go->IsDestroyPending();
}

}  // namespace

void SetActiveRequest::OpenObject(Engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    const Engine::Handle<Engine::GameObject> h(go);
    if (std::find(_objects.begin(), _objects.end(), h) == _objects.end()) _objects.push_back(h);
}

void SetActiveRequest::CloseObject(Engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    std::erase(_objects, Engine::Handle<Engine::GameObject>(go));
}

void SetActiveRequest::ClearObject() {
    _objects.clear();
}

size_t SetActiveRequest::Count() const {
    return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(), [](auto& h) { return !Gone(h); }));
}

void SetActiveRequest::Update() {
    // A web page is open: it handles the back key itself.
    if (GameStatic::IsSetActiveRequest) return;
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;

    // Panels destroyed with their scene are dropped, so the press goes to the next live one.
    std::erase_if(_objects, Gone);
    if (!_objects.empty()) {
        CloseObject(_objects.back().Get());
        return;
    }
    ShellBoxes::LoginExpiredPanelSet();
}
