/*
 * Runs a picture memory game: a picture shows briefly at a random place, then the child picks it
 * out among several. OnClickStartGame resets everything and starts the state machine that Update
 * steps through: waiting, showing the picture, waiting for an answer, and waiting again.
 * PrepareNextIcon draws the choices and the right one, ShowSelectPanel puts the same list on the
 * buttons, and OnClickSelectIcon sets the flag that lets Update go on. The list, the right index
 * and the tint are shared by these steps and must stay unchanged within a round.
 */
#include "HotUpdate/Myopia/Desensitization/Desensitization.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// The children of an answer button have fixed places: 0 is the picture, 1 the mark for a right
// answer and 2 the mark for a wrong one. A missing button or child gives null.
Engine::GameObject* ChildOf(const Engine::Button* button, int i) {
    Engine::Transform* t = button ? button->GetTransform() : nullptr;
    return t && i < t->ChildCount() ? t->GetChild(i)->GetGameObject() : nullptr;
}

// The picture on `go`, at its own size, in `tint`.
void ShowPicture(Engine::GameObject* go, const std::shared_ptr<Engine::Sprite>& sprite, Engine::Color tint) {
    auto* image = go ? go->GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
    image->SetColor(tint);
}

}  // namespace

void Desensitization::Awake() {
    if (const Engine::Canvas* c = canvas.Get()) {
        const Engine::Rect r = c->GetRectTransform()->Rect();
        // Half sizes, because positions are drawn around the middle: a canvas of 1920 by 1080
        // gives 960 and 540.
        _screenSizeDiv2 = {r.width / 2.0f, r.height / 2.0f, 0.0f};
    }
    _safeDisToBorder = 0.5f;
    // Restores the difficulty of the last game without setting off the dropdown's change event.
    if (Engine::Dropdown* d = DiffDropdown.Get()) d->SetValueWithoutNotify(Engine::Prefs::GetInt(kDiffKey, 0));
}

int Desensitization::Difficulty() const {
    const Engine::Dropdown* d = DiffDropdown.Get();
    // Without a dropdown the game runs at difficulty 0.
    return d ? d->Value() : 0;
}

void Desensitization::OnClickSelectEye(int eye) {
    _eye = eye;
    // The eye is the index of its practice object; the others are hidden.
    for (size_t i = 0; i < PracLst.size(); ++i) Show(PracLst[i], static_cast<int>(i) == eye);
}

void Desensitization::OnClickStartGame() {
    Engine::Prefs::SetInt(kDiffKey, Difficulty());
    ResetGame();
    Show(StartPractice, true);
    Show(FinishPractice, false);
    // Has to follow ResetGame, which clears both the running flag and the state.
    _isGameRunning = true;
    _currentState = State::NextRoundWait;
    _stateTimer = 0.0f;
}

void Desensitization::Update() {
    if (!_isGameRunning) return;
    const float dt = Engine::Time::DeltaTime();
    _totalGameTime += dt;
    // Checked before the states, so the game also ends in the middle of a round or while an answer
    // is awaited.
    if (GameTime <= _totalGameTime) {
        GameOver();
        return;
    }
    switch (_currentState) {
        case State::ShowingIcon:
            _stateTimer += dt;
            if (_stateTimer >= IconShowTime) {
                Show(Icon, false);
                ShowSelectPanel();
                _currentState = State::WaitingSelect;
                _stateTimer = 0.0f;
            }
            break;
        case State::WaitingSelect:
            if (_waitSelect == 1) {
                _currentState = State::NextRoundWait;
                _stateTimer = 0.0f;
            }
            break;
        case State::NextRoundWait: {
            _stateTimer += dt;
            // Until this pause is over the answered panel stays open, so the child can see the
            // right or wrong mark; ResetRound then closes it.
            if (_stateTimer < NextGameWait) break;
            ResetRound();
            const float extra = Engine::Random::Range(WaitGenerateTimeLow, WaitGenerateTimeHigh);
            if (_stateTimer >= NextGameWait + extra) PrepareNextIcon();
            break;
        }
        case State::None:
            break;
    }
}

// Difficulty 0 draws from the whole list. Difficulty 1 and above take one random class, so the
// choices come from the same group. The result is a copy, which lets the caller remove pictures
// from it.
std::vector<std::shared_ptr<Engine::Sprite>> Desensitization::Pool() const {
    const int difficulty = Difficulty();
    if (difficulty == 0) return SpritesLst;
    const std::vector<SpriteClass>& classes = difficulty == 1 ? SpriteClassLst : SpriteClassLstUp;
    if (classes.empty()) return {};
    return classes[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(classes.size())))].Sprites;
}

Engine::Color Desensitization::TintOfTurn() const {
    // Both the shown picture and the choices take their tint from here, so colour can't give the
    // answer away.
    return Difficulty() == 1 ? tempColor : Engine::Color::white;
}

