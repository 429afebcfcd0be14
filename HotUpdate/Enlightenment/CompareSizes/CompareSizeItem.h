#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/EventHandlers.h"

#include <memory>

class CompareSizeSlot;

namespace Engine {
class AudioClip;
class AudioSource;
class Canvas;
class Text;
class Transform;
}  // namespace Engine

// One number tile. Dragged (only while the puzzle is playing) it travels under the canvas; dropped on a slot, or on
// a tile lying in a slot, it takes that slot (an occupant goes back to the choice area, or swaps into the slot the
// tile came from); dropped on a tile in the choice area it gives its slot to that tile; anywhere else it goes back.
class CompareSizeItem : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    static constexpr const char* kTag = "Player";

    int Num = 0;
    Engine::Handle<Engine::Text> NumText;
    Engine::Handle<Engine::Transform> currParent;
    Engine::Handle<Engine::Transform> ChoiceGrouop;
    Engine::Handle<CompareSizeSlot> currSlot;
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::AudioSource> audioSource;
    std::shared_ptr<Engine::AudioClip> Interaction;

    void SetNumber(int number);
    // Back to the choice area, in no slot.
    void ToChoiceArea();

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void OnCloned(const Engine::CloneMap& map) override;

    bool IsDragged() const { return _dragged; }

private:
    void SetTarget(bool target);
    void Settle(Engine::Transform* parent);
    void DropOnSlot(CompareSizeSlot* slot);

    bool _dragged = false;
};
