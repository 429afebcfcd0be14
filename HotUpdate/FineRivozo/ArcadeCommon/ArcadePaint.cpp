/*
 * Picks one of two colours at random and applies it to an object, to a whole tree or to a single
 * sprite renderer. The mode overloads check the mode and then hand its two colours to the
 * explicit-colour forms or straight to a draw. A draw is made only once there is something to
 * paint, so null targets and plain modes leave the random sequence where it was.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"

Engine::Color ArcadePaint::DrawColor(Engine::Color color1, Engine::Color color2) {
    // The draw is 0 to 9: the six values 0 to 5 give color2, the four values 6 to 9 give color1.
    return Engine::Random::RangeExclusive(0, 10) < kSecondInTen ? color2 : color1;
}

Engine::Color ArcadePaint::PairDraw(Engine::Color forZero, Engine::Color forOne) {
    return Engine::Random::RangeExclusive(0, 2) == 0 ? forZero : forOne;
}

void ArcadePaint::ChangeColor(Engine::Color color1, Engine::Color color2, Engine::GameObject* obj) {
    if (!obj) return;
    if (auto* sprite = obj->GetComponent<Engine::SpriteRenderer>()) {
        sprite->SetColor(DrawColor(color1, color2));
    } else if (auto* text = obj->GetComponent<Engine::Text>()) {
        text->SetColor(DrawColor(color1, color2));
    } else if (auto* mesh = obj->GetComponent<Engine::MeshRenderer>()) {
        mesh->GetMaterial()->SetColor(DrawColor(color1, color2));
    }
}

void ArcadePaint::ChangeAllChildColor(Engine::GameObject* go, Engine::Color color1, Engine::Color color2) {
    if (!go) return;
    ChangeColor(color1, color2, go);
    Engine::Transform* t = go->GetTransform();
    // Each child makes its own draw, so the parts of one figure can differ in colour. A childless
    // object ends the recursion.
    for (int i = 0; i < t->ChildCount(); ++i) ChangeAllChildColor(t->GetChild(i)->GetGameObject(), color1, color2);
}

void ArcadePaint::PaintObject(Engine::GameObject* obj, const ArcadeMode& mode) {
    if (mode.Coloured) ChangeColor(ArcadeMode::First, mode.Second, obj);
}

void ArcadePaint::PaintTree(Engine::GameObject* go, const ArcadeMode& mode) {
    if (mode.Coloured) ChangeAllChildColor(go, ArcadeMode::First, mode.Second);
}

void ArcadePaint::PaintSprite(Engine::SpriteRenderer* renderer, const ArcadeMode& mode) {
    if (mode.Coloured && renderer) renderer->SetColor(DrawColor(ArcadeMode::First, mode.Second));
}

void ArcadePaint::PaintSpritePair(Engine::SpriteRenderer* renderer, const ArcadeMode& mode) {
    if (mode.Coloured && renderer) renderer->SetColor(PairDraw(ArcadeMode::First, mode.Second));
}
