#include "HotUpdate/Enlightenment/ScreenCommon/AgreementPolicy.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"

#include <optional>

std::string AgreementPolicy::FileName(int index) {
    switch (index) {
        case 1:
            return "privacy";
        case 3:
            return "logout";
        default:
            return "agreement";
    }
}

std::string AgreementPolicy::TextUrl(int index) {
    return HttpsConfig::ResourceUrl + "/TextData/AgreementPolicy/" + FileName(index) + ".txt";
}

void AgreementPolicy::OpenPanel(int index) {
    ScreenCtrBase::OpenObject(GetGameObject());
    // A newer choice wins: the text of the one opened before must not land in this one.
    StopCoroutine(_opening);
    if (IsActiveAndEnabled()) _opening = StartCoroutine(OpenRoutine(index));
}

void AgreementPolicy::ClosePanel() {
    ScreenCtrBase::CloseObject(GetGameObject());
}

Engine::Routine AgreementPolicy::OpenRoutine(int index) {
    if (Engine::GameObject* panel = Panel.Get()) {
        Engine::Transform* titles = panel->GetTransform();
        for (int i = 0; i < titles->ChildCount(); ++i) titles->GetChild(i)->GetGameObject()->SetActive(false);
        if (index >= 0 && index < titles->ChildCount()) titles->GetChild(index)->GetGameObject()->SetActive(true);
    }
    // Emptied first: a text that cannot be fetched leaves the reader empty (the loader reports why), never showing
    // the last document under this one's title.
    if (Engine::Text* text = ContentText.Get()) text->SetText("");
    ::LoadTxtUrl* loader = LoadTxtUrl.Get();
    if (!loader) co_return;
    const std::optional<std::string> loaded = co_await loader->TxtLoading("隐私协议", TextUrl(index));
    Engine::Text* text = ContentText.Get();
    if (!text) co_return;
    if (loaded) text->SetText(*loaded);
    // The new text starts at its top, not where the last one was scrolled to (once its size is laid out).
    co_await Engine::NextFrame();
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(text->GetTransform()))
        Engine::DOAnchorPosY(rect, 0.0f, 0.01f);
}
