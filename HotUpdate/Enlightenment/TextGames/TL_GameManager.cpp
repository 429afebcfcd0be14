/*
 * Runs the text line game: the characters of a text or an equation are dealt onto a row of tiles,
 * and the player swaps them back into order. StartInit settles set and difficulty, shows the
 * matching row and deals the first item. Each swap reported by a tile compares the row with
 * Item.name, and a match starts NextText, which waits and deals the next one. The position in the
 * list, index, is shared by dealing, the count line and the step to the next text.
 */
#include "HotUpdate/Enlightenment/TextGames/TL_GameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/Utf8.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/TextGames/ShuXueGenerator.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameRow.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameText.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>

void TL_GameManager::Start() {
    _diff = CourseGame::CourseDifficulty();
    CourseGame::ShowLevelTag(LeftTopLevelGroup.Get(), _diff);
    skin = Engine::Prefs::GetInt(kSkinKey, 0);
    diff = Engine::Prefs::GetInt(kDifficultyKey, 0);
    // Set without notifying, so showing the saved choice does not set off the dropdown's change
    // handlers.
    if (Engine::Dropdown* word = Dropdown_Word.Get()) word->SetValueWithoutNotify(skin);
    if (Engine::Dropdown* level = Dropdown_Level.Get()) {
        level->SetValueWithoutNotify(diff);
        level->GetGameObject()->SetActive(!CourseGame::FixesDifficulty(_diff));
    }
    // Comes after the saved value is read, so a difficulty fixed by the course wins over it.
    if (CourseGame::FixesDifficulty(_diff)) diff = _diff;
    for (const auto& row : GridObjs) {
        if (Engine::Transform* r = row.Get()) r->GetGameObject()->SetActive(false);
    }
    ValidateRows();
    if (!_isMain.IsSet()) StartInit();
}

// Reports texts whose character count differs from the tile count of their row, but stops nothing.
// The last row is left out because arithmetic uses it: with four rows, difficulties 0 to 2 are
// checked against rows 0 to 2. A missing row counts as having 0 tiles.
void TL_GameManager::ValidateRows() const {
    for (int set : {TL_Item::kChinese, TL_Item::kEnglish}) {
        if (set >= int(tL_Item.Skin.size())) continue;
        const auto& difficulties = tL_Item.Skin[size_t(set)].Difficulty;
        for (size_t d = 0; d < difficulties.size() && d + 1 < GridObjs.size(); ++d) {
            const Engine::Transform* row = GridObjs[d].Get();
            const int tiles = row ? row->ChildCount() : 0;
            for (const auto& item : difficulties[d].item) {
                if (int(Engine::Utf8::Length(item.name)) != tiles) {
                    Engine::Log::Error("TextLine: '" + item.name + "' does not fill the " + std::to_string(tiles) +
                                       " tiles of its row");
                }
            }
        }
    }
}

void TL_GameManager::OnPlayButtonOnClick() {
    if (!CourseGame::FixesDifficulty(_diff)) diff = Dropdown_Level.Get() ? Dropdown_Level.Get()->Value() : diff;
    StartInit();
}

// Returns the stored list itself, so shuffling the result reorders the texts in tL_Item. Only the
// upper bounds are tested here; skin and diff must not be negative, which StartInit ensures by
// clamping first.
std::vector<TL_Item::Item>* TL_GameManager::Texts() {
    if (skin >= int(tL_Item.Skin.size())) return nullptr;
    auto& difficulties = tL_Item.Skin[size_t(skin)].Difficulty;
    if (diff >= int(difficulties.size())) return nullptr;
    return &difficulties[size_t(diff)].item;
}

void TL_GameManager::StartInit() {
    if (Engine::Dropdown* word = Dropdown_Word.Get()) skin = word->Value();
    // Saved or chosen numbers may lie outside the range; a difficulty of 7, for example, becomes
    // 2.
    skin = std::clamp(skin, 0, TL_Item::kArithmetic);
    diff = std::clamp(diff, 0, 2);
    std::vector<TL_Item::Item>* texts = Texts();
    // Arithmetic is generated and needs no stored texts. For the other sets the check comes before
    // the panel is hidden and the choice saved, so a set without texts leaves both as they were.
    if (!IsArithmetic() && (!texts || texts->empty())) {
        Engine::Log::Error("TextLine: no texts for set " + std::to_string(skin) + " at difficulty " +
                           std::to_string(diff));
        return;
    }
    if (Engine::GameObject* panel = StartPanel.Get()) panel->SetActive(false);
    Engine::Prefs::SetInt(kSkinKey, skin);
    Engine::Prefs::SetInt(kDifficultyKey, diff);
    const TL_Item::Skins* set = skin < int(tL_Item.Skin.size()) ? &tL_Item.Skin[size_t(skin)] : nullptr;
    Difficulty = set && diff < int(set->Difficulty.size()) ? &set->Difficulty[size_t(diff)] : nullptr;
    if (Engine::Text* t = title.Get())
        t->SetText(TextGameText::Title(set ? set->name : "", Difficulty ? Difficulty->name : ""));

    if (IsArithmetic()) {
        // Arithmetic uses the last row at every difficulty, while the text sets have one row per
        // difficulty.
        ShowRow(int(GridObjs.size()) - 1);
        DealArithmetic();
    } else {
        // Shuffled once per start; NextText then walks this order by index, so no list entry comes
        // up twice in a run.
        TextGameText::Outoforder(*texts);
        // An index past the end takes the last text: index 12 in a list of 10 gives entry 9.
        Item = (*texts)[size_t(std::min(index, int(texts->size()) - 1))];
        ShowRow(diff);
        DealText();
    }
    auto* layout = GridObj.Get() ? GridObj.Get()->GetGameObject()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    if (!layout) return;
    // Cells become 100 for the easiest arithmetic, 90 for English at difficulty 1 and 60 at
    // difficulty 2. Every other case keeps the layout the row already has.
    const bool arithmetic0 = IsArithmetic() && diff == 0;
    const bool english = skin == TL_Item::kEnglish && diff > 0;
    if (arithmetic0 || english) {
        const float side = arithmetic0 ? 100.0f : (diff == 1 ? 90.0f : 60.0f);
        layout->SetCellSize({side, side});
        layout->SetConstraintCount(1);
    }
}

