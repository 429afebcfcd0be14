/*
 * Builds the relaxation player: a title, the course video and an audio card, with the raster layer
 * behind them. The view is created first and receives handles to the video loader, audio loader,
 * toggle, slider and time text. Audio input returns to the view through listeners that check that
 * it is still alive. Nothing is loaded here: the view asks for the video when it starts, and for
 * the audio when the toggle is switched on.
 */
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainController.h"
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;

// Builds the audio controls and connects them to the view. The card object itself carries the
// loader and the audio source.
void BuildAudio(const Engine::Scene& scene, RelaxationTrainView* view, Transform* root) {
    GameObject* card = UiKit::Rect("AudioCard", root, {0.5f, 0.5f}, {1000.0f, 420.0f}, {0.0f, -420.0f});
    SceneUi::Picture(card, scene, "AudioCard", ScenePalette::Card, false);
    Transform* c = card->GetTransform();
    auto* loader = card->AddComponent<LoadAudioUrl>();
    // The view has no handle of its own to the source and reaches it through the loader, so this
    // field must be set for play, pause and seek to work.
    loader->AudioSource = card->AddComponent<Engine::AudioSource>();
    view->AudioPlayer = loader;

    // Starts switched off, to match audio that is not yet loaded. The view also switches it off
    // itself whenever the audio is paused.
    Engine::Toggle* toggle =
        SceneUi::LabelledToggle("ToggleAudio", c, "播放音频", {-230.0f, 120.0f}, {.RowSize = {480.0f, 110.0f}}, false,
                                [v = Handle<RelaxationTrainView>(view)](Engine::Toggle* t) {
                                    if (v.Alive()) v->TogglePauseUnPause(t);
                                });
    view->ToggleAudio = toggle;
    view->TextTime = UiKit::Label("TextTime", c, "00:00/00:00", 44, kInk, {360.0f, 90.0f}, {280.0f, 120.0f});

    GameObject* track = UiKit::Rect("SliderAudio", c, {0.5f, 0.5f}, {880.0f, 60.0f}, {0.0f, -60.0f});
    SceneUi::Picture(track, scene, "SliderTrack", ScenePalette::ToggleBox);
    GameObject* fillArea = UiKit::Stretched("FillArea", track->GetTransform());
    GameObject* fill = UiKit::Stretched("Fill", fillArea->GetTransform());
    SceneUi::Picture(fill, scene, "SliderFill", kAccent, false);
    GameObject* handleArea = UiKit::Stretched("HandleSlideArea", track->GetTransform());
    GameObject* handle = UiKit::Rect("Handle", handleArea->GetTransform(), {0.0f, 0.5f}, {80.0f, 80.0f}, {0.0f, 0.0f});
    SceneUi::Picture(handle, scene, "SliderHandle", Color::white, false);
    // The slider is put on the track and drives two rects: the fill, which shows the part played,
    // and the handle.
    auto* slider = track->AddComponent<Engine::Slider>();
    slider->SetFillRect(UiKit::RectOf(fill));
    slider->SetHandleRect(UiKit::RectOf(handle));
    slider->SetMinValue(0.0f);
    // The range stays empty until the audio is loaded; the view then sets the maximum to the
    // clip's length in seconds.
    slider->SetMaxValue(0.0f);
    // Added after the range is set, so that set-up triggers no seek. The listener passes the
    // slider rather than the new value, because the view needs its maximum too, for the time text.
    slider->OnValueChanged.Add([v = Handle<RelaxationTrainView>(view), s = Handle<Engine::Slider>(slider)](float) {
        if (v.Alive()) v->UpdateSlider(s.Get());
    });
    view->SliderAudio = slider;
    UiKit::Label("Hint", c, "听音频时视频会暂停，播放视频时音频会暂停", 34, ScenePalette::MutedInk, {900.0f, 60.0f},
                 {0.0f, -160.0f});
}

}  // namespace

// Objects (for buttons and tests): RelaxationCanvas/TrainingPanel/{TopBar/ButtonBackHome,TitleCard/Title,Video/...,
// AudioCard/{ToggleAudio,TextTime,SliderAudio}}; the raster layer (RasterCanvas) lies behind.
void RelaxationTrainSceneBuilder::Build(Engine::Scene& scene) {
    // Comes first, ahead of the canvas that has to appear in front of it.
    BuildRasterLayer();
    Engine::Canvas* canvas = UiKit::ScreenCanvas("RelaxationCanvas");
    // The controller sits on the canvas and finds the view by the name "TrainingPanel", so the
    // panel below must keep that name.
    canvas->GetGameObject()->AddComponent<RelaxationTrainController>();
    GameObject* panel = UiKit::Stretched("TrainingPanel", canvas->GetTransform());
    auto* view = panel->AddComponent<RelaxationTrainView>();
    Transform* root = panel->GetTransform();
    ScreenLayout::TopBar(root, scene, "放松训练", "ButtonBackHome",
                         UiKit::Call(view, &RelaxationTrainView::ButtonBackHome));
    // On a card of its own: the raster moves behind it.
    GameObject* titleCard = UiKit::Rect("TitleCard", root, {0.5f, 0.5f}, {700.0f, 120.0f}, {0.0f, 620.0f});
    UiKit::AddImage(titleCard, ScenePalette::Card, false);
    // Follows the same rule as the view's choice of media: the course name, or DefaultName when
    // none is set. The title therefore matches the video and audio that are loaded.
    UiKit::Label("Title", titleCard->GetTransform(),
                 GameStatic::Course.name.empty() ? RelaxationTrainView::DefaultName : GameStatic::Course.name, 56, kInk,
                 {680.0f, 100.0f}, {0.0f, 0.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    LoadVideoUrl* video = SceneUi::VideoScreen("Video", root, {1000.0f, 562.0f}, {0.0f, 220.0f}, kAccent);
    video->IsPlaying = true;
    // The view's Start uses this handle to load the video, so it has to be set before Start runs;
    // if it were empty, Start would load nothing.
    view->LoadVideo = video;
    BuildAudio(scene, view, root);
}
