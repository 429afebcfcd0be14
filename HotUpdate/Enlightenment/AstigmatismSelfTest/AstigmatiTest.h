#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

#include <vector>

class AstigmatiTestRecord;

// The dial self-test: eye, clear or not, then the spokes that look different, marked in opposite pairs, and the
// sorted spoke numbers as the answer. Nothing is stored or sent.
class AstigmatiTest : public Engine::Component {
public:
    static constexpr int kSpokes = 24;
    static constexpr Engine::Color kLabelOn = Engine::Color::white;
    static constexpr Engine::Color kLabelOff{0.02745098f, 0.654902f, 0.99215686f, 1.0f};

    Engine::Handle<Engine::GameObject> MainPlane;
    Engine::Handle<Engine::GameObject> ChiocePlane;
    Engine::Handle<Engine::GameObject> TestPlane;
    Engine::Handle<Engine::GameObject> NumberPlane;
    Engine::Handle<Engine::GameObject> AnswerPlane;
    Engine::Handle<Engine::GameObject> CImageL;
    Engine::Handle<Engine::GameObject> CImageR;
    Engine::Handle<Engine::GameObject> AImageW;
    Engine::Handle<Engine::GameObject> AImageY;
    Engine::Handle<Engine::Text> TextAnswer;
    // The spoke template, with its child text "Label".
    Engine::Handle<Engine::Toggle> Toggle;
    Engine::Handle<AstigmatiTestRecord> record;
    bool isRight = false;
    bool isSyncing = false;
    Engine::Handle<Engine::GameObject> ToggleParent;
    // Where the copies go: spoke k on a circle of this radius, at k × 15° clockwise from the top, as on the dial.
    float SpokeRadius = 380.0f;

    void Start() override;

    void ButChoiceEye(bool IsRight);
    // false: the spokes to mark. true: nothing here (the scene moves on to its "all clear" panel).
    void ButClear(bool IsClear);
    void SetToggle();
    void ButAnswer();
    // The test over again: the active scene reloaded alone.
    void ButBackHome();
    void BackBtnOnClick();
    void ButtonCloseObject(Engine::GameObject* go);
    void RecordBtnOnClick();

    const std::vector<int>& Answers() const { return _answers; }
    // The spoke toggles made by the last SetToggle, spoke 1 first.
    const std::vector<Engine::Handle<Engine::Toggle>>& Spokes() const { return _spokes; }

private:
    void OnSpokeChanged(Engine::Toggle* toggle, int index, bool isOn);

    std::vector<int> _answers;
    std::vector<Engine::Handle<Engine::Toggle>> _spokes;
};
