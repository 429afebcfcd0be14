#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeViewController.h"

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

namespace {
void Click() {
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    if (H_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound(sound->Button());
}
}  // namespace

void H_S_HomeViewController::OnClose() {
    GetGameObject()->SetActive(false);
}

void H_S_HomeViewController::OnClickPlayButton() {
    Click();
    LoadScene(DozedizEruvorScenes::kIngame, 0.25f);
}

void H_S_HomeViewController::OnClickCharacterButton() {
    Click();
    LoadScene(DozedizEruvorScenes::kCharacter, 0.25f);
}
