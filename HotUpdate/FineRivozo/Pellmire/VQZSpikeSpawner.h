#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/FineRivozo/Pellmire/xDirection.h"

#include <array>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Pellmire {

// The collector at the far end of the shaft. It places every spike once when the scene starts, one above the other
// on walls drawn so that no more than two in a row stand on one wall, and places each spike that reaches it again
// beyond the last placed object, now and then after a star or diamond.
class VQZSpikeSpawner : public Engine::Component {
public:
    // Gaps of a recycled spike: above a bonus item, and above a spike on the other wall.
    static constexpr float kAfterBonusMin = 5.0f, kAfterBonusMax = 7.0f;
    static constexpr float kOtherWallMin = 3.2f, kOtherWallMax = 4.2f;
    // A first placement on the same wall keeps at least this gap.
    static constexpr float kSameWallStartMin = 0.8f;
    static constexpr float kBonusGapMin = 3.0f, kBonusGapMax = 5.0f;
    static constexpr float kBonusX = 0.6f;
    static constexpr float kBonusScale = 1.2f;

    // Scene data.
    std::vector<Engine::Handle<Engine::GameObject>> _obstacles;
    std::vector<Engine::Handle<Engine::GameObject>> BonusItems;
    float startingPos = 3.0f;
    std::array<xDirection, 2> xDir{};
    float minY = 2.5f;
    float maxY = 4.0f;

    int currentDirection = 0;
    int lastDirection = 0;
    Engine::Vector3 finalPosition;
    int lastObsIndex = 0;
    int lastClrChngrIndex = 0;
    Engine::Handle<Engine::GameObject> lastObject;
    int directionCount = 0;
    int _randObstacle = 0;
    bool IsLastObjColorChanger = false;
    Engine::Vector3 _scale;

    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    // Draws the wall of the spike being placed.
    int ChooseDirection();
    void PlaceAll();
    // A spike reached the collector: maybe a bonus item first, then the spike again.
    void Recycle(Engine::GameObject* spike);

private:
    void PlaceBonusItem();
    void PlaceSpike(Engine::GameObject* spike);
    void Put(Engine::GameObject* go, float x, float y, float scaleX);
    float LastHeight() const;
};

}  // namespace Pellmire
