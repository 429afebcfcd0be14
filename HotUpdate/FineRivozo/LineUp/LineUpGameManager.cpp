/*
 * Plays the bridge game as a cycle: BuildBridge sets the two ends, ShowingBridge pans the camera
 * over them and spawns the first sliding block, and each press sends the newest block to
 * JudgeNewest. That either spawns the next block, ends the game, or finishes the bridge and starts
 * NextBridge. Update drives it all from the pointer, and the flags cameraOnStart, playing and
 * canCreateObstacle tell it which step is due. The coroutines only set a target, while Update
 * moves the camera.
 */
#include "HotUpdate/FineRivozo/LineUp/LineUpGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpObstacle.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScoreManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpUIManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>

namespace {

using State = LineUpGameState;

float YOf(const Engine::Handle<Engine::GameObject>& go) {
    const Engine::GameObject* g = go.Get();
    return g ? g->GetTransform()->Position().y : 0.0f;
}

void Place(Engine::GameObject* go, float x, float y) {
    go->GetTransform()->SetPosition({x, y, 0.0f});
}

}  // namespace

const ArcadeModeTable& LineUpGameManager::Modes() {
    static const ArcadeModeTable modes = ArcadeModeTable::PlainUnlessColoured(
        ArcadeNameTest::Contains,
        {{LineUpScenes::kRedBlue, ArcadeColors::Blue}, {LineUpScenes::kRedGreen, ArcadeColors::Green}});
    return modes;
}

void LineUpGameManager::Start() {
    _mode = Modes().PickActive();
    if (!camObject.Alive()) {
        if (Engine::Camera* camera = Engine::Camera::Main()) camObject = Engine::Handle(camera->GetGameObject());
    }
    if (Engine::GameObject* cam = camObject.Get()) {
        const Engine::Vector3 p = cam->GetTransform()->Position();
        cameraStartPos = {p.x, p.y};
        // The upper right screen corner in world units. BuildBridge and SpawnObstacle place blocks
        // by it, so it must be known before the first bridge is built.
        if (const auto* camera = cam->GetComponent<Engine::Camera>()) {
            const Engine::Vector3 corner = camera->ScreenToWorldPoint(
                {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), 0.0f});
            screenBounds = {corner.x, corner.y};
        }
    }
    BuildBridge();
}

LineUpObstacle* LineUpGameManager::Newest() const {
    const Engine::GameObject* go = lastObstacle.Get();
    return go ? go->GetComponent<LineUpObstacle>() : nullptr;
}

Engine::GameObject* LineUpGameManager::MakeObstacle() {
    const Engine::GameObject* original = obstacleTemplate.Get();
    if (!original) return nullptr;
    Engine::GameObject* block = Engine::Instantiate(*original);
    block->SetActive(true);
    return block;
}

void LineUpGameManager::Dress(Engine::GameObject* block) {
    auto* renderer = block->GetComponent<Engine::SpriteRenderer>();
    if (!renderer) return;
    ArcadePaint::PaintSpritePair(renderer, _mode);
    // Only the red/blue mode has the second set.
    const bool second = currentSpriteIndex == 1 && _mode == ArcadeMode::WithSecond(ArcadeColors::Blue);
    const std::vector<std::shared_ptr<Engine::Sprite>>& sprites = second ? ObstacleSprites2 : ObstacleSprites;
    if (!sprites.empty()) {
        renderer->SetSprite(sprites[Engine::Random::RangeExclusive(0, static_cast<int>(sprites.size()))]);
    }
}

// Overwrites obstacleList without destroying what it held, so ClearBridge has to run first when a
// bridge already stands.
void LineUpGameManager::BuildBridge() {
    if (Engine::GameObject* success = SuccessImage.Get()) success->SetActive(false);
    cameraOnStart = false;
    bridgeLength = Engine::Random::RangeInclusive(minBridgeLength, maxBridgeLength);
    Engine::GameObject* start = MakeObstacle();
    if (!start) return;
    currentSpriteIndex = Engine::Random::RangeExclusive(0, 2);
    Dress(start);
    // Measured only after Dress, because the size depends on the sprite just chosen. All later
    // positions and the judging use these two values.
    if (const auto* renderer = start->GetComponent<Engine::SpriteRenderer>()) {
        const Engine::Vector2 size = renderer->DrawnSize();
        obstacleWidth = size.x;
        obstacleHeight = size.y;
    }
    // Puts the block's left side on the screen edge: with a half width of 9 and blocks 2 wide the
    // centre is at -8.
    const float startX = obstacleWidth / 2.0f - screenBounds.x;
    Place(start, startX, firstObstacleY);
    obstacleIndex = 1;
    Engine::GameObject* end = MakeObstacle();
    Dress(end);
    // The end takes column bridgeLength, counted from the start block as column 0. A length of 5
    // therefore leaves columns 1 to 4, four blocks for the player to place.
    Place(end, startX + obstacleWidth * static_cast<float>(bridgeLength), firstObstacleY - heightDistanceLastFirst);
    targetPosition = cameraStartPos;
    obstacleList = {Engine::Handle(end), Engine::Handle(start)};
    bridgeEnd = Engine::Handle(end);
    // The bridge is measured from its own start block: the newest block of the last bridge is gone.
    lastObstacle = Engine::Handle(start);
}