void Desensitization::PrepareNextIcon() {
    std::vector<std::shared_ptr<Engine::Sprite>> pool = Pool();
    _spritesSelectLst.clear();
    // A pool short of pictures gives fewer choices instead of drawing from an empty list.
    for (int n = 0; n < showSpriteNum && !pool.empty(); ++n) {
        const int pick = Engine::Random::RangeExclusive(0, static_cast<int>(pool.size()));
        _spritesSelectLst.push_back(pool[static_cast<size_t>(pick)]);
        // A drawn picture leaves the pool, so one entry can't fill two buttons.
        pool.erase(pool.begin() + pick);
    }
    // The state is still the waiting one here, so Update tries again on a later frame.
    if (_spritesSelectLst.empty()) return;
    // The index counts in the list of choices and, as buttons are filled in the same order, also
    // names the right button.
    _select = Engine::Random::RangeExclusive(0, static_cast<int>(_spritesSelectLst.size()));
    if (!Colors.empty())
        tempColor = Colors[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(Colors.size())))];
    Engine::GameObject* icon = Icon.Get();
    if (!icon) return;
    // Comes before the measuring below, since it gives the icon the new picture's own size.
    ShowPicture(icon, _spritesSelectLst[static_cast<size_t>(_select)], TintOfTurn());
    auto* rt = static_cast<Engine::RectTransform*>(icon->GetTransform());
    const Engine::Vector2 size = rt->Rect().Size();
    const float w = _screenSizeDiv2.x;
    const float h = _screenSizeDiv2.y;
    // Keeps the whole picture on the canvas: with a half width of 960 and a picture 200 wide, x
    // lies between -859.5 and 859.5.
    const float x = Engine::Random::Range(size.x / 2.0f - w + _safeDisToBorder, w - size.x / 2.0f - _safeDisToBorder);
    const float y = Engine::Random::Range(size.y / 2.0f - h + _safeDisToBorder, h - size.y / 2.0f - _safeDisToBorder);
    rt->SetAnchoredPosition({x, y});
    icon->SetActive(true);
    _currentState = State::ShowingIcon;
    _stateTimer = 0.0f;
}

void Desensitization::ShowSelectPanel() {
    const Engine::Color tint = TintOfTurn();
    for (size_t i = 0; i < SelectIconBtnLst.size() && static_cast<int>(i) < showSpriteNum; ++i) {
        // With fewer choices than buttons, the remaining buttons keep their pictures hidden as
        // ResetButtons left them.
        if (i >= _spritesSelectLst.size()) break;
        Engine::GameObject* picture = ChildOf(SelectIconBtnLst[i].Get(), 0);
        if (!picture) continue;
        picture->SetActive(true);
        ShowPicture(picture, _spritesSelectLst[i], tint);
    }
    Show(SelectIconPanel, true);
    Engine::AudioSource* source = AudioSource.Get();
    if (source && !audioClips.empty()) {
        // Clip 0 plays when the choices open, 1 for a right answer and 2 for a wrong one.
        source->SetClip(audioClips[0]);
        source->Play();
    }
}

void Desensitization::OnClickSelectIcon(int i) {
    // Only the first answer of a round counts.
    if (_waitSelect == 1 || i < 0 || static_cast<size_t>(i) >= SelectIconBtnLst.size()) return;
    const bool right = i == _select;
    const size_t clip = right ? 1 : 2;
    if (Engine::AudioSource* source = AudioSource.Get(); source && clip < audioClips.size())
        source->PlayOneShot(audioClips[clip]);
    if (Engine::GameObject* mark = ChildOf(SelectIconBtnLst[static_cast<size_t>(i)].Get(), right ? 1 : 2))
        mark->SetActive(true);
    // Update sees this on its next pass and starts the pause before the following round.
    _waitSelect = 1;
    for (const auto& button : SelectIconBtnLst) {
        if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    }
}

void Desensitization::ResetButtons() {
    for (size_t i = 0; i < SelectIconBtnLst.size(); ++i) {
        Engine::Button* b = SelectIconBtnLst[i].Get();
        if (!b) continue;
        for (int child = 0; child < 3; ++child) {
            if (Engine::GameObject* go = ChildOf(b, child)) go->SetActive(false);
        }
        b->SetInteractable(true);
        // The fifth button appears only above difficulty 0, matching the five choices that
        // ResetGame sets there against four otherwise.
        if (i == 4) b->GetGameObject()->SetActive(Difficulty() != 0);
    }
}

void Desensitization::ResetRound() {
    // Clearing the answer here lets the next round wait for a new one.
    _waitSelect = 0;
    Show(SelectIconPanel, false);
    ResetButtons();
    _spritesSelectLst.clear();
}

void Desensitization::ResetGame() {
    _eye = 0;
    _select = 0;
    _waitSelect = 0;
    _currentState = State::None;
    _stateTimer = 0.0f;
    _totalGameTime = 0.0f;
    _isGameRunning = false;
    Show(Icon, false);
    _spritesSelectLst.clear();
    Show(SelectIconPanel, false);
    showSpriteNum = Difficulty() != 0 ? 5 : 4;
    ResetButtons();
}

void Desensitization::GameOver() {
    _isGameRunning = false;
    Show(StartPractice, false);
    Show(FinishPractice, true);
    // Hides a picture or panel left open when time ran out and clears the round's data.
    ResetGame();
}

void Desensitization::OverYesBtnOnClick() {
    UtilityTool::ScenesUtility::LoadLocalScene();
}
