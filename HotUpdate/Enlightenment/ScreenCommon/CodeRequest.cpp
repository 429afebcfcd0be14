#include "HotUpdate/Enlightenment/ScreenCommon/CodeRequest.h"

#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/UIUtility.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

// Lives in the request's success callback, so it goes when the request has ended in any way (failure,
// login-expired box, no network); the button is usable again then unless the countdown took it over.
struct CodeButtonGuard {
    explicit CodeButtonGuard(Engine::Button* b) : button(b) {
        if (b) b->SetInteractable(false);
    }
    ~CodeButtonGuard() {
        if (!countdown && button.Alive()) button->SetInteractable(true);
    }
    CodeButtonGuard(const CodeButtonGuard&) = delete;
    CodeButtonGuard& operator=(const CodeButtonGuard&) = delete;

    Engine::Handle<Engine::Button> button;
    bool countdown = false;
};

}  // namespace

void SendCodeRequest(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button, Engine::Component* owner) {
    if (button && !button->Interactable()) return;
    auto guard = std::make_shared<CodeButtonGuard>(button);
    const Engine::Handle<Engine::Component> self(owner);
    BackendHttp::PostJson(std::make_shared<HttpFromConfig>(
        "获取验证码", HttpsConfig::SendCode, HttpFromConfig::JsonStream::Of(plugin.ToJson()),
        [self, guard](HttpFromConfig&) {
            Engine::Button* b = guard->button.Get();
            Engine::Component* screen = self.Get();
            if (!b || !screen) return;
            guard->countdown = true;
            screen->StartCoroutine(
                UtilityTool::UIUtility::CodeCountdown(b, b->GetComponentInChildren<Engine::Text>(true)));
        },
        nullptr));
}
