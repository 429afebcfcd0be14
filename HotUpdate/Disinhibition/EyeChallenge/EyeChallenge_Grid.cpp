/*
 * Runs one cell through its life on a board. The manager calls Deal to dress it and store its
 * position, a tap sends that position back to the manager, and the manager answers with ShowRight
 * or ShowWrong. These start a blink clip whose end event returns through OnAnimationEvent and
 * settles the frames. Cells are reused, so Deal has to undo whatever the last board left behind.
 */
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Grid.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Manager.h"

namespace {
constexpr const char* kStartBlink = "StartIconBlink";
}

void EyeChallenge_Grid::Awake() {
    // Bound here, not in the builder, so every copy made from the template calls with its own row and column.
    if (Engine::Button* button = ItemButton()) {
        button->OnClick.Add([h = Engine::Handle<EyeChallenge_Grid>(this)] {
            EyeChallenge_Grid* cell = h.Get();
            EyeChallenge_Manager* manager = EyeChallenge_Manager::Instance.Get();
            // Position is read at the tap, not when the listener is added, because Deal changes it
            // with each board.
            if (cell && manager) manager->OnCellTap(cell->_i, cell->_j);
        });
    }
}

// Handles in a fresh copy have to be mapped from the template's objects to the copy's own;
// otherwise the cell would dress and blink the template.
void EyeChallenge_Grid::OnCloned(const Engine::CloneMap& map) {
    Item = map.Remap(Item);
    _skin = map.Remap(_skin);
    Frame_green = map.Remap(Frame_green);
    Frame_red = map.Remap(Frame_red);
    Ani = map.Remap(Ani);
}

bool EyeChallenge_Grid::OnAnimationEvent(const std::string& name, const Engine::AnimationEventArgs&) {
    if (name == "BlinkEnd") {
        BlinkEnd();
        return true;
    }
    if (name == "GreenBlinkEnd") {
        GreenBlinkEnd();
        return true;
    }
    return false;
}

Engine::Button* EyeChallenge_Grid::ItemButton() const {
    const Engine::Image* item = Item.Get();
    return item ? item->GetGameObject()->GetComponent<Engine::Button>() : nullptr;
}

void EyeChallenge_Grid::Deal(int row, int column, int difficulty, std::shared_ptr<Engine::Sprite> picture,
                             Engine::Color tint) {
    // A delayed blink from the last deal must not start on the new one.
    StopPending();
    _i = row;
    _j = column;
    _diff = difficulty;
    if (Engine::Animator* ani = Ani.Get()) {
        // A cell answered correctly had its animator disabled by GreenBlinkEnd. Clearing the bool
        // and both triggers keeps an old blink or answer from playing on the new board.
        ani->SetEnabled(true);
        ani->SetSpeed(1.0f);
        ani->SetBool(kIconBlink, false);
        ani->ResetTrigger(kGreenBlink);
        ani->ResetTrigger(kBlink);
    }
    if (Engine::Image* item = Item.Get()) item->SetColor(Engine::Color::white);
    if (Engine::Image* skin = _skin.Get()) {
        skin->SetSprite(std::move(picture));
        skin->SetColor(tint);
        skin->GetGameObject()->SetActive(true);
    }
    if (Engine::GameObject* green = Frame_green.Get()) green->SetActive(false);
    if (Engine::GameObject* red = Frame_red.Get()) red->SetActive(false);
    if (Engine::Button* button = ItemButton()) button->SetInteractable(true);

    // Difficulty 0 leaves the pictures steady, 1 starts them all with the deal, and 2 gives each
    // cell its own random delay, so the two cells of a pair seldom blink together.
    if (difficulty == 1) {
        StartIconBlink();
    } else if (difficulty == 2) {
        Invoke(kStartBlink, Engine::Random::Range(0.0f, kMaxBlinkDelay), [this] { StartIconBlink(); });
    }
}

void EyeChallenge_Grid::StartIconBlink() {
    if (Engine::Animator* ani = Ani.Get()) ani->SetBool(kIconBlink, true);
}

void EyeChallenge_Grid::StopPending() {
    CancelInvoke(kStartBlink);
}

void EyeChallenge_Grid::ShowRight() {
    if (Engine::GameObject* green = Frame_green.Get()) green->SetActive(true);
    if (Engine::Animator* ani = Ani.Get()) ani->SetTrigger(kGreenBlink);
    // A found cell takes no more taps, and the manager reads this same state through Tappable to
    // avoid scoring a pair twice.
    if (Engine::Button* button = ItemButton()) button->SetInteractable(false);
}

// The button stays enabled, so tapping the same wrong cell again costs points again.
void EyeChallenge_Grid::ShowWrong() {
    if (Engine::GameObject* red = Frame_red.Get()) red->SetActive(true);
    if (Engine::Animator* ani = Ani.Get()) ani->SetTrigger(kBlink);
}

bool EyeChallenge_Grid::Tappable() const {
    const Engine::Button* button = ItemButton();
    return button && button->Interactable();
}

void EyeChallenge_Grid::BlinkEnd() {
    if (Engine::GameObject* red = Frame_red.Get()) red->SetActive(false);
}

void EyeChallenge_Grid::GreenBlinkEnd() {
    if (Engine::Animator* ani = Ani.Get()) ani->SetEnabled(false);
    if (Engine::GameObject* green = Frame_green.Get()) green->SetActive(true);
}
