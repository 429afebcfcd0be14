/*
 * Fills the skin list when it is shown and keeps the coin total above it current. OnEnable copies
 * the row template once per skin, remembers the copies' components and then hands each row its
 * index; later showings skip the copying and refresh the rows, so changed locks appear. Update
 * rewrites the coin text from the store.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionPlayerSelectUI.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionPlayerSelectListItem.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionStore.h"

#include <string>

namespace Corvath {

void BallEvasionPlayerSelectUI::OnEnable() {
    const BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    if (!manager) return;
    const size_t skins = manager->playerInfos.size();
    if (!_rowsMade) {
        const Engine::GameObject* source = itemTemplate.Get();
        Engine::GameObject* content = listContent.Get();
        if (!source || !content) return;
        // Set once both handles resolve, so a showing before they are assigned does not use up the
        // one chance to make the rows.
        _rowsMade = true;
        for (size_t i = 0; i < skins; ++i) {
            Engine::GameObject* row = Engine::Instantiate(*source, content->GetTransform());
            row->SetName("PlayerItem" + std::to_string(i));
            row->SetActive(true);
            _rows.emplace_back(row->GetComponent<BallEvasionPlayerSelectListItem>());
        }
    }
    // Stops at the shorter of the two counts, so a skin added after the rows were made gets no
    // row.
    for (size_t i = 0; i < _rows.size() && i < skins; ++i) {
        if (BallEvasionPlayerSelectListItem* item = _rows[i].Get()) item->Setup(static_cast<int>(i));
    }
}

void BallEvasionPlayerSelectUI::Update() {
    const BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    if (!manager) return;
    const GameState state = manager->gameState();
    if (state == GameState::Pause || state == GameState::WaitToStart) return;
    if (Engine::Text* text = coinText.Get())
        text->SetText(Engine::Format::Shortest(BallEvasionStore::DropsCollected()));
}

}  // namespace Corvath