void LineUpGameManager::ClearBridge() {
    for (const Engine::Handle<Engine::GameObject>& block : obstacleList) {
        if (Engine::GameObject* go = block.Get()) Engine::Destroy(go);
    }
    obstacleList.clear();
    PlaceCamera(cameraStartPos.x);
}

void LineUpGameManager::SpawnObstacle() {
    LineUpUIManager* ui = uIManager.Get();
    if (ui) {
        // JudgeNewest hides this button when a bridge is finished, so the next spawn brings it
        // back.
        if (Engine::GameObject* button = ui->ButtonSetting.Get()) button->SetActive(true);
    }
    obstacleSpeed = Engine::Random::Range(minObstacleSpeed, static_cast<float>(maxObstacleSpeed));
    Engine::GameObject* block = MakeObstacle();
    if (!block) return;
    const bool fromBottom = Engine::Random::RangeExclusive(0, 2) == 0;
    // The block starts just inside the lower or upper edge: with a half height of 5 and a block 1
    // high, at -4.5 or 4.5.
    const float y = fromBottom ? obstacleHeight / 2.0f - screenBounds.y : screenBounds.y - obstacleHeight / 2.0f;
    const Engine::GameObject* newest = lastObstacle.Get();
    const float x = (newest ? newest->GetTransform()->Position().x : 0.0f) + obstacleWidth;
    Place(block, x, y);
    Dress(block);
    if (auto* mover = block->GetComponent<LineUpObstacle>()) mover->StartMoving(obstacleSpeed);
    // Replaced only after the old newest block has given the column above. Index and list grow
    // together, which keeps obstacleIndex on the newest entry.
    lastObstacle = Engine::Handle(block);
    ++obstacleIndex;
    obstacleList.emplace_back(block);
}

void LineUpGameManager::JudgeNewest() {
    // Cleared first so that one press judges one block. Update sets it again when the pointer is
    // released, otherwise a held press would also stop the next block at once.
    canCreateObstacle = false;
    LineUpObstacle* newest = Newest();
    if (!newest || obstacleIndex < 1 || obstacleIndex >= static_cast<int>(obstacleList.size())) return;
    newest->StopMoving();
    LineUpUIManager* ui = uIManager.Get();
    LineUpScoreManager* score = scoreManager.Get();
    auto play = [ui](const char* clip) {
        if (ui) ui->PlayAudioClip(clip);
    };
    Engine::Transform* t = newest->GetTransform();
    const float y = t->Position().y;
    // After the first spawn obstacleIndex is 2, and entry 1 is the start block.
    const float p = YOf(obstacleList[static_cast<size_t>(obstacleIndex - 1)]);
    const float h = obstacleHeight;
    // The newest block may stand a whole block lower but hardly any higher. With p at 1 and h at
    // 1, a y from 0 to 1.05 passes.
    if (p < y - kTolerance * h || p > y + h) {
        play("wrongColor");
        playing = false;
        GameOver();
        return;
    }
    // Close enough to level, between 0.95 and 1.05 in the same example, so the block snaps to the
    // exact height and small errors do not add up along the bridge.
    if (y - kTolerance * h < p && p < y + kTolerance * h) {
        Engine::Vector3 at = t->Position();
        at.y = p;
        t->SetPosition(at);
        play("perfect");
        if (score) score->UpdateScore(kPerfectPoints);
    } else {
        play("sameColor");
        if (score) score->UpdateScore(kPlacedPoints);
    }
    // The count includes the start block, so it equals bridgeLength once the last free column is
    // filled.
    if (obstacleIndex != bridgeLength) {
        SpawnObstacle();
        return;
    }
    // The position is read again because the snap above may have changed it. The last block must
    // not be lower than the end block.
    if (t->Position().y >= YOf(bridgeEnd)) {
        play("perfect");
        if (Engine::GameObject* success = SuccessImage.Get()) success->SetActive(true);
        playing = false;
        if (ui) {
            if (Engine::GameObject* button = ui->ButtonSetting.Get()) button->SetActive(false);
        }
        StartCoroutine(NextBridge());
    } else {
        play("wrongColor");
        playing = false;
        GameOver();
    }
}

