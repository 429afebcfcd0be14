/*
 * Works one row of the skin list, reaching its pictures and buttons by child position and its skin
 * through the manager's playerInfos. Awake binds the two buttons, Setup ties the row to a skin
 * index and draws it, and the click handlers act on that stored index. Buying and selecting both
 * switch the ball through the manager, and a purchase also changes the stored coins and the stored
 * unlock list.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionPlayerSelectListItem.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionStore.h"
#include "Scripts/View/UiKit.h"

#include <cstddef>

namespace Corvath {
namespace {

// A missing parent or child gives null, which SetShown and the callers accept, so an incomplete
// row is filled as far as it goes.
Engine::GameObject* Child(const Engine::Transform* parent, int i) {
    return parent && i < parent->ChildCount() ? parent->GetChild(i)->GetGameObject() : nullptr;
}

void SetShown(Engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// The pointer leads into the manager's own vector, so clearing `locked` through it changes the
// entry that other rows read too. Do not keep it while playerInfos may grow.
PlayerInfo* SkinOf(BallEvasionGameManager* manager, int index) {
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->playerInfos.size()) return nullptr;
    return &manager->playerInfos[static_cast<size_t>(index)];
}

}  // namespace

void BallEvasionPlayerSelectListItem::Awake() {
    const Engine::Transform* row = GetTransform();
    if (Engine::GameObject* unlock = Child(row, kUnlockChild)) {
        if (auto* button = unlock->GetComponent<Engine::Button>()) {
            button->OnClick.Add(UiKit::Call(this, &BallEvasionPlayerSelectListItem::UnlockClicked));
        }
    }
    if (Engine::GameObject* select = Child(row, kSelectChild)) {
        if (auto* button = select->GetComponent<Engine::Button>()) {
            button->OnClick.Add(UiKit::Call(this, &BallEvasionPlayerSelectListItem::SelectClicked));
        }
    }
}

void BallEvasionPlayerSelectListItem::Setup(int index) {
    _index = index;
    const PlayerInfo* skin = SkinOf(BallEvasionGameManager::Instance.Get(), index);
    if (!skin) return;
    const Engine::Transform* row = GetTransform();
    if (Engine::GameObject* icon = Child(row, kIconChild)) {
        if (auto* image = icon->GetComponent<Engine::Image>()) image->SetSprite(skin->buyIcon);
    }
    Engine::GameObject* unlock = Child(row, kUnlockChild);
    if (unlock) {
        if (auto* price = unlock->GetComponentInChildren<Engine::Text>(true)) {
            price->SetText(Engine::Format::Shortest(skin->unlockAmount));
        }
    }
    // The two buttons share one place in the row, so opposite values of the same flag leave one of
    // them showing.
    SetShown(unlock, skin->locked);
    SetShown(Child(row, kSelectChild), !skin->locked);
}

void BallEvasionPlayerSelectListItem::UnlockClicked() {
    BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    PlayerInfo* skin = SkinOf(manager, _index);
    if (!skin) return;
    const float coins = BallEvasionStore::DropsCollected();
    // A balance equal to the price is enough: 30 coins buy a skin priced 30 and leave 0.
    if (coins < skin->unlockAmount) return;
    manager->PlayClip(BallEvasionGameManager::kClipBuy);
    BallEvasionStore::SetDropsCollected(coins - skin->unlockAmount);
    manager->SwapPlayer(_index);
    // Appends the separator and this skin's index to the stored text, so earlier purchases are
    // kept.
    BallEvasionStore::SetUnlockedText(BallEvasionStore::UnlockedText() + BallEvasionStore::kListSeparator +
                                      std::to_string(_index));
    skin->locked = false;
    const Engine::Transform* row = GetTransform();
    SetShown(Child(row, kUnlockChild), false);
    SetShown(Child(row, kSelectChild), true);
}

void BallEvasionPlayerSelectListItem::SelectClicked() {
    BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    if (!SkinOf(manager, _index)) return;
    manager->SwapPlayer(_index);
    const Engine::Transform* list = GetTransform()->Parent();
    if (!list) return;
    // Child k of the list is taken as the row of skin k, so the rows must stand in playerInfos
    // order. Rows of locked skins keep their marks as they are. With skins 0 and 1 unlocked,
    // picking 1 shows the unselected mark in row 0 and the selected one in row 1.
    for (size_t k = 0; k < manager->playerInfos.size(); ++k) {
        if (manager->playerInfos[k].locked) continue;
        const Engine::GameObject* row = Child(list, static_cast<int>(k));
        if (!row) continue;
        const bool selected = static_cast<int>(k) == _index;
        SetShown(Child(row->GetTransform(), kSelectedMarkChild), selected);
        SetShown(Child(row->GetTransform(), kUnselectedMarkChild), !selected);
    }
}

}  // namespace Corvath
