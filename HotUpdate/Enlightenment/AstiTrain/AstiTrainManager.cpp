/*
 * Steps the axis training through its panels and then plays it. The choices of eye, type and angle
 * leave their results in _eye, _pictures and _practice, which the later steps read, so the calls
 * have to come in that order. InitPracticeUI prepares the picture at _picIndex and StarRun lights
 * its items; when a run ends it raises _picIndex and calls InitPracticeUI again, until the
 * pictures are used up and Finish takes over. Handles are checked before use, so an object that is
 * gone is skipped.
 */
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <charconv>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

Engine::Text* AngleTextOf(Engine::GameObject* toggleObject) {
    Engine::Transform* t = toggleObject ? toggleObject->GetTransform()->Find("SingleAngles/AngleNumTxt") : nullptr;
    return t ? t->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

std::string AstiTrainManager::AngleCaption(int angle, int offset) {
    // The added 360 lifts the negative remainder that C++ gives for a negative sum: -90 with
    // offset 45 is -45, then 315.
    return std::to_string(((angle + offset) % 360 + 360) % 360) + "°";
}

void AstiTrainManager::SetSelectEyes(int eye) {
    _eye = eye;
    Show(SelectEyesObj, false);
    Show(SelectTypeObj, true);
}

void AstiTrainManager::SetSelectType(int type) {
    Show(SelectTypeObj, false);
    Show(PracticeObj, true);
    for (const auto& picture : Pictures) Show(picture, false);
    _pictures = Pictures;
    // Type 0 leaves out index 3 and keeps 0, 1 and 2; any other type leaves out index 2 and keeps
    // 0, 1 and 3. The last one kept then sits at place 2 of _pictures, so its click and
    // announcement come from place 2 as well. Pictures itself stays whole for another choice.
    const size_t dropped = type == 0 ? 3 : 2;
    if (dropped < _pictures.size()) _pictures.erase(_pictures.begin() + static_cast<std::ptrdiff_t>(dropped));
    SetPractice();
}

void AstiTrainManager::SetPractice() {
    Engine::GameObject* content = ToggleConent.Get();
    Engine::GameObject* templ = ToggleItem.Get();
    if (content && templ) {
        // Walks a copy of the child list, so destroying children cannot upset the loop.
        for (Engine::Transform* child : std::vector<Engine::Transform*>(content->GetTransform()->Children())) {
            Engine::Destroy(child->GetGameObject());
        }
        // The toggles kept and the angle chosen went with them: Next must not carry on with a gone choice.
        _toggle = {};
        _practice = -1;
        // Both ends count: 0 to 180 in steps of 5 makes 37 toggles.
        for (int angle = 0; angle <= kMaxAngle; angle += kAngleStep) {
            Engine::GameObject* copy = Engine::Instantiate(*templ, content->GetTransform(), false);
            copy->SetActive(true);
            // The name carries the value: OnClickToggle reads the angle back from it.
            copy->SetName(std::to_string(angle));
            if (Engine::Text* text = AngleTextOf(copy)) {
                text->SetText(std::to_string(angle));
                text->SetColor(kAngleOff);
            }
            if (auto* toggle = copy->GetComponent<Engine::Toggle>()) {
                toggle->SetIsOnWithoutNotify(false);
                // The listener holds handles, not pointers, so a late event after the manager or
                // the toggle is gone does nothing.
                toggle->OnValueChanged.Add(
                    [self = Engine::Handle<AstiTrainManager>(this), t = Engine::Handle<Engine::Toggle>(toggle)](bool) {
                        if (AstiTrainManager* m = self.Get()) m->OnClickToggle(t.Get());
                    });
            }
        }
    }
    ShowOnlyChild(PracticeTrainTra, std::to_string(_eye));
}

// Acts on a toggle that is on and not the one already kept. The event of a toggle going off
// returns at once, which is why the old caption's colour is set back in the call of the newly
// chosen one.
void AstiTrainManager::OnClickToggle(Engine::Toggle* toggle) {
    if (!toggle || !toggle->IsOn() || toggle == _toggle.Get()) return;
    if (Engine::Text* before = AngleTextOf(_toggle.Alive() ? _toggle->GetGameObject() : nullptr)) {
        before->SetColor(kAngleOff);
    }
    if (Engine::Text* now = AngleTextOf(toggle->GetGameObject())) now->SetColor(kAngleOn);
    _toggle = toggle;
    const std::string& name = toggle->GetGameObject()->Name();
    // Stays -1 when the name does not start with a number, which BtnPracticeNext takes as no
    // choice. 0 could not serve for that, being a real axis angle.
    int angle = -1;
    std::from_chars(name.data(), name.data() + name.size(), angle);
    _practice = angle;
}

void AstiTrainManager::BtnPracticeNext() {
    if (_practice == -1) {
        Engine::Log::Info(UtilityTool::StringUtility::Format("没选择{0}", _practice));
        return;
    }
    Show(PracticeObj, false);
    Show(EyeShowObj, true);
    ShowOnlyChild(EyeShowTrainTra, std::to_string(_eye));
}

void AstiTrainManager::OnClickStartPractice() {
    Show(EyeShowObj, false);
    Show(StartPractice, true);
    if (Engine::GameObject* center = CenterTran.Get()) {
        // The centre turns by minus the angle and carries the pictures with it: at 30, a row with
        // its own turn of 45 ends at 15.
        center->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(_practice)});
    }
    _picIndex = 0;
    InitPracticeUI();
}