Engine::Routine LineUpGameManager::NextBridge() {
    // Leaves the success image up for a moment; BuildBridge hides it.
    co_await Engine::Seconds(kNextBridgeSeconds);
    ClearBridge();
    BuildBridge();
    // With this flag down, Update starts the preview of the new bridge on the next frame without a
    // held pointer.
    cameraOnStart = false;
    playing = false;
}

void LineUpGameManager::ShowBridge() {
    StartCoroutine(ShowingBridge());
}

Engine::Routine LineUpGameManager::ShowingBridge() {
    co_await Engine::Seconds(kShowStartSeconds);
    if (const Engine::GameObject* end = bridgeEnd.Get()) {
        const Engine::Vector3 p = end->GetTransform()->Position();
        targetPosition = {p.x, p.y};
    }
    // Whole seconds: 1 s for every length from 5 to 9.
    const double look = static_cast<double>(bridgeLength / 5);
    co_await Engine::Seconds(look);
    targetPosition = cameraStartPos;
    co_await Engine::Seconds(look);
    SpawnObstacle();
    playing = true;
    canCreateObstacle = true;
}

// Only x ever changes; height and depth are fixed, so the y of a target has no effect.
void LineUpGameManager::PlaceCamera(float x) {
    if (Engine::GameObject* cam = camObject.Get()) cam->GetTransform()->SetPosition({x, 0.0f, -10.0f});
}

void LineUpGameManager::Update() {
    const LineUpUIManager* ui = uIManager.Get();
    if (ui && ui->gameState() == State::PLAYING) {
        const Engine::PointerState& pointer = Engine::Input::Primary();
        if (pointer.held) {
            if (!LineUpUIManager::IsButton() && playing && canCreateObstacle) JudgeNewest();
        } else if (!cameraOnStart) {
            // Set before the call so that the preview starts once per bridge and not on every
            // frame.
            cameraOnStart = true;
            ShowBridge();
        } else if (Engine::GameObject* cam = camObject.Get()) {
            // The limit of 1 keeps a long frame from overshooting: half a second would give 2.8 *
            // 0.5 = 1.4.
            const float t = std::clamp(followSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
            const float x = cam->GetTransform()->Position().x;
            const Engine::GameObject* newest = lastObstacle.Get();
            if (!playing) {
                PlaceCamera(x + (targetPosition.x - x) * t);
            } else if (newest && newest->GetTransform()->Position().x > 0.0f) {
                PlaceCamera(x + (newest->GetTransform()->Position().x - x) * t);
            }
        }
        // The state is asked again because JudgeNewest may have ended the game earlier in this
        // frame.
        if (ui->gameState() == State::PLAYING && pointer.up) canCreateObstacle = true;
    }
    if (lastObstacle.Alive()) {
        const float y = YOf(lastObstacle);
        // Catches a block that nobody stopped.
        if (y < -kOutOfPlay || y > kOutOfPlay) GameOver();
    }
}

void LineUpGameManager::GameOver() {
    LineUpUIManager* ui = uIManager.Get();
    // A block out of play makes Update call this on every frame, so calls outside PLAYING must do
    // nothing.
    if (!ui || ui->gameState() != State::PLAYING) return;
    playing = false;
    ui->PlayAudioClip("gameover");
    ui->ShowGameOver();
    if (LineUpScoreManager* score = scoreManager.Get()) score->UpdateScoreGameover();
}

void LineUpGameManager::RestartGame() {
    ClearBridge();
    BuildBridge();
    if (LineUpUIManager* ui = uIManager.Get()) ui->ShowGameplay();
    if (LineUpScoreManager* score = scoreManager.Get()) score->ResetCurrentScore();
    // BuildBridge has just cleared this flag. It is set again because the preview is started right
    // here, and Update would otherwise start a second one.
    cameraOnStart = true;
    playing = false;
    ShowBridge();
}
