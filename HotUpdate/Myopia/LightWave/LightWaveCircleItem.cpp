/*
 * Steps a circle's image through its three colours on a timer of its own.
 */
#include "HotUpdate/Myopia/LightWave/LightWaveCircleItem.h"

#include "Engine/Core/Time.h"

void LightWaveCircleItem::Awake() {
    if (Engine::Image* i = image.Get()) i->SetColor(Colors[0]);
}

void LightWaveCircleItem::Update() {
    if (ChangeSeconds <= 0.0f) return;
    _sinceChange += Engine::Time::DeltaTime();
    if (_sinceChange < ChangeSeconds) return;
    // Subtracting instead of zeroing carries the overshoot into the next interval, so late frames
    // do not slow the rhythm.
    _sinceChange -= ChangeSeconds;
    ChangeColorEvent();
}

void LightWaveCircleItem::ChangeColorEvent() {
    index = (index + 1) % static_cast<int>(Colors.size());
    if (Engine::Image* i = image.Get()) i->SetColor(Colors[static_cast<size_t>(index)]);
}

void LightWaveCircleItem::OnCloned(const Engine::CloneMap& map) {
    image = map.Remap(image);
}
