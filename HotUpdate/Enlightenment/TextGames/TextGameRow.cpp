/*
 * Finds, fills and reads the character texts of a tile row. Writing and reading both go through
 * TextAt, so the nesting of slot, tile and text is known in one place.
 */
#include "HotUpdate/Enlightenment/TextGames/TextGameRow.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"

Engine::Text* TextGameRow::TextAt(const Engine::Transform* row, int i) {
    if (!row || i < 0 || i >= row->ChildCount()) return nullptr;
    const Engine::Transform* slot = row->GetChild(i);
    // An empty slot or a tile without children yields null, which Write and Read skip.
    if (slot->ChildCount() == 0) return nullptr;
    const Engine::Transform* tile = slot->GetChild(0);
    if (tile->ChildCount() == 0) return nullptr;
    return tile->GetChild(0)->GetGameObject()->GetComponent<Engine::Text>();
}

void TextGameRow::Write(Engine::Transform* row, const std::vector<std::string>& chars, bool hideRest) {
    if (!row) return;
    for (int i = 0; i < row->ChildCount(); ++i) {
        const bool has = i < int(chars.size());
        // With three characters and five children, children 3 and 4 are hidden if hideRest is set,
        // else left untouched.
        if (has || hideRest) row->GetChild(i)->GetGameObject()->SetActive(has);
        if (!has) continue;
        if (Engine::Text* text = TextAt(row, i)) text->SetText(chars[size_t(i)]);
    }
}

std::string TextGameRow::Read(const Engine::Transform* row) {
    std::string joined;
    if (!row) return joined;
    for (int i = 0; i < row->ChildCount(); ++i) {
        // Activity counts through the parents, so a hidden row reads as empty.
        if (!row->GetChild(i)->GetGameObject()->ActiveInHierarchy()) continue;
        if (const Engine::Text* text = TextAt(row, i)) joined += text->GetText();
    }
    return joined;
}
