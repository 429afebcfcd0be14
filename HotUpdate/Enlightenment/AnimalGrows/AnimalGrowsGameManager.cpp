/*
 * Runs the game's clock, score, player form and panels. Which panels are shown is itself the game
 * state: play goes on while the game panel is up without the settings or game-over panel, so
 * opening the settings pauses it. GameStart prepares a round, the player's contacts change the
 * score through AddScore and then the form through SetPlayerForm, and either a spent clock or a
 * score below 0 leads to GameOver.
 */
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsGameManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGMoving.h"

#include <cmath>
#include <string>

void AnimalGrowsGameManager::Start() {
    for (const Skins& skin : SkinList) {
        // Too few forms are only logged; SetPlayerForm then keeps the present form when the one
        // due does not exist.
        if (skin.Players.size() < 3)
            Engine::Log::Error("AnimalGrows: the animal " + skin.Name + " has fewer than three forms");
    }
}

void AnimalGrowsGameManager::GameStart() {
    if (SkinList.empty()) {
        Engine::Log::Error("AnimalGrows: no animals; the game cannot start");
        return;
    }
    CourseGame::SetShown(GameOverPanel, false);
    // A new game is never a paused one, whichever panel's button started it.
    CourseGame::SetShown(SetPanel, false);
    _score = kStartScore;
    ShowScore();
    RemainingTime = kPlaySeconds;
    AGMoving* column = MovingObj.Get();
    if (column) column->Speed = kColumnSpeed;
    // The score must be set before this: the starting 7 gives 7 % 6 = 1, which draws an animal in
    // its first form. The column's Reset below then deals that form into one of its lanes.
    SetPlayerForm();
    // The right edge's world x serves as the half width, so the view is taken to be centred on x =
    // 0. It is needed before the player and the column are placed: a _wide of 9 puts the player at
    // -7.
    if (const Engine::Camera* camera = Engine::Camera::Main())
        _wide = camera->ViewportToWorldPoint({1.0f, 1.0f, camera->NearClipPlane}).x;
    if (Engine::GameObject* player = PlayeObj.Get())
        player->GetTransform()->SetPosition({kPlayerInset - _wide, 0.0f, 0.0f});
    if (column) column->Reset();
    CourseGame::SetShown(MainPanel, false);
    CourseGame::SetShown(GamePanel, true);
}

// Hiding the game panel is enough to stop the clock and the column; score and time stay as they
// are until GameStart sets them anew.
void AnimalGrowsGameManager::GameBackHome() {
    CourseGame::SetShown(GamePanel, false);
    CourseGame::SetShown(SetPanel, false);
    CourseGame::SetShown(GameOverPanel, false);
    CourseGame::SetShown(MainPanel, true);
}

void AnimalGrowsGameManager::GameSet() {
    // The settings cannot open over a finished game.
    if (IsOver()) return;
    CourseGame::SetShown(SetPanel, true);
}

void AnimalGrowsGameManager::GameContinue() {
    CourseGame::SetShown(SetPanel, false);
}

void AnimalGrowsGameManager::ToggleMusic(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

// Needs at least one animal, and at least one form in the animal drawn. The reference points into
// SkinList, so it lasts only while that list is unchanged.
const AnimalGrowsGameManager::Player& AnimalGrowsGameManager::RandomForm() const {
    const Skins& skin = SkinList[size_t(Engine::Random::RangeExclusive(0, int(SkinList.size())))];
    return skin.Players[size_t(Engine::Random::RangeExclusive(0, int(skin.Players.size())))];
}

void AnimalGrowsGameManager::SetPlayerForm() {
    if (SkinList.empty()) return;
    int form = -1;
    // From 7, a score of 9 gives 3 and the second form, 11 gives 5 and the third, and 13 gives 1
    // and a newly drawn animal, which may be the same one. Even scores leave the form alone.
    // Falling scores follow the same rule, so dropping back to 7 draws again.
    switch (_score % 6) {
        case 1:
            SkinsInGame = size_t(Engine::Random::RangeExclusive(0, int(SkinList.size())));
            form = 0;
            break;
        case 3:
            form = 1;
            break;
        case 5:
            form = 2;
            break;
        default:
            break;
    }
    const std::vector<Player>& forms = SkinList[SkinsInGame].Players;
    if (form >= 0 && size_t(form) < forms.size()) {
        PlayerData = forms[size_t(form)];
        _flashLeft = kFlashSeconds;
    }
    Engine::GameObject* player = PlayeObj.Get();
    if (!player) return;
    Engine::Transform* t = player->GetTransform();
    for (int i = 0; i < 2 && i < t->ChildCount(); ++i) {
        if (auto* r = t->GetChild(i)->GetComponent<Engine::SpriteRenderer>())
            r->SetSprite(PlayerData.Sprites[size_t(i)]);
    }
    // The third child is the flash shown on a change of form; Update hides it once _flashLeft runs
    // out.
    if (form >= 0 && t->ChildCount() > 2) t->GetChild(2)->GetGameObject()->SetActive(true);
}

void AnimalGrowsGameManager::AddScore(int delta) {
    _score += delta;
    // A score of exactly 0 still plays on; the next miss makes it -1, which is shown as 0 and ends
    // the game.
    if (_score < 0) {
        _score = 0;
        ShowScore();
        GameOver();
        return;
    }
    ShowScore();
}

void AnimalGrowsGameManager::ShowScore() {
    CourseGame::SetText(TextScore, std::to_string(_score));
}

bool AnimalGrowsGameManager::IsPlaying() const {
    return CourseGame::IsShown(GamePanel) && !CourseGame::IsShown(SetPanel) && !CourseGame::IsShown(GameOverPanel);
}

bool AnimalGrowsGameManager::IsOver() const {
    return CourseGame::IsShown(GameOverPanel);
}

void AnimalGrowsGameManager::Update() {
    // The flash is timed ahead of the pause check, so it also runs out while the settings are
    // open.
    if (_flashLeft > 0.0f) {
        _flashLeft -= Engine::Time::DeltaTime();
        if (_flashLeft <= 0.0f) {
            if (Engine::GameObject* player = PlayeObj.Get(); player && player->GetTransform()->ChildCount() > 2)
                player->GetTransform()->GetChild(2)->GetGameObject()->SetActive(false);
        }
    }
    if (!CourseGame::IsShown(GamePanel) || CourseGame::IsShown(SetPanel)) return;
    // Taken before the time is reduced, to notice when the rounded second changes: going from
    // 59.51 to 59.49 turns 60 into 59 and writes the text.
    const int shownBefore = int(std::lround(RemainingTime));
    RemainingTime -= Engine::Time::DeltaTime();
    // The clock's text changes once a second; writing it every frame would rebuild its glyphs every frame.
    if (int(std::lround(RemainingTime)) != shownBefore || RemainingTime <= 0.0f)
        CourseGame::SetText(TextTime, std::to_string(std::max(0L, std::lround(RemainingTime))));
    if (RemainingTime <= 0.0f) GameOver();
}

void AnimalGrowsGameManager::GameOver() {
    // Returning when already over keeps one game's score from being recorded twice.
    if (IsOver()) return;
    CourseGame::SetShown(GamePanel, false);
    CourseGame::SetShown(GameOverPanel, true);
    _best.RecordAndShow(_score, TxtGameOverScore.Get(), TextGameGreatScore.Get());
}
