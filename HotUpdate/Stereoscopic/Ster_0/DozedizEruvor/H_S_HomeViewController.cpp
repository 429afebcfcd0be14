/*
 * Turns the two home buttons into scene loads, each after the button sound: play leads to the run
 * and character to the character scene. Closing just deactivates the view's object.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeViewController.h"

#include "Engine/Core/GameObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

void H_S_HomeViewController::OnClose() {
    GetGameObject()->SetActive(false);
}

void H_S_HomeViewController::OnClickPlayButton() {
    H_S_ServicesManager::PlayButtonSound();
    LoadScene(DozedizEruvorScenes::kIngame, 0.25f);
}

void H_S_HomeViewController::OnClickCharacterButton() {
    H_S_ServicesManager::PlayButtonSound();
    LoadScene(DozedizEruvorScenes::kCharacter, 0.25f);
}
