#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/UIBehaviour.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Camera;
class Canvas;
class Material;

// Draw order of a graphic: overlay canvases above the others, then canvas sorting order, then hierarchy order
// (later siblings and children draw on top). Larger draws later.
struct DrawOrderKey {
    int Rank = 0;
    int SortingOrder = 0;
    int HierarchyIndex = 0;
    friend bool operator<(const DrawOrderKey& a, const DrawOrderKey& b) {
        if (a.Rank != b.Rank) return a.Rank < b.Rank;
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
        return a.HierarchyIndex < b.HierarchyIndex;
    }
};

// Base of everything a canvas draws. Data only: a render backend reads the rect, DrawColor() and the subclass's
// content, and redraws when Revision() moves. The colour is unclamped (over-bright tints are allowed).
class Graphic : public UIBehaviour {
public:
    Graphic() { AddRole(kGraphic); }

    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color c);
    // Whether the event system's raycast can hit this graphic.
    bool RaycastTarget = true;
    // The material the graphic is drawn with (its shader and parameters, shared by whoever holds it); none: the
    // default UI look. A backend reads its parameters as they stand when it draws.
    std::shared_ptr<Engine::Material> Material;

    // The nearest enabled canvas above (or on) this object; null outside any canvas.
    Engine::Canvas* Canvas() const;
    Engine::Canvas* RootCanvas() const;
    DrawOrderKey DrawOrder() const;

    // The state colour a selectable puts on its target graphic (multiplies the colour).
    Engine::Color Tint() const { return _tint; }
    void SetTint(Engine::Color tint);
    // A fade factor independent of the colour (a toggle's checkmark fades in and out with it).
    float RendererAlpha() const { return _rendererAlpha; }
    void SetRendererAlpha(float alpha);
    // Colour times tint, alpha also times the renderer alpha and the canvas groups' alpha.
    Engine::Color DrawColor() const;

    // Hit test of one screen point (the rect by default).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    uint64_t Revision() const { return _revision; }
    void SetVerticesDirty() { ++_revision; }
    void SetLayoutDirty();
    void SetAllDirty();

    // Brings the canvas and hierarchy index of every graphic up to date when the hierarchy changed.
    static void EnsureDrawOrder();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

private:
    static void AssignOrder(Transform* t, Engine::Canvas* canvas, Engine::Canvas* root, uint64_t version, int& counter);

    Engine::Color _color = Engine::Color::white;
    Engine::Color _tint = Engine::Color::white;
    float _rendererAlpha = 1.0f;
    uint64_t _revision = 1;
    // Cached by EnsureDrawOrder, valid while _orderVersion matches the registry's hierarchy version.
    Engine::Canvas* _canvas = nullptr;
    Engine::Canvas* _rootCanvas = nullptr;
    int _hierarchyIndex = 0;
    uint64_t _orderVersion = 0;
};

}  // namespace Engine