void AstiTrainManager::InitPracticeUI() {
    for (size_t i = 0; i < _pictures.size(); ++i) Show(_pictures[i], static_cast<int>(i) == _picIndex);
    // The first two pictures fill one caption each: axis 90 gives "135°" on the left, then "225°"
    // on the right. The third changes neither.
    if (_picIndex == 0) {
        if (Engine::Text* left = AngleTextLeft.Get()) left->SetText(AngleCaption(_practice, 45));
    } else if (_picIndex == 1) {
        if (Engine::Text* right = AngleTextRight.Get()) right->SetText(AngleCaption(_practice, 135));
    }
    astiTrainItems.clear();
    const size_t at = static_cast<size_t>(_picIndex);
    if (Engine::GameObject* picture = at < _pictures.size() ? _pictures[at].Get() : nullptr) {
        if (Engine::Transform* parent = picture->GetTransform()->Find("ParentTemp")) {
            for (Engine::Transform* child : parent->Children()) {
                if (auto* item = child->GetGameObject()->GetComponent<AstiTrainItem>())
                    astiTrainItems.emplace_back(item);
            }
        }
    }
    // Shuffled anew for each picture and handed out by position, so no entry is used twice in one
    // row. Items beyond the last sprite keep the picture they had.
    SkinSprites = UtilityTool::StashUtility::RandomSortA(SkinSprites);
    for (size_t k = 0; k < astiTrainItems.size(); ++k) {
        AstiTrainItem* item = astiTrainItems[k].Get();
        if (!item) continue;
        if (k < SkinSprites.size()) item->InitItem(SkinSprites[k]);
        item->SetCanvasGroup(0.0f);
    }
    if (StartsAtOnce()) StartStarRun();
}

void AstiTrainManager::StartStarRun() {
    _starRun = StartCoroutine(StarRun());
}

void AstiTrainManager::BackPractiveUI() {
    StopCoroutine(_starRun);
}

Engine::Routine AstiTrainManager::StarRun() {
    const size_t picture = static_cast<size_t>(_picIndex);
    if (picture < RunClips.size()) {
        Play(RunClips[picture]);
        co_await Engine::Seconds(LengthOf(RunClips[picture]));
    }
    // At the default step of 1 second, seven items take 8 seconds a cycle: a wait before each item
    // and one more for the last to stay lit.
    for (int r = 0; r < CircleSingle; ++r) {
        for (size_t i = 0; i < astiTrainItems.size(); ++i) {
            co_await Engine::Seconds(StarOnceRunTime);
            if (i > 0) {
                if (AstiTrainItem* before = astiTrainItems[i - 1].Get()) before->SetCanvasGroup(0.5f);
            }
            if (picture < OnClicks.size()) Play(OnClicks[picture]);
            if (AstiTrainItem* item = astiTrainItems[i].Get()) item->SetCanvasGroup(1.0f);
        }
        co_await Engine::Seconds(StarOnceRunTime);
        for (const auto& item : astiTrainItems) {
            if (AstiTrainItem* it = item.Get()) it->SetCanvasGroup(0.0f);
        }
        if (r + 1 < CircleSingle && RunClips.size() > 3) {
            Play(RunClips[3]);
            co_await Engine::Seconds(LengthOf(RunClips[3]));
        }
    }
    // The next picture runs in a new coroutine, started through InitPracticeUI, which also
    // replaces the handle that BackPractiveUI stops; this one then ends.
    ++_picIndex;
    if (static_cast<size_t>(_picIndex) < _pictures.size()) {
        InitPracticeUI();
        co_return;
    }
    co_await Finish();
}

Engine::Routine AstiTrainManager::Finish() {
    if (RunClips.size() > 4) {
        Play(RunClips[4]);
        co_await Engine::Seconds(LengthOf(RunClips[4]));
    }
    // Straight by name: the training opens again in its first state, without a package check.
    UtilityTool::ScenesUtility::LoadScene(AstiTrainScenes::kFlat);
}

void AstiTrainManager::ButtonCloseObject(Engine::GameObject* go) {
    if (go && SetActiveRequest::Instance.Alive()) SetActiveRequest::Instance->CloseObject(go);
}

void AstiTrainManager::SwitchToVR() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(AstiTrainScenes::kVR);
}

void AstiTrainManager::SwitchToNormal() {
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(AstiTrainScenes::kFlat);
}

void AstiTrainManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = SoundSource.Get(); source && clip) source->PlayOneShot(clip);
}

double AstiTrainManager::LengthOf(const std::shared_ptr<Engine::AudioClip>& clip) {
    // A missing clip counts as 0 seconds, so the run goes on without it.
    return clip ? clip->Length() : 0.0;
}

void AstiTrainManager::ShowOnlyChild(const Engine::Handle<Engine::GameObject>& parent, const std::string& name) {
    Engine::GameObject* go = parent.Get();
    if (!go) return;
    for (Engine::Transform* child : go->GetTransform()->Children()) {
        child->GetGameObject()->SetActive(child->GetGameObject()->Name() == name);
    }
}
