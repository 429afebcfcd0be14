#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaLerpType.h"

#include <vector>

namespace Engine {
class GameObject;
}

// What every path controller does: each time its piece is placed or reused it waits a frame, then sets up the
// decorations of its array in order, drawing their sizes, speeds and curves afresh. Routines end when the piece is
// hidden. Every loop of a decoration waits at least one frame per pass, whatever its scene values.
class VovIradaPathDecorations : public Engine::Component {
public:
    void OnEnable() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // A whole degree, 0 .. 359.
    static float WholeDegree();
    // A coin toss: true (the first choice) for a draw of at most 0.5.
    static bool FirstChoice();
    // elapsed / duration, unclamped (it passes 1 on a step's last frame); a step of no length is done at once.
    static float Progress(float elapsed, float duration);
    // The same clamped to 0 .. 1.
    static float Share(float elapsed, float duration);
    // The curve at the progress, its result clamped to 0 .. 1.
    static float Eased(VovIradaLerpType type, float elapsed, float duration);

protected:
    virtual std::vector<Engine::Handle<Engine::GameObject>>& Decorations() = 0;
    virtual void Place(Engine::GameObject& decoration) = 0;

private:
    Engine::Routine SetUp();
};
