#pragma once

#include "Engine/Core/Component.h"

#include <functional>
#include <string>
#include <utility>

// Stands where vector-animated rasters would play. They are not drawn: the player only notes what it was given.
class AnimatedRasterPlayer : public Engine::Component {
public:
    using FinishedHandler = std::function<void(const std::string&)>;

    // Writes one information line naming the player and `v`; `json` is ignored.
    void InitPlayer(const std::string& v, const std::string& json);

    // Nothing invokes it, as nothing plays.
    const FinishedHandler& OnAnimationFinished() const { return _onAnimationFinished; }
    void SetOnAnimationFinished(FinishedHandler handler) { _onAnimationFinished = std::move(handler); }

private:
    FinishedHandler _onAnimationFinished;
};
