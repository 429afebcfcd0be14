/*
 * Drives the set-up screen from its sliders and buttons. One slider scales the card image, and its
 * resulting width is kept in SFZWidth when the user confirms; the other slider sets the viewing
 * distance, kept in CurrentDis along with the label and bar that show it. The remaining handlers
 * open an eye's panel, start the test, or open and close the help video. A handle that no longer
 * resolves only drops its own part of a step.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestUIMgr.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestPanel.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"

#include <charconv>

namespace {

// Null when the image is gone or its transform is not a RectTransform, so callers test one pointer
// for both cases.
Engine::RectTransform* RectOf(const Engine::Handle<Engine::Image>& image) {
    return image.Alive() ? dynamic_cast<Engine::RectTransform*>(image->GetTransform()) : nullptr;
}

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

std::string VisualTestUIMgr::VideoUrl(int i) {
    return HttpsConfig::ResourceUrl +
           (i == 0 ? "/VideoPlayer/Myopia/FatigueSize_1.mp4" : "/VideoPlayer/Myopia/FatigueDistance.mp4");
}

void VisualTestUIMgr::Start() {
    if (Engine::RectTransform* card = RectOf(SFZImage)) SFZWidth = card->SizeDelta().x;
    CurrentDis = kStartDistance;
}

void VisualTestUIMgr::OnSliderSizeValueChanged(Engine::Slider* slider) {
    Engine::Image* card = SFZImage.Get();
    if (!slider || !card) return;
    // A slider value of 0.193 shows the card at its natural size; 0.386 doubles it.
    const float scale = slider->Value() / 0.193f;
    card->GetTransform()->SetLocalScale({scale, scale, scale});
}

void VisualTestUIMgr::ButtonObtainSize() {
    // SizeDelta does not include the local scale the slider set, so the two are multiplied: a card
    // 300 wide at scale 1.5 is kept as 450.
    if (Engine::RectTransform* card = RectOf(SFZImage)) SFZWidth = card->SizeDelta().x * card->LocalScale().x;
}

void VisualTestUIMgr::OnSliderDistanceValueChanged(Engine::Slider* slider) {
    if (!slider) return;
    const float v = slider->Value();
    // The bar is 320 wide at slider 0 and 1485 at 1; its height is left alone.
    if (Engine::RectTransform* bar = RectOf(DistanceImage))
        bar->SetSizeDelta({v * 1165.0f + 320.0f, bar->SizeDelta().y});
    // The distance runs from 25 at slider 0 to 80 at 1. At 0.5 it is 52.5, shown as "53".
    const std::string text = Engine::Format::Fixed(v * 55.0f + 25.0f, 0, Engine::Format::Rounding::HalfAwayFromZero);
    if (Engine::Text* label = TextCurrentDis.Get()) label->SetText(text);
    int distance = 0;
    // Read back from the text, so the stored distance is the rounded one on the label (53, not
    // 52.5).
    std::from_chars(text.data(), text.data() + text.size(), distance);
    CurrentDis = static_cast<float>(distance);
}

void VisualTestUIMgr::BtnShowSelectPanel() {
    Show(Eye != 0 ? RightSelectPanel : LeftSelectPanel, true);
}

void VisualTestUIMgr::BtnStartTest() {
    if (VisualTestPanel* panel = TestPanel.Get()) panel->StartTest();
}

void VisualTestUIMgr::ButtonVideoPlay(int i) {
    // An index other than 0 or 1 hides both titles, yet still plays the distance video.
    Show(Title1, i == 0);
    Show(Title2, i == 1);
    Show(VideoPanel, true);
    if (LoadVideoUrl* video = VideoPlayer.Get()) {
        video->VideoLoading(i == 0 ? SizeVideoName : DistanceVideoName, VideoUrl(i));
    }
}

void VisualTestUIMgr::ButtonVideoBack() {
    if (LoadVideoUrl* video = VideoPlayer.Get()) video->ButtonVideoPause();
    Show(VideoPanel, false);
}

void VisualTestUIMgr::BtnBack() {
    ScreenCtrBase::ButBackHome();
}
