#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

namespace Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine
class H_S_CharacterInforController;
class H_S_CharacterManager;

// The character view: the total coins, and for the character in front its select button, or its price and an
// unlock button usable when the coins cover the price at the moment it came to the front.
class H_S_CharacterViewController : public H_S_BaseViewController {
public:
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::Button> selectButton, unlockButton;
    Engine::Handle<Engine::Text> totalCoinsText, charPriceText;
    Engine::Handle<H_S_CharacterManager> characterManager;
    Engine::Handle<H_S_CharacterInforController> currentCharacterInforController;

    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnShow() override;
    void OnClose() override;

    void UpdateCharacterInfor(H_S_CharacterInforController* characterInfor);
    void OnClickUnlockButton();
    void OnClickSelectButton();
    void OnClickCloseButton();

private:
    int _shownTotal = -1;
};