// Exactly one row is active after a valid call. A row number out of range hides them all and
// empties GridObj.
void TL_GameManager::ShowRow(int row) {
    for (size_t i = 0; i < GridObjs.size(); ++i) {
        if (Engine::Transform* r = GridObjs[i].Get()) r->GetGameObject()->SetActive(int(i) == row);
    }
    GridObj = row >= 0 && row < int(GridObjs.size()) ? GridObjs[size_t(row)] : Engine::Handle<Engine::Transform>();
}

void TL_GameManager::DealText() {
    std::vector<std::string> chars = Engine::Utf8::Split(Item.name);
    // Split into whole UTF-8 characters, not bytes, so that a Chinese character stays in one
    // piece.
    TextGameText::Outoforder(chars);
    TextGameRow::Write(GridObj.Get(), chars, false);
    const auto [explanation, source] = TextGameText::Captions(skin, Item);
    if (Engine::Text* t = connet.Get()) t->SetText(explanation);
    if (Engine::Text* t = provenance.Get()) t->SetText(source);
    const std::vector<TL_Item::Item>* texts = Texts();
    if (Engine::Text* t = count.Get()) t->SetText(TextGameText::CountLine(index, texts ? int(texts->size()) : 0));
}

void TL_GameManager::DealArithmetic() {
    const ShuXueClass item = ShuXueGenerator::Generate(diff);
    std::vector<std::string> chars = Engine::Utf8::Split(item.name);
    TextGameText::Outoforder(chars);
    TextGameRow::Write(GridObj.Get(), chars, true);
    // The generated equation becomes the current item, so OnTilesSwapped checks it just like a
    // stored text.
    Item = {item.name, item.connet, item.provenance};
    if (Engine::Text* t = connet.Get()) t->SetText(item.connet);
    if (Engine::Text* t = provenance.Get()) t->SetText(item.provenance);
    if (Engine::Text* t = count.Get()) t->SetText(TextGameText::EndlessCountLine(index));
}

std::string TL_GameManager::RowText() const {
    return TextGameRow::Read(GridObj.Get());
}

void TL_GameManager::OnTilesSwapped() {
    // Only the text read from the row counts, so two tiles with the same character may stand in
    // either place.
    if (RowText() == Item.name) {
        PlayClip(true);
        StartCoroutine(NextText());
    } else {
        PlayClip(false);
    }
}

void TL_GameManager::PlayClip(bool right) {
    if (ACs.empty()) return;
    const int last = int(ACs.size()) - 1;
    // The last clip is for a wrong row and the ones before it are for a right one. With five clips
    // a right row draws from 0 to 3 and a wrong one plays 4; a single clip serves both.
    const int at = right ? Engine::Random::RangeExclusive(0, std::max(last, 1)) : last;
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::AudioSource::PlayClipAtPoint(ACs[size_t(std::min(at, last))],
                                         camera ? camera->GetTransform()->Position() : Engine::Vector3{});
}

Engine::Routine TL_GameManager::NextText() {
    // Tiles cannot be picked up while this is false, so the solved row stays as it is during the
    // wait.
    IsChange = false;
    co_await Engine::Seconds(kNextTextSeconds);
    ++index;
    if (IsArithmetic()) {
        DealArithmetic();
    } else if (const std::vector<TL_Item::Item>* texts = Texts(); texts && index < int(texts->size())) {
        Item = (*texts)[size_t(index)];
        DealText();
    } else {
        // After the last text the active scene is loaded again; arithmetic has no end and never
        // gets here.
        UtilityTool::ScenesUtility::LoadScene(UtilityTool::ScenesUtility::GetActiveScene());
    }
    IsChange = true;
}

// Passes on the flag that Start tests to decide between waiting for the play button and starting
// at once.
void TL_GameManager::MainScene(bool isMain) {
    CourseGame::ReloadScene(_isMain, isMain, kSceneName);
}

void TL_GameManager::ToggleMusic(Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}
