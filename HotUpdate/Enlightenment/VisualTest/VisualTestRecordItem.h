/*
 * Holds the labels and trend marks of one history row, which serves as a template to be cloned and
 * then filled through these handles.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"

// One row of the acuity history.
class VisualTestRecordItem : public Engine::Component {
public:
    Engine::Handle<Engine::Text> TextTime;
    Engine::Handle<Engine::Text> TextEye;
    Engine::Handle<Engine::Text> TextIndex;
    Engine::Handle<Engine::GameObject> RiseImage;
    Engine::Handle<Engine::GameObject> FlatImage;
    Engine::Handle<Engine::GameObject> DownImage;

    // Points the clone's handles at its own children; without this, filling a clone would write to
    // the template's labels.
    void OnCloned(const Engine::CloneMap& map) override {
        TextTime = map.Remap(TextTime);
        TextEye = map.Remap(TextEye);
        TextIndex = map.Remap(TextIndex);
        RiseImage = map.Remap(RiseImage);
        FlatImage = map.Remap(FlatImage);
        DownImage = map.Remap(DownImage);
    }
};
