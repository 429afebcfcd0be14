/*
 * Runs one round of a drag-and-match game, from the start panel to the final score. A round begins
 * in StartPlay, reached through the buttons or, after a restart, straight from Start. Update then
 * steps the glide and the countdown, while the components on the two pieces report presses,
 * releases and overlaps. IsCollision and IsMouseInput join these: a press sets both, the release
 * clears the second, and the next overlap is scored in OnPiecesMeet. Once _over is set no new
 * round starts in this manager; playing again means loading the scene anew.
 */
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiGameManager.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Easing.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiMove.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiPlayer.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>

namespace {

// Measured in world units, so the object's scale counts; a missing piece or renderer gives a zero
// size.
template <class Piece>
Engine::Vector2 SpriteSize(const Engine::Handle<Piece>& piece) {
    const Piece* p = piece.Get();
    const Engine::SpriteRenderer* r = p ? p->sprite.Get() : nullptr;
    if (!r) return {};
    const Engine::Vector3 size = r->WorldBounds().Size();
    return {size.x, size.y};
}

Engine::Transform* TransformOf(const Engine::Component* c) {
    return c ? c->GetTransform() : nullptr;
}

// The list must not be empty, so callers test that first. The result refers into the list itself.
template <class T>
const T& Draw(const std::vector<T>& list) {
    return list[size_t(Engine::Random::RangeExclusive(0, int(list.size())))];
}

}  // namespace

void VizezidiGameManager::OnCreated() {
    // A visit left during play would otherwise run the next visit's countdown on its start panel.
    isGame.Set(false);
}

// The view and the pieces are measured before StartPlay, because Place and NextGlide draw their
// points from these sizes.
void VizezidiGameManager::Start() {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        const float halfHeight = camera->OrthographicSize();
        // Half the width is half the height times the aspect: 9.6 on a 1080 by 1920 screen gives
        // 5.4. The max keeps a height of zero from dividing.
        PointRect = {halfHeight * float(Engine::Screen::Width()) / float(std::max(Engine::Screen::Height(), 1)),
                     halfHeight};
    }
    const Engine::Vector2 player = SpriteSize(vizezidiPlayer);
    const Engine::Vector2 move = SpriteSize(vizezidiMove);
    // Full sizes are added, not halves, so pieces that count as apart also have room between them:
    // 3.0 and 2.4 ask for 5.4 between centres, while the edges already part at 2.7.
    width = player.x + move.x;
    height = player.y + move.y;

    _diff = CourseGame::CourseDifficulty();
    CourseGame::ShowLevelTag(LeftTopLevelGroup.Get(), _diff);
    if (!GameStatic::IsGameMain) StartPlay(Engine::Prefs::GetInt(kDifficultyKey, 0));
}

void VizezidiGameManager::OnPlayBtnOnClick() {
    if (!CourseGame::FixesDifficulty(_diff)) {
        CourseGame::SetShown(Panel_Select, true);
        return;
    }
    ButtonStartGame(_diff);
}

void VizezidiGameManager::ButtonStartGame(int difficulty) {
    // Stored because a restart and each match read the difficulty back from the preferences.
    Engine::Prefs::SetInt(kDifficultyKey, difficulty);
    StartPlay(difficulty);
}

void VizezidiGameManager::StartPlay(int difficulty) {
    if (isGame.IsSet() || _over) return;
    if (Engine::SpriteRenderer* bg = BGImage.Get(); bg && !Bglist.empty()) bg->SetSprite(Draw(Bglist));
    isGame.Set(true);
    CourseGame::SetText(TextGameTime, Engine::Format::Integer(Timer));
    CourseGame::SetShown(Panel_Main, false);
    CourseGame::SetShown(Panel_Select, false);
    CourseGame::SetShown(Panel_Game, true);
    if (difficulty == 0) {
        Place();
    } else {
        // The first leg has to be set before Update steps it; later legs follow from Glide.
        _wandering = true;
        NextGlide();
        if (difficulty >= 2) {
            if (VizezidiPlayer* player = vizezidiPlayer.Get())
                if (Engine::Animator* animator = player->animator.Get()) animator->SetEnabled(true);
        }
    }
    AddCollider();
}

// Clearance along one axis is enough, since boxes that are parted sideways cannot overlap whatever
// their heights.
bool VizezidiGameManager::Apart(Engine::Vector3 a, Engine::Vector3 b) const {
    return std::abs(a.x - b.x) >= width || std::abs(a.y - b.y) >= height;
}

// The range is drawn in by half the sprite so that all of it stays in view: 5.4 less 1.5 lets x
// run from -3.9 to 3.9. A sprite larger than the view gets a range of zero and lands in the
// middle.
Engine::Vector3 VizezidiGameManager::DrawPoint(Engine::Vector2 halfSize) const {
    const float x = std::max(PointRect.x - halfSize.x, 0.0f);
    const float y = std::max(PointRect.y - halfSize.y, 0.0f);
    return {Engine::Random::Range(-x, x), Engine::Random::Range(-y, y), 0.0f};
}

void VizezidiGameManager::Place() {
    Engine::Transform* player = TransformOf(vizezidiPlayer.Get());
    Engine::Transform* move = TransformOf(vizezidiMove.Get());
    if (!player || !move) return;
    const Engine::Vector2 playerHalf = SpriteSize(vizezidiPlayer) * 0.5f;
    const Engine::Vector2 moveHalf = SpriteSize(vizezidiMove) * 0.5f;
    Engine::Vector3 p, m;
    int draws = 0;
    // Both points are drawn again on each try, as keeping one near the middle could leave no room
    // for the other.
    do {
        p = DrawPoint(playerHalf);
        m = DrawPoint(moveHalf);
    } while (!Apart(p, m) && ++draws < kMaxDraws);
    // A view too small to part them: the two ends of it.
    if (!Apart(p, m)) {
        p = {0.0f, PointRect.y - playerHalf.y, 0.0f};
        m = {0.0f, moveHalf.y - PointRect.y, 0.0f};
    }
    player->SetPosition(p);
    move->SetPosition(m);
    AddCollider();
}

