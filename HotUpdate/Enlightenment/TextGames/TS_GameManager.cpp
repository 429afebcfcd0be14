/*
 * Runs the text-select rounds from scene start to the last text. Start restores the stored choice,
 * and GameStart, reached from there or through StartInit, settles set, difficulty and layout and
 * hands the first text to Deal. Picks come back through TextLineTrue, and a right one starts
 * NextText, which waits for the clip and then deals again by way of DealNext. IsOnCilk is the gate
 * between the two halves: Deal opens it as its last step and a right pick shuts it.
 */
#include "HotUpdate/Enlightenment/TextGames/TS_GameManager.h"

#include "Engine/Audio/AudioClip.h"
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
#include "HotUpdate/Enlightenment/TextGames/TS_Item.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameRow.h"
#include "HotUpdate/Enlightenment/TextGames/TextGameText.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <array>

namespace {

// Redraws of a distractor equal to the right answer before the pool is searched in order instead.
constexpr int kMaxRedraws = 64;
constexpr std::array<const char*, 4> kLabels{"A:", "B:", "C:", "D:"};

struct Layout {
    int Options;
    float Cell;
};
// Indexed by diff, so diff must be 0 to 2: difficulty 1, for example, gives three options and
// tiles of 100 by 100.
constexpr std::array<Layout, 3> kLayouts{{{2, 120.0f}, {3, 100.0f}, {4, 80.0f}}};

Engine::Text* ChildText(Engine::Transform* go, int child) {
    if (!go || child >= go->ChildCount()) return nullptr;
    return go->GetChild(child)->GetGameObject()->GetComponent<Engine::Text>();
}

}  // namespace

void TS_GameManager::Start() {
    _diff = CourseGame::CourseDifficulty();
    CourseGame::ShowLevelTag(LeftTopLevelGroup.Get(), _diff);
    skin = Engine::Prefs::GetInt(kSkinKey, 0);
    diff = Engine::Prefs::GetInt(kDifficultyKey, 0);
    if (Engine::Dropdown* word = Dropdown_Word.Get()) word->SetValueWithoutNotify(skin);
    // A difficulty fixed by the course overrides the stored one, and the level dropdown is hidden
    // below so that the player can't change it.
    if (CourseGame::FixesDifficulty(_diff)) diff = _diff;
    if (Engine::Dropdown* level = Dropdown_Level.Get()) {
        level->SetValueWithoutNotify(diff);
        level->GetGameObject()->SetActive(!CourseGame::FixesDifficulty(_diff));
    }
    if (GridObjs.size() < 2 || !GridObjs[1].Get() || GridObjs[1].Get()->ChildCount() < kMaxOptions) {
        Engine::Log::Error("TextSelect: the option row needs four buttons");
    }
    // The flag is static and so outlives a scene load; when it is not set, the round starts from
    // the values just restored.
    if (!_isMain.IsSet()) GameStart();
}

void TS_GameManager::StartInit() {
    if (Engine::Dropdown* word = Dropdown_Word.Get()) skin = word->Value();
    // With a fixed difficulty the dropdown is ignored and diff keeps the value Start gave it,
    // which is then also the one stored.
    if (!CourseGame::FixesDifficulty(_diff) && Dropdown_Level.Get()) diff = Dropdown_Level.Get()->Value();
    Engine::Prefs::SetInt(kSkinKey, skin);
    Engine::Prefs::SetInt(kDifficultyKey, diff);
    GameStart();
}

// The live list inside tL_Item, not a copy, so that GameStart can shuffle it in place. Null when
// the table lacks the set or difficulty; only upper bounds are tested, so skin and diff must not
// be negative.
std::vector<TL_Item::Item>* TS_GameManager::Texts() {
    if (skin >= int(tL_Item.Skin.size())) return nullptr;
    auto& difficulties = tL_Item.Skin[size_t(skin)].Difficulty;
    if (diff >= int(difficulties.size())) return nullptr;
    return &difficulties[size_t(diff)].item;
}

