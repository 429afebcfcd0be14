/*
 * Declares the link between the skin scene's widgets and the carousel, which reports each settled
 * skin through UpdateUI and receives slide requests from the scroll buttons.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ShownNumber.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
class B_S_CharacterController;
class B_S_CharacterInfor;

// The skin view: the total, the current skin's select or unlock buttons, and the slides.
class B_S_CharacterViewController : public Engine::Component {
public:
    Engine::Handle<Engine::Text> totalCoinsTxt, skinPriceTxt;
    Engine::Handle<Engine::GameObject> selectBtnView, unlockBtnView;
    Engine::Handle<Engine::Button> unlockBtn;
    Engine::Handle<B_S_CharacterController> skinController;
    // The skin last passed to UpdateUI. During a slide it is still the previous one, because the
    // carousel reports only after the move.
    Engine::Handle<B_S_CharacterInfor> currentSkinInfor;

    void OnShow();
    void Update() override;
    void UpdateUI(B_S_CharacterInfor* skin);

    void UnlockBtn();
    void SelectBtn();
    void BackBtn();
    void ScrollForwardBtn();
    void ScrollBackBtn();

private:
    B_S_ShownNumber _total;
};