// Swaps the piece's collider for a new one and stores it in BoxCollider, which the drag polls.
// Without a sprite the box is 1 by 1.
void VizezidiGameManager::AddCollider() {
    VizezidiMove* move = vizezidiMove.Get();
    if (!move) return;
    if (Engine::BoxCollider2D* old = BoxCollider.Get()) Engine::Destroy(old);
    auto* box = move->GetGameObject()->AddComponent<Engine::BoxCollider2D>();
    const Engine::SpriteRenderer* sprite = move->sprite.Get();
    const Engine::Vector3 size = sprite ? sprite->LocalBounds().Size() : Engine::Vector3{1.0f, 1.0f, kColliderDepth};
    box->SetSize({size.x, size.y});
    BoxCollider = box;
}

void VizezidiGameManager::NextGlide() {
    const Engine::Transform* player = TransformOf(vizezidiPlayer.Get());
    const Engine::Transform* move = TransformOf(vizezidiMove.Get());
    if (!player || !move) return;
    // Each leg starts where the animal stands now, so legs join without a jump.
    _glideFrom = player->Position();
    _glideTo = {};
    const Engine::Vector2 half = SpriteSize(vizezidiPlayer) * 0.5f;
    for (int draws = 0; !Apart(_glideTo, move->Position()) && draws < kMaxDraws; ++draws) _glideTo = DrawPoint(half);
    _glideTime = 0.0f;
}

// The glide is stepped here, frame by frame, so it stands still with the rest of the game while paused.
void VizezidiGameManager::Glide(float dt) {
    Engine::Transform* player = TransformOf(vizezidiPlayer.Get());
    if (!player) return;
    _glideTime += dt;
    // Capped at 1 so that a long frame ends on the target and not beyond it. The easing is quick
    // at first: after 1.5 of the 3 seconds the animal has covered 0.75 of the way.
    const float t = std::min(_glideTime / kGlideSeconds, 1.0f);
    const float eased = Engine::Easing::Evaluate(Engine::Ease::OutQuad, t);
    player->SetPosition(_glideFrom + (_glideTo - _glideFrom) * eased);
    if (t >= 1.0f) NextGlide();
}

bool VizezidiGameManager::AcceptsDrags() const {
    return isGame.IsSet() && !_over && !CourseGame::IsPaused(Panel_Set);
}

// Called on every physics step the pieces overlap, so the flags decide: nothing counts while the
// piece is held, and clearing IsCollision limits each press to one match.
void VizezidiGameManager::OnPiecesMeet() {
    if (!AcceptsDrags() || IsMouseInput || !IsCollision) return;
    IsCollision = false;
    VizezidiPlayer* player = vizezidiPlayer.Get();
    VizezidiMove* move = vizezidiMove.Get();
    const auto [playerColour, moveColour] = CourseGame::RedBluePair();
    if (Engine::SpriteRenderer* sprite = player ? player->sprite.Get() : nullptr) {
        if (!SkinList.empty()) sprite->SetSprite(Draw(SkinList));
        sprite->SetColor(playerColour);
    }
    if (Engine::SpriteRenderer* sprite = move ? move->sprite.Get() : nullptr) sprite->SetColor(moveColour);
    if (Engine::Prefs::GetInt(kDifficultyKey, 0) == 0) Place();
    ++_score;
    CourseGame::SetText(TextGameScore, Engine::Format::Integer(_score));
    if (!audioClips.empty()) {
        const Engine::Camera* camera = Engine::Camera::Main();
        Engine::AudioSource::PlayClipAtPoint(Draw(audioClips),
                                             camera ? camera->GetTransform()->Position() : Engine::Vector3{});
    }
}

void VizezidiGameManager::Update() {
    if (!AcceptsDrags()) return;
    const float dt = Engine::Time::DeltaTime();
    if (_wandering) Glide(dt);
    // Reached only while drags are accepted, so a pause keeps the part of the second already
    // counted.
    _timer += dt;
    if (_timer < 1.0f) return;
    _timer = 0.0f;
    --Timer;
    CourseGame::SetText(TextGameTime, Engine::Format::Integer(Timer));
    if (Timer == 0) GameOver();
}

void VizezidiGameManager::GameOver() {
    if (_over) return;
    _over = true;
    isGame.Set(false);
    // Ends a drag still in progress, so the piece stops following the pointer.
    IsMouseInput = false;
    CourseGame::SetShown(Panel_End, true);
    OtherTool::SendScoresMessage(Engine::Format::Integer(_score));
    _best.RecordAndShow(_score, TextOverScore.Get(), TextOverBest.Get());
}

// Showing the panel is itself the pause, as AcceptsDrags looks at Panel_Set. It cannot be opened
// once the game is over, but closing is let through.
void VizezidiGameManager::OnSettings(bool open) {
    if (open && _over) return;
    CourseGame::SetShown(Panel_Set, open);
}

void VizezidiGameManager::LoadScene(bool isMain) {
    // Set before the load because the new manager's Start reads it: false skips the start panel
    // and plays at the stored difficulty.
    GameStatic::IsGameMain = isMain;
    UtilityTool::ScenesUtility::LoadScene(VizezidiScenes::kMain);
}

void VizezidiGameManager::Toggle_Music(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsMute);
}
