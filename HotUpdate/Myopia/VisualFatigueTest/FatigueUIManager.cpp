/*
 * Holds the choices and measurements of the fatigue test and switches its panels. Start restores
 * age, sex and glasses from the preferences and takes the viewing distance from the text on
 * screen. The size slider sets the card width and the distance slider the divisor, which together
 * decide how large the test panel draws its E. InitData resets the panels to the right eye, and
 * ButtonStartTest opens the test for whichever eye is set.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestPanel.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Null when the image is gone or its transform is not a RectTransform, so callers test the result.
Engine::RectTransform* RectOf(const Engine::Handle<Engine::Image>& image) {
    return image ? dynamic_cast<Engine::RectTransform*>(image->GetTransform()) : nullptr;
}

// Switches on the toggle of a stored choice: child (value - default), kept inside the group's children.
int RestoreChoice(const Engine::Handle<Engine::GameObject>& group, const char* key, int fallback) {
    // With a default of 3 and four children, a stored 9 is clamped to index 3 and returned as 6.
    // The clamped value is not written back to the preferences.
    const int stored = Engine::Prefs::GetInt(key, fallback);
    Engine::GameObject* go = group.Get();
    const int children = go ? go->GetTransform()->ChildCount() : 0;
    // With no toggles to clamp against, the stored value is returned as it is.
    if (children == 0) return stored;
    const int index = std::clamp(stored - fallback, 0, children - 1);
    Engine::Transform* child = go->GetTransform()->GetChild(index);
    if (auto* toggle = child->GetComponent<Engine::Toggle>()) {
        // Switched on silently so that restoring does not run the toggle's change handlers; the
        // group is then told by hand so that it can switch the others off.
        toggle->SetIsOnWithoutNotify(true);
        if (Engine::ToggleGroup* toggles = toggle->Group()) toggles->NotifyToggleOn(toggle, false);
    }
    return fallback + index;
}

}  // namespace

// Any index other than 0 or 1 selects the distance video, and VideoName follows the same rule.
std::string FatigueUIManager::VideoUrl(int i) {
    const char* path = i == 0   ? "/VideoPlayer/Myopia/FatigueIntroduction.mp4"
                       : i == 1 ? "/VideoPlayer/Myopia/FatigueSize_1.mp4"
                                : "/VideoPlayer/Myopia/FatigueDistance.mp4";
    return HttpsConfig::ResourceUrl + path;
}

std::string FatigueUIManager::VideoName(int i) {
    return i == 0 ? "微视力疲劳介绍视频" : i == 1 ? "微视力疲劳尺寸视频" : "微视力疲劳距离视频";
}

std::string FatigueUIManager::LocalTimeText() {
    using namespace std::chrono;
    const auto now = Engine::Device::Current().LocalNow();
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date(days);
    // Subtracting the day leaves the time since midnight, and the floor drops the seconds:
    // 09:05:59 prints as 09:05.
    const hh_mm_ss time(floor<minutes>(now - days));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

void FatigueUIManager::Start() {
    AgeNum = RestoreChoice(Age, kAgeKey, kAgeDefault);
    SexNum = RestoreChoice(Sex, kSexKey, kSexDefault);
    GlassNum = RestoreChoice(Glass, kGlassKey, kGlassDefault);
    // The number of steps follows the table, and the test panel uses it as its limit.
    StartNum = static_cast<int>(FatigueVisualData.size());
    if (Engine::Text* text = TextCurrentDis.Get()) {
        const std::string& shown = text->GetText();
        // Reads the leading number, so Divisor matches the distance shown before the slider is
        // first moved. Text that does not start with a number leaves _distanceCm unchanged.
        std::from_chars(shown.data(), shown.data() + shown.size(), _distanceCm);
    }
    InitData();
}

void FatigueUIManager::InitData() {
    // Each reset returns to the right eye, so a caller that wants the left one sets the flag
    // afterwards.
    isRightEye = true;
    Show(TestPanel, false);
    Show(OneEyeResultPanel, false);
    Show(TwoEyeResultPanel, false);
    Show(CorrectImage, false);
    Show(WrongImage, false);
}

void FatigueUIManager::ToggleAge(int i) {
    // Stores the value itself, not the toggle's position; RestoreChoice subtracts the default to
    // find the child again. Sex and glasses work the same way.
    AgeNum = i;
    Engine::Prefs::SetInt(kAgeKey, i);
}

void FatigueUIManager::ToggleSex(int i) {
    SexNum = i;
    Engine::Prefs::SetInt(kSexKey, i);
}

void FatigueUIManager::ToggleGlass(int i) {
    GlassNum = i;
    Engine::Prefs::SetInt(kGlassKey, i);
}

void FatigueUIManager::OnSliderSizeValueChanged(Engine::Slider* slider) {
    Engine::Image* card = SFZImage.Get();
    if (!slider || !card) return;
    // A slider value of 0.193 shows the card at its own size, and 0.386 doubles it.
    const float scale = slider->Value() / 0.193f;
    card->GetTransform()->SetLocalScale({scale, scale, scale});
}

void FatigueUIManager::ButtonObtainSize() {
    // The slider changes only the scale, so the width on screen is size times scale: 400 at 1.5
    // gives 600. SideOf derives each E from this width.
    if (Engine::RectTransform* card = RectOf(SFZImage)) SFZWidth = card->SizeDelta().x * card->LocalScale().x;
    Show(DistancePanel, true);
}

void FatigueUIManager::OnSliderDistanceValueChanged(Engine::Slider* slider) {
    if (!slider) return;
    const float v = slider->Value();
    if (Engine::RectTransform* bar = RectOf(DistanceImage))
        bar->SetSizeDelta({v * 1165.0f + 320.0f, bar->SizeDelta().y});
    // Position 0 means 25 cm and 1 means 80 cm; 0.5 gives 52.5, which rounds to 53.
    _distanceCm = static_cast<int>(std::lround(v * 55.0f + 25.0f));
    if (Engine::Text* text = TextCurrentDis.Get()) text->SetText(std::to_string(_distanceCm));
}

int FatigueUIManager::Divisor() const {
    // Integer division, so 40 cm gives 12 and 80 cm gives 6; a greater distance means a smaller
    // divisor and a larger E. The result is at least 1, so SideOf can divide by it.
    return _distanceCm > 0 ? std::max(1, 500 / _distanceCm) : 1;
}

void FatigueUIManager::ButtonStartTest() {
    Show(RightTitle, isRightEye);
    Show(LeftTitle, !isRightEye);
    Show(CorrectImage, false);
    Show(WrongImage, false);
    // Showing the panel resets its step and confirmation flag, so the first E is drawn after it.
    Show(TestPanel, true);
    if (FatigueTestPanel* test = Test.Get()) test->ShowE(0);
}

void FatigueUIManager::ButtonVideoPlay(int i) {
    if (Engine::GameObject* titles = Titles.Get()) {
        Engine::Transform* t = titles->GetTransform();
        // Only the title at position i stays visible; an index with no matching child hides them
        // all.
        for (int c = 0; c < t->ChildCount(); ++c) t->GetChild(c)->GetGameObject()->SetActive(c == i);
    }
    Show(VideoPanel, true);
    if (LoadVideoUrl* video = VideoPlayer.Get()) video->VideoLoading(VideoName(i), VideoUrl(i));
}

void FatigueUIManager::ButtonVideoBack() {
    // Paused before the panel is hidden, so the video does not play on behind the closed panel.
    if (LoadVideoUrl* video = VideoPlayer.Get()) video->ButtonVideoPause();
    Show(VideoPanel, false);
}

void FatigueUIManager::ButtonBack() {
    ScreenCtrBase::ButBackHome();
}