void TS_GameManager::GameStart() {
    // Stored values may lie outside the ranges; clamping has to come before Texts and the layout
    // lookup, which index by them.
    skin = std::clamp(skin, 0, TL_Item::kArithmetic);
    diff = std::clamp(diff, 0, 2);
    std::vector<TL_Item::Item>* texts = Texts();
    // Arithmetic passes without table texts, since its texts are generated. The other sets stop
    // here while the start panel is still untouched.
    if (!IsArithmetic() && (!texts || texts->empty())) {
        Engine::Log::Error("TextSelect: no texts for set " + std::to_string(skin) + " at difficulty " +
                           std::to_string(diff));
        return;
    }
    if (Engine::GameObject* panel = StartPanel.Get()) panel->SetActive(false);
    const TL_Item::Skins* set = skin < int(tL_Item.Skin.size()) ? &tL_Item.Skin[size_t(skin)] : nullptr;
    // Points into tL_Item. The shuffle below swaps only texts within the list, so the pointer
    // stays valid, but replacing the table's sets would leave it dangling.
    Difficulty = set && diff < int(set->Difficulty.size()) ? &set->Difficulty[size_t(diff)] : nullptr;
    if (Engine::Text* t = title.Get())
        t->SetText(TextGameText::Title(set ? set->name : "", Difficulty ? Difficulty->name : ""));

    const Layout& layout = kLayouts[size_t(diff)];
    SeceteCount = layout.Options;
    if (Engine::Transform* tiles = GridObjs.empty() ? nullptr : GridObjs[0].Get()) {
        tiles->GetGameObject()->SetActive(true);
        if (auto* grid = tiles->GetGameObject()->GetComponent<Engine::GridLayoutGroup>()) {
            grid->SetCellSize({layout.Cell, layout.Cell});
            grid->SetConstraintCount(1);
        }
    }
    DiSanZhe = IsArithmetic() ? ShuZi : skin == TL_Item::kEnglish ? ZiMu : HanZi;
    if (IsArithmetic()) {
        const ShuXueClass item = ShuXueGenerator::Generate(diff);
        Item = {item.name, item.connet, {}};
    } else {
        // The table's own list is reordered once per start; DealNext then walks it by index, so
        // each entry comes up once before the list runs out.
        TextGameText::Outoforder(*texts);
        Item = (*texts)[size_t(std::min(index, int(texts->size()) - 1))];
    }
    Deal(Item.name);
}

// Reads _chars at the hidden positions, so Deal must have filled both. With "apple" and positions
// 1 and 4 the result is "p  e".
std::string TS_GameManager::Answer() const {
    std::string answer;
    for (size_t k = 0; k < HiddenPositions.size(); ++k) {
        if (k > 0) answer += kPairGap;
        answer += _chars[size_t(HiddenPositions[k])];
    }
    return answer;
}

// Builds a wrong option of the same shape as the answer: one pool character, or two joined by the
// gap when two positions are hidden. The pool must not be empty, as the draw indexes into it.
std::string TS_GameManager::DrawDistractor(const std::vector<std::string>& pool, const std::string& answer) const {
    const auto draw = [&] {
        std::string value = pool[size_t(Engine::Random::RangeExclusive(0, int(pool.size())))];
        if (HiddenPositions.size() == 2)
            value += kPairGap + pool[size_t(Engine::Random::RangeExclusive(0, int(pool.size())))];
        return value;
    };
    for (int i = 0; i < kMaxRedraws; ++i) {
        std::string value = draw();
        if (value != answer) return value;
    }
    // Bounded: the first pool character that makes a value unlike the answer.
    for (const std::string& c : pool) {
        // For a pair the same character is used twice: pool "a", "b" and answer "a  a" skips "a
        // a" and returns "b  b".
        std::string value = HiddenPositions.size() == 2 ? c + kPairGap + c : c;
        if (value != answer) return value;
    }
    // Reached only when no pool value differs, as with the pool "a" and the answer "a", which
    // gives "a?".
    return answer + "?";
}

