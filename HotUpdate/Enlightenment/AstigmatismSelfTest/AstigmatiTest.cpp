/*
 * Runs the dial test as a set of button handlers that switch panels. The eye choice picks a
 * picture, an unclear answer makes SetToggle copy the spoke template around a circle, and each
 * copy reports its changes to OnSpokeChanged. That method keeps _answers in step with the marks
 * and mirrors each mark to the opposite spoke. ButAnswer then turns the same list into text, so it
 * has nothing to show until a spoke is marked.
 */
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestRecord.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

Engine::Text* LabelOf(Engine::Toggle* toggle) {
    Engine::Transform* label = toggle ? toggle->GetTransform()->Find("Label") : nullptr;
    return label ? label->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void AstigmatiTest::Start() {
    _answers.clear();
}

void AstigmatiTest::ButChoiceEye(bool IsRight) {
    isRight = IsRight;
    Show(MainPlane, false);
    Show(ChiocePlane, true);
    Show(CImageR, IsRight);
    Show(CImageL, !IsRight);
}

void AstigmatiTest::ButClear(bool IsClear) {
    if (!IsClear) SetToggle();
}

// The answers go first, even when the parent or template is gone and no new spokes can be made.
void AstigmatiTest::SetToggle() {
    _answers.clear();
    Engine::GameObject* parent = ToggleParent.Get();
    Engine::Toggle* source = Toggle.Get();
    if (!parent || !source) return;
    // A second round replaces the first: 48 spokes would pair a spoke with a stale copy.
    for (const auto& old : _spokes) {
        if (Engine::Toggle* t = old.Get()) Engine::Destroy(t->GetGameObject());
    }
    _spokes.clear();
    for (int i = 0; i < kSpokes; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(*source->GetGameObject(), parent->GetTransform(), false);
        copy->SetName(std::to_string(i + 1));
        copy->SetActive(true);
        // Spoke 6 (i = 5) sits at 6 × 15° = 90°, so sine and cosine put it at (380, 0), the
        // right-hand side; spoke 24 comes round to the top.
        const float angle = static_cast<float>(i + 1) * (360.0f / kSpokes) * std::numbers::pi_v<float> / 180.0f;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(copy->GetTransform())) {
            rect->SetAnchoredPosition({SpokeRadius * std::sin(angle), SpokeRadius * std::cos(angle)});
        }
        auto* toggle = copy->GetComponent<Engine::Toggle>();
        // The copy is unmarked before its handler is added, so this reset can't touch _answers.
        toggle->SetIsOnWithoutNotify(false);
        if (Engine::Text* label = LabelOf(toggle)) {
            label->SetText(std::to_string(i + 1));
            label->SetColor(kLabelOff);
        }
        // The closure holds handles, not raw pointers, so a call after the test is destroyed does
        // nothing. The index is zero-based, one less than the number shown.
        toggle->OnValueChanged.Add(
            [self = Engine::Handle<AstigmatiTest>(this), spoke = Engine::Handle<Engine::Toggle>(toggle), i](bool on) {
                if (AstigmatiTest* test = self.Get()) test->OnSpokeChanged(spoke.Get(), i, on);
            });
        _spokes.emplace_back(toggle);
    }
}

void AstigmatiTest::OnSpokeChanged(Engine::Toggle* toggle, int index, bool isOn) {
    // A spoke of an earlier round, still there until the end of the frame, pairs with nothing.
    const size_t at = static_cast<size_t>(index);
    if (at >= _spokes.size() || _spokes[at].Get() != toggle) return;
    if (Engine::Text* label = LabelOf(toggle)) label->SetColor(isOn ? kLabelOn : kLabelOff);
    const int number = index + 1;
    if (isOn) {
        _answers.push_back(number);
    } else if (auto it = std::find(_answers.begin(), _answers.end(), number); it != _answers.end()) {
        _answers.erase(it);
    }
    // Setting the opposite toggle enters this method again. The number is recorded above this
    // check so that both spokes reach the list, while the flag stops the second call from setting
    // the first spoke again.
    if (isSyncing) return;
    // Half a turn is 12 spokes and the remainder wraps it: index 20 gives 32 % 24 = 8, pairing
    // spoke 21 with spoke 9.
    const size_t opposite = static_cast<size_t>((index + kSpokes / 2) % kSpokes);
    if (opposite >= _spokes.size()) return;
    isSyncing = true;
    if (Engine::Toggle* other = _spokes[opposite].Get()) other->SetIsOn(isOn);
    isSyncing = false;
}

void AstigmatiTest::ButAnswer() {
    if (_answers.empty()) return;
    Show(NumberPlane, false);
    Show(AnswerPlane, true);
    // The list is in marking order until here: marking 3 and then 1 leaves 3, 15, 1, 13, which
    // becomes "1;3;13;15".
    std::sort(_answers.begin(), _answers.end());
    std::string text;
    for (size_t i = 0; i < _answers.size(); ++i) {
        if (i > 0) text += ";";
        text += std::to_string(_answers[i]);
    }
    if (Engine::Text* answer = TextAnswer.Get()) answer->SetText(text);
}

void AstigmatiTest::ButBackHome() {
    UtilityTool::ScenesUtility::LoadLocalScene();
}

void AstigmatiTest::BackBtnOnClick() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("HomePage");
}

void AstigmatiTest::ButtonCloseObject(Engine::GameObject* go) {
    if (go && SetActiveRequest::Instance.Alive()) SetActiveRequest::Instance->CloseObject(go);
}

void AstigmatiTest::RecordBtnOnClick() {
    if (AstigmatiTestRecord* panel = record.Get()) panel->OpenRecordPanel();
}
