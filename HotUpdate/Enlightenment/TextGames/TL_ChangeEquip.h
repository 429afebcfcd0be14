#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine {
class Transform;
}

// The drag of one tile of the text-line row: it travels above the row under the drag layer, and dropped on another
// tile (tag "Respawn") the two swap slots and the row is compared; dropped anywhere else it goes back to its slot.
// Nothing moves while the manager does not allow changes.
class TL_ChangeEquip : public Engine::Component,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    static constexpr const char* kTileTag = "Respawn";

    // "TextLineCanvas": where a dragged tile travels.
    Engine::Handle<Engine::Transform> DragLayer;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void OnCloned(const Engine::CloneMap& map) override;

    bool IsDragged() const { return _slot.Alive(); }

private:
    bool PointerInLayer(const Engine::PointerEventData& data, Engine::Vector3& world) const;
    void SetBlocksHits(bool blocks);
    // Into `slot` at its centre.
    void Seat(Engine::Transform* slot);

    Engine::Handle<Engine::Transform> _slot;
    Engine::Vector3 _offset;
};