// Lays out one text: shuffles both rows, picks the hidden positions, fills the tiles, then the
// options and captions. The positions must be settled before Answer and DrawDistractor run, as
// both depend on them.
void TS_GameManager::Deal(const std::string& text) {
    Engine::Transform* tiles = GridObjs.size() > 0 ? GridObjs[0].Get() : nullptr;
    Engine::Transform* options = GridObjs.size() > 1 ? GridObjs[1].Get() : nullptr;
    for (Engine::Transform* row : {tiles, options}) {
        if (!row) continue;
        // The children are listed first because moving one changes the indices of the others, and
        // a loop over live indices could skip or repeat some.
        std::vector<Engine::Transform*> children;
        for (int i = 0; i < row->ChildCount(); ++i) children.push_back(row->GetChild(i));
        for (Engine::Transform* child : children)
            child->SetSiblingIndex(Engine::Random::RangeInclusive(0, row->ChildCount() - 1));
    }

    // Split by character, not byte, since a Chinese character takes several bytes in UTF-8; tiles
    // and hidden positions count these pieces.
    _chars = Engine::Utf8::Split(text);
    const int length = int(_chars.size());
    SaveGridText.clear();
    HiddenPositions.clear();
    if (diff == 2) {
        if (length < 5) Engine::Log::Error("TextSelect: '" + text + "' is shorter than five characters");
        // The first position comes from 0 to 3 and the second from 4 to the end, so they can't
        // meet in a text of five or more: seven characters give 0 to 3 and 4 to 6.
        HiddenPositions.push_back(Engine::Random::RangeInclusive(0, std::min(3, length - 1)));
        const int second = Engine::Random::RangeInclusive(std::min(4, length - 1), length - 1);
        // In a shorter text the ranges can meet: with four characters the second is always 3, and
        // if the first is 3 too, only one is hidden.
        if (second != HiddenPositions.front()) HiddenPositions.push_back(second);
    } else {
        HiddenPositions.push_back(Engine::Random::RangeInclusive(0, length - 1));
    }

    if (tiles) {
        for (int i = 0; i < tiles->ChildCount(); ++i) {
            const bool shown = i < length;
            tiles->GetChild(i)->GetGameObject()->SetActive(shown);
            if (!shown) continue;
            Engine::Text* t = TextGameRow::TextAt(tiles, i);
            if (!t) continue;
            t->SetText(_chars[size_t(i)]);
            // Undoes any hiding left on this text object, as the shuffle may have moved it to
            // another position.
            t->GetGameObject()->SetActive(true);
            if (std::find(HiddenPositions.begin(), HiddenPositions.end(), i) != HiddenPositions.end())
                SaveGridText.push_back(Engine::Handle<Engine::Text>(t));
        }
        // Only the text object is switched off, so the tile itself stays in the row as a blank.
        for (const auto& saved : SaveGridText) {
            if (Engine::Text* t = saved.Get()) t->GetGameObject()->SetActive(false);
        }
    }

    const std::string answer = Answer();
    const std::vector<std::string> pool = Engine::Utf8::Split(DiSanZhe);
    const int right = Engine::Random::RangeInclusive(0, SeceteCount - 1);
    if (options) {
        for (int i = 0; i < options->ChildCount(); ++i) {
            Engine::Transform* option = options->GetChild(i);
            auto* item = option->GetGameObject()->GetComponent<TS_Item>();
            const bool shown = i < SeceteCount && i < kMaxOptions;
            option->GetGameObject()->SetActive(shown);
            // Written for hidden buttons as well, so that none keeps a true from an earlier deal.
            if (item) item->IsAsner = shown && i == right;
            if (!shown) continue;
            if (Engine::Text* label = ChildText(option, 0)) label->SetText(kLabels[size_t(i)]);
            if (Engine::Text* value = ChildText(option, 1))
                value->SetText(i == right || pool.empty() ? answer : DrawDistractor(pool, answer));
        }
    }

    if (IsArithmetic()) {
        if (Engine::Text* t = connet.Get()) t->SetText(Item.connet);
        if (Engine::Text* t = provenance.Get()) t->SetText({});
        if (Engine::Text* t = count.Get()) t->SetText(TextGameText::EndlessCountLine(index));
    } else {
        const auto [explanation, source] = TextGameText::Captions(skin, Item);
        if (Engine::Text* t = connet.Get()) t->SetText(explanation);
        if (Engine::Text* t = provenance.Get()) t->SetText(source);
        const std::vector<TL_Item::Item>* texts = Texts();
        if (Engine::Text* t = count.Get()) t->SetText(TextGameText::CountLine(index, texts ? int(texts->size()) : 0));
    }
    // Opened last, so no pick is accepted before the row and options are complete.
    IsOnCilk = true;
}

