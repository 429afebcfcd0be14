#pragma once

#include "Engine/Core/Math/Color.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

// The painting of the coloured modes. Every draw comes from the engine's random source, so a figure painted twice
// gets a new mix each time, and tests can seed or script the draws.
//
// The mode overloads are what games normally call: they do nothing in the plain mode, so "paint only in the coloured
// modes" needs no test at the call site.
//
//   ArcadePaint::PaintTree(ball, _mode);              // whole figure, each part red or second (4 : 6)
//   ArcadePaint::PaintObject(enemy, _mode);           // one object
//   ArcadePaint::PaintSprite(brickRenderer, _mode);   // the 4 : 6 draw on a sprite renderer only
//   ArcadePaint::PaintSpritePair(foodRenderer, _mode);  // red or second at even odds
//
// The color1/color2 forms keep the games' own operation names for code that passes its colours explicitly.
class ArcadePaint {
public:
    ArcadePaint() = delete;

    // Chance, out of ten, that a painted object takes the second colour rather than red.
    static constexpr int kSecondInTen = 6;

    // Paints `obj` alone: its sprite renderer, else its UI text, else its mesh renderer (the first found only; an
    // object with none is left alone and uses no draw). Sprites and texts take the colour as their tint, a mesh
    // renderer on its own material instance, so objects sharing a material are painted independently.
    static void ChangeColor(Engine::Color color1, Engine::Color color2, Engine::GameObject* obj);
    // Paints `go` and every descendant, active or not, depth first with each parent before its children.
    static void ChangeAllChildColor(Engine::GameObject* go, Engine::Color color1, Engine::Color color2);

    // color2 with chance 6 in 10, else color1.
    static Engine::Color DrawColor(Engine::Color color1, Engine::Color color2);
    // An integer from {0, 1}: `forZero` or `forOne`, one half each.
    static Engine::Color PairDraw(Engine::Color forZero, Engine::Color forOne);

    static void PaintObject(Engine::GameObject* obj, const ArcadeMode& mode);
    static void PaintTree(Engine::GameObject* go, const ArcadeMode& mode);
    static void PaintSprite(Engine::SpriteRenderer* renderer, const ArcadeMode& mode);
    static void PaintSpritePair(Engine::SpriteRenderer* renderer, const ArcadeMode& mode);
};
