#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/TweenHandle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class TweenCore;

// The tween host: the component on the one object named kHostName that owns and drives every top-level tween. The
// object is created on first use and survives scene loads. Destroying it kills every tween silently (no
// callbacks, no more setter calls, already in the frame it is destroyed); the next tween makes a new host.
//
// Frame place: tweens advance in the host's LateUpdate (phase 7), after Update, delayed calls and routines, by
// the frame's game time (scaled: time scale 0 stands still) or, for SetUpdate(true), by its real time. A tween
// created during a frame first advances in the next frame, wherever in the frame it was made.
class TweenManager final : public Component {
public:
    static constexpr const char* kHostName = "[DOTween]";

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    ~TweenManager() override;

    // The host, made when there is none (or only one being destroyed). nullptr without a runtime.
    static TweenManager* Instance();
    // The host if there is one; never creates it.
    static TweenManager* Existing();

    static void KillAll(bool complete = false);
    // Counts of top-level tweens affected.
    static int PauseAll();
    static int PlayAll();
    // Pauses the playing top-level tweens (not those complete and kept) and returns them, so that playing those again
    // wakes only what this paused (a tween paused before stays paused).
    static std::vector<TweenHandle> PauseAllPlaying();
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    static int TotalPlaying();
    static int TotalActive();

    // Takes a new tween into the host's list.
    void Adopt(std::shared_ptr<TweenCore> tween);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void KillAllSilently();
    template <class Fn>
    static int ForEachLive(Fn&& fn);

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _updating = false;
};

}  // namespace Engine