// A wrong pick plays its clip and leaves answers open, so the player may try again.
void TS_GameManager::TextLineTrue(bool isAnswer) {
    if (!IsOnCilk || ACs.empty()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 at = camera ? camera->GetTransform()->Position() : Engine::Vector3{};
    const int last = int(ACs.size()) - 1;
    if (!isAnswer) {
        Engine::AudioSource::PlayClipAtPoint(ACs[size_t(last)], at);
        return;
    }
    // Shut before the coroutine starts; a second press during the clip would otherwise start
    // another NextText and advance index twice.
    IsOnCilk = false;
    // The upper bound is exclusive and leaves out the wrong clip: with five clips, last is 4 and
    // the draw is 0 to 3. A single clip serves for both.
    const auto& clip = ACs[size_t(last > 0 ? Engine::Random::RangeExclusive(0, last) : 0)];
    Engine::AudioSource::PlayClipAtPoint(clip, at);
    StartCoroutine(NextText(clip ? double(clip->Length()) : 0.0));
}

// Here i counts positions after the shuffle, so the button is looked up afresh and its own IsAsner
// decides.
void TS_GameManager::ButAnswer(int i) {
    Engine::Transform* options = GridObjs.size() > 1 ? GridObjs[1].Get() : nullptr;
    if (!IsOnCilk || !options || i < 0 || i >= options->ChildCount()) return;
    if (const auto* item = options->GetChild(i)->GetGameObject()->GetComponent<TS_Item>()) TextLineTrue(item->IsAsner);
}

// Expects index to be advanced already. With ten texts, indices 1 to 9 are dealt here and 10
// reloads the scene; arithmetic generates a new item each time and never gets there.
void TS_GameManager::DealNext() {
    if (IsArithmetic()) {
        const ShuXueClass item = ShuXueGenerator::Generate(diff);
        Item = {item.name, item.connet, {}};
        Deal(Item.name);
    } else if (const std::vector<TL_Item::Item>* texts = Texts(); texts && index < int(texts->size())) {
        Item = (*texts)[size_t(index)];
        Deal(Item.name);
    } else {
        UtilityTool::ScenesUtility::LoadScene(UtilityTool::ScenesUtility::GetActiveScene());
    }
}

Engine::Routine TS_GameManager::NextText(double seconds) {
    // Shown before the wait, so the full text can be read while the clip plays.
    for (const auto& saved : SaveGridText) {
        if (Engine::Text* t = saved.Get()) t->GetGameObject()->SetActive(true);
    }
    // The handles belong to the finished text; Deal collects new ones.
    SaveGridText.clear();
    co_await Engine::Seconds(seconds);
    ++index;
    DealNext();
}

void TS_GameManager::MainScene(bool isMain) {
    CourseGame::ReloadScene(_isMain, isMain, kSceneName);
}

void TS_GameManager::ToggleMusic(Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}
