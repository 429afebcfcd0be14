/*
 * Runs a round: its state, the endless path, the score ticks, the environment changes and the coin
 * explosions. Start resets score and purse, prepares the templates and lays the first pieces;
 * PlayingGame then starts the routines that remove the opening pieces and count the score. The
 * score drives the environment: at each multiple of distanceToUpdateEnvironment the index moves
 * on, the ground colour blends over, and the next GetPath call sees the new index and starts that
 * environment's pieces from the first. Pieces and explosions are pooled, with an inactive object
 * counting as free.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"

#include <algorithm>

namespace {

using TarnwickGames::VovIradaServicesManager;

// Length along z of the world bounds of the piece's own renderer.
float LengthOf(const Engine::GameObject* piece) {
    // A piece without a renderer on its root counts as length 0, so it adds nothing to the
    // spacing.
    const auto* renderer = piece ? piece->GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->WorldBounds().Size().z : 0.0f;
}

void SetUpRenderer(Engine::MeshRenderer* renderer, Engine::ShadowCastingMode casting) {
    renderer->ShadowCastingMode = casting;
    renderer->ReceiveShadows = true;
}

}  // namespace

void VovIradaGameManager::SetGameState(VovIradaGameState state) {
    if (state == _gameState) return;
    // Stored before the event, so a listener that asks for the state already gets the new one.
    // Setting the same state again announces nothing.
    _gameState = state;
    GameStateChanged.Invoke(state);
}

void VovIradaGameManager::Start() {
    if (auto* score = VovIradaServicesManager::Score()) score->Reset();
    SetUpRenderers();
    SetGameState(VovIradaGameState::Prepare);
    if (auto* coins = VovIradaServicesManager::Coins()) coins->Reset();
    // Making both indices equal keeps the first GetPath call from taking the starting environment
    // for a switch.
    previousEnvironmentIndex = environmentIndex;
    // New pieces are laid onward from the last opening piece.
    if (!firstPaths.empty()) currentPath = firstPaths.back();
    if (groundMaterial && !listEnvironmentPathTemplate.empty()) {
        groundMaterial->SetColor(listEnvironmentPathTemplate[static_cast<size_t>(environmentIndex)].groundColor);
    }
    // One empty pool per environment. It has to exist before the loop below, since GetPath indexes
    // it by environment.
    listEnvironmentPath.assign(listEnvironmentPathTemplate.size(), {});
    for (int i = 0; i < firstPathNumer; ++i) CreateNextEnvironmentPath();
}

// Once, on the templates, before any copy is made: copies take the settings with them.
void VovIradaGameManager::SetUpRenderers() {
    for (const VovIradaEnvironmentPath& environment : listEnvironmentPathTemplate) {
        for (const auto& h : environment.listPath) {
            Engine::GameObject* path = h.Get();
            if (!path) continue;
            if (auto* root = path->GetComponent<Engine::MeshRenderer>()) {
                SetUpRenderer(root, Engine::ShadowCastingMode::Off);
            }
            // Covers the root and its direct children; deeper objects keep their own settings.
            for (Engine::Transform* child : path->GetTransform()->Children()) {
                auto* renderer = child->GetGameObject()->GetComponent<Engine::MeshRenderer>();
                if (!renderer) continue;
                // Side walls, told apart by object name, receive shadows but cast none, so
                // renaming them in a template changes the lighting.
                const bool wall =
                    child->GetGameObject()->Name() == "RightWall" || child->GetGameObject()->Name() == "LeftWall";
                SetUpRenderer(renderer, wall ? Engine::ShadowCastingMode::Off : Engine::ShadowCastingMode::On);
            }
        }
    }
}

void VovIradaGameManager::PlayingGame() {
    // A second start (a tap on the start panel in the 0.1 s before the direct start) would run two score ticks.
    if (_gameState == VovIradaGameState::Playing) return;
    // The state must change before ScoreTicks starts, because that loop runs only while the game
    // is Playing.
    SetGameState(VovIradaGameState::Playing);
    StartCoroutine(DestroyFirstPaths());
    StartCoroutine(ScoreTicks());
}

Engine::Routine VovIradaGameManager::DestroyFirstPaths() {
    co_await Engine::Seconds(kFirstPathsSeconds);
    for (const auto& h : firstPaths) {
        // An opening piece that is already gone is skipped.
        if (Engine::GameObject* path = h.Get()) Engine::Destroy(path);
    }
}

Engine::Routine VovIradaGameManager::ScoreTicks() {
    while (_gameState == VovIradaGameState::Playing) {
        if (auto* score = VovIradaServicesManager::Score()) {
            score->AddScore(1);
            // With a distance of 100 the environment changes at scores 100, 200 and so on. The
            // test for a positive distance also guards the remainder against division by zero.
            if (score->Score != 0 && distanceToUpdateEnvironment > 0 &&
                score->Score % distanceToUpdateEnvironment == 0) {
                SwitchEnvironment();
            }
        }
        co_await Engine::Seconds(kScoreTickSeconds);
    }
}

void VovIradaGameManager::SwitchEnvironment() {
    if (listEnvironmentPathTemplate.empty()) return;
    // The old colour has to be read before the index moves on.
    const Engine::Color from = listEnvironmentPathTemplate[static_cast<size_t>(environmentIndex)].groundColor;
    // Wraps round: with 3 environments, index 2 is followed by 0.
    environmentIndex = (environmentIndex + 1) % static_cast<int>(listEnvironmentPathTemplate.size());
    StartCoroutine(BlendGround(from, listEnvironmentPathTemplate[static_cast<size_t>(environmentIndex)].groundColor));
}

Engine::Routine VovIradaGameManager::BlendGround(Engine::Color from, Engine::Color to) {
    float t = 0.0f;
    while (t < groundColorLerpTime) {
        t += Engine::Time::DeltaTime();
        if (groundMaterial) {
            // The clamp makes the last step land on the target colour when the frame runs past the
            // blend time.
            groundMaterial->SetColor(from + (to - from) * std::clamp(t / groundColorLerpTime, 0.0f, 1.0f));
        }
        co_await Engine::NextFrame();
    }
}

void VovIradaGameManager::CreateNextEnvironmentPath() {
    const Engine::GameObject* last = currentPath.Get();
    Engine::GameObject* next = GetPath();
    // With no piece to lay, currentPath stays as it is and later calls still build on it.
    if (!next) return;
    const float lastLength = LengthOf(last);
    next->SetActive(true);
    const Engine::Vector3 from = last ? last->GetTransform()->Position() : Engine::Vector3::zero;
    // Positions are taken as piece centres, so half of each length makes the ends meet: after a
    // piece 20 long, one 30 long goes 25 further along z. With no previous piece the sum starts
    // from the origin.
    next->GetTransform()->SetPosition(from + Engine::Vector3::forward * (lastLength / 2.0f + LengthOf(next) / 2.0f));
    // The new piece becomes the one the next call attaches to.
    currentPath = Engine::Handle<Engine::GameObject>(next);
}

// Gives the next piece in play order, recycled or new, and returns it inactive; the caller must
// activate it, or a later call could hand out the same copy again.
Engine::GameObject* VovIradaGameManager::GetPath() {
    if (listEnvironmentPathTemplate.empty()) return nullptr;
    const VovIradaEnvironmentPath& kinds = listEnvironmentPathTemplate[static_cast<size_t>(environmentIndex)];
    const int n = static_cast<int>(kinds.listPath.size());
    if (n == 0) return nullptr;
    ++pathTemplateIndex;
    // A new environment starts at its first kind; within one the kinds go round, so three of them
    // play as 0, 1, 2, 0.
    if (previousEnvironmentIndex != environmentIndex) {
        previousEnvironmentIndex = environmentIndex;
        pathTemplateIndex = 0;
    } else if (pathTemplateIndex >= n) {
        pathTemplateIndex = 0;
    }
    VovIradaEnvironmentPath& pool = listEnvironmentPath[static_cast<size_t>(environmentIndex)];
    for (size_t i = 0; i < pool.listPath.size(); ++i) {
        Engine::GameObject* copy = pool.listPath[i].Get();
        // The kind is compared as well as the active state, as a free copy of another kind would
        // break the play order.
        if (copy && pool.listKind[i] == pathTemplateIndex && !copy->ActiveSelf()) return copy;
    }
    const Engine::GameObject* original = kinds.listPath[static_cast<size_t>(pathTemplateIndex)].Get();
    if (!original) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(*original, Engine::Vector3::zero, Engine::Quaternion::identity);
    copy->SetActive(false);
    // Both lists grow together, which keeps listKind[i] the kind of listPath[i].
    pool.listPath.emplace_back(copy);
    pool.listKind.push_back(pathTemplateIndex);
    return copy;
}

// Pools explosions like the path pieces, but with a single kind; the list grows only when each
// live copy in it is playing.
Engine::GameObject* VovIradaGameManager::GetCoinExplode() {
    for (const auto& h : listCoinExplode) {
        if (Engine::GameObject* explode = h.Get(); explode && !explode->ActiveSelf()) return explode;
    }
    const Engine::GameObject* original = coinExplodeTemplate.Get();
    if (!original) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(*original, Engine::Vector3::zero, Engine::Quaternion::identity);
    copy->SetActive(false);
    listCoinExplode.emplace_back(copy);
    return copy;
}

void VovIradaGameManager::CreateCoinExplode(Engine::Vector3 pos) {
    Engine::GameObject* explode = GetCoinExplode();
    if (!explode) return;
    // Activating it at once marks it as taken, so a second coin in the same frame gets a different
    // explosion.
    explode->SetActive(true);
    explode->GetTransform()->SetPosition(pos);
    StartCoroutine(Explode(Engine::Handle<Engine::GameObject>(explode)));
}

Engine::Routine VovIradaGameManager::Explode(Engine::Handle<Engine::GameObject> explode) {
    const Engine::GameObject* go = explode.Get();
    auto* particles = go ? go->GetComponent<Engine::ParticleSystem>() : nullptr;
    // Without a particle system the wait is 0 seconds and the object goes straight back to the
    // pool.
    const float lifetime = particles ? particles->StartLifetime : 0.0f;
    if (particles) particles->Play();
    co_await Engine::Seconds(lifetime);
    // Looked up again because the object may have been destroyed during the wait; deactivating it
    // frees it for GetCoinExplode.
    if (Engine::GameObject* g = explode.Get()) g->SetActive(false);
}

std::shared_ptr<Engine::Texture2D> VovIradaGameManager::LoadedScrenshot() const {
    return Engine::Texture2D::Create(Engine::Screen::Width(), Engine::Screen::Height());
}
