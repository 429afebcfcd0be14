#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBodyFreezer.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace Engine {
class Rigidbody2D;
}

// A game's state enumeration with its panels, pause and restart in place. The manager owns one, registers its
// panels once with the states they belong to, and enters states only through it:
//
//   enum class GameState { Menu, Playing, Setting, GameOver };
//   ArcadeFlow<GameState> _flow{GameState::Menu, GameState::Playing, GameState::Setting};
//   _flow.AddPanel(StartUI.Get(), {GameState::Menu});
//   _flow.AddPanel(GameUI.Get(), {GameState::Playing, GameState::Setting, GameState::GameOver});
//   _flow.Enter(GameState::Menu);
//
//   void Update() override { if (!_flow.IsPlaying()) return; ... }      // pause is a state: movers test it
//   void OnClickSetting() { _flow.Pause(BallBodies()); }                 // bodies stopped, velocities kept
//   void OnClickResume() { _flow.Resume(); }                             // velocities given back
//   void OnClickRestart() { _flow.RestartInPlace(GameState::Playing, [this] { ResetGame(); }); }
//
// Enter stores the state first and then shows exactly the panels registered for it, hiding the others, so a
// panel's OnEnable already reads the new state; Changed is raised last (a camera animation, a sound). The time scale
// is never touched. Home buttons of restart-in-place games reload the scene (ArcadeRestart::ReloadActiveScene).
template <class TState>
class ArcadeFlow {
public:
    ArcadeFlow(TState initial, TState play, TState pause) : _state(initial), _play(play), _pause(pause) {}

    // Raised after every Enter with the new state, also when it did not change.
    Engine::Event<TState> Changed;

    // A panel registered again gets the further states added.
    void AddPanel(Engine::GameObject* panel, std::initializer_list<TState> shownIn) {
        if (!panel) return;
        for (Panel& p : _panels) {
            if (p.Object.Get() == panel) {
                p.ShownIn.insert(p.ShownIn.end(), shownIn);
                return;
            }
        }
        _panels.push_back({Engine::Handle<Engine::GameObject>(panel), std::vector<TState>(shownIn)});
    }

    void Enter(TState state) {
        _state = state;
        for (const Panel& p : _panels) {
            if (Engine::GameObject* go = p.Object.Get()) go->SetActive(p.IsShownIn(state));
        }
        Changed.Invoke(state);
    }

    TState State() const { return _state; }
    bool Is(TState state) const { return _state == state; }
    bool IsPlaying() const { return _state == _play; }
    bool IsPaused() const { return _state == _pause; }
    TState PlayState() const { return _play; }
    TState PauseState() const { return _pause; }

    // Enters the pause state and stops the physics movers given (none for games that move objects by code).
    void Pause(const std::vector<Engine::Rigidbody2D*>& movers = {}) {
        _freezer.Freeze(movers);
        Enter(_pause);
    }
    // Enters the play state and gives the movers stopped by Pause their velocities back.
    void Resume() {
        _freezer.Restore();
        Enter(_play);
    }
    // Restart without a reload: velocities kept by a pause are forgotten, `clearRun` puts pools, counters, score and
    // player back to their start values, then `enter` (play, or the waiting state before play) is entered.
    void RestartInPlace(TState enter, const std::function<void()>& clearRun) {
        _freezer.Clear();
        if (clearRun) clearRun();
        Enter(enter);
    }

    ArcadeBodyFreezer& Freezer() { return _freezer; }

private:
    struct Panel {
        Engine::Handle<Engine::GameObject> Object;
        std::vector<TState> ShownIn;
        bool IsShownIn(TState s) const { return std::find(ShownIn.begin(), ShownIn.end(), s) != ShownIn.end(); }
    };

    TState _state;
    TState _play;
    TState _pause;
    std::vector<Panel> _panels;
    ArcadeBodyFreezer _freezer;
};
