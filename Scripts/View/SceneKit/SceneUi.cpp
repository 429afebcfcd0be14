/*
 * Assembles UI pieces from UiKit's primitives and engine components, and returns the part the
 * caller goes on with. Skin is the shared step behind Picture and SkinnedButton, which look a
 * picture up in a scene, while Button and MakeDialog take a ready sprite through their look.
 * Nothing is kept here between calls. The order inside a builder matters where parts are wired: a
 * toggle gets its mark and starting value before its handler, and a video screen's loader is
 * handed each part as it is made.
 */
#include "Scripts/View/SceneKit/SceneUi.h"

#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Engine/Video/VideoPlayer.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/SceneKit/SceneArt.h"

#include <utility>

namespace SceneUi {

Engine::Image* Skin(Engine::Image* image, const Engine::Scene& scene, const std::string& name, Engine::Color fallback) {
    // No border is passed, so the picture is not sliced. A picture that is found needs the white
    // tint because a tint multiplies: the fallback colour left on the image would discolour it.
    if (auto sprite = SceneArt(scene).Ui(name)) {
        image->SetSprite(std::move(sprite));
        image->SetColor(Engine::Color::white);
    } else {
        image->SetColor(fallback);
    }
    return image;
}

Engine::Image* Picture(Engine::GameObject* go, const Engine::Scene& scene, const std::string& name,
                       Engine::Color fallback, bool raycast) {
    // The image starts in the fallback colour, and Skin turns it white only when the picture
    // exists.
    return Skin(UiKit::AddImage(go, fallback, raycast), scene, name, fallback);
}

Engine::Button* SkinnedButton(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                              const std::string& label, Engine::Vector2 size, Engine::Vector2 position,
                              const std::string& asset, Engine::Color color, Engine::Color labelColor,
                              std::function<void()> onClick, int fontSize) {
    Engine::Button* button =
        UiKit::MakeButton(name, parent, label, size, position, color, labelColor, std::move(onClick));
    // The skin goes on the image MakeButton put on the button's own object, so the picture
    // replaces the plain colour without adding a child.
    Skin(button->GetComponent<Engine::Image>(), scene, asset, color);
    if (fontSize > 0) {
        if (auto* text = button->GetComponentInChildren<Engine::Text>(true)) text->SetFontSize(fontSize);
    }
    return button;
}

Engine::GameObject* Overlay(const std::string& name, Engine::Transform* parent, Engine::Color shade) {
    Engine::GameObject* panel = UiKit::Stretched(name, parent);
    // The true lets this image catch taps; with false they would reach the controls beneath the
    // layer.
    UiKit::AddImage(panel, shade, true);
    return panel;
}

Dialog MakeDialog(const std::string& name, Engine::Transform* parent, Engine::Vector2 boxSize,
                  Engine::Vector2 boxPosition, const DialogLook& look) {
    Dialog dialog;
    // The box becomes a child of the overlay, so hiding or destroying Panel takes the box and the
    // content with it.
    dialog.Panel = Overlay(name, parent, look.Shade);
    Engine::GameObject* box =
        UiKit::Rect(look.BoxName, dialog.Panel->GetTransform(), {0.5f, 0.5f}, boxSize, boxPosition);
    Engine::Image* image = UiKit::AddImage(box, look.BoxColor, true);
    // The box colour stays on as the sprite's tint; the default card colour is white, which shows
    // the picture as drawn.
    if (look.BoxSprite) {
        // A sliced picture keeps its corners at any box size.
        if (look.BoxSprite->Border() != Engine::Vector4{}) image->SetType(Engine::ImageType::Sliced);
        image->SetSprite(look.BoxSprite);
    }
    dialog.Box = box->GetTransform();
    // With ContentInBox false the content is parented beside the box, not inside it, so centred
    // children are measured from the overlay: with a boxPosition of {0, 100}, a child at {0, 0}
    // sits 100 units off the box's centre.
    dialog.Content = look.ContentInBox ? dialog.Box : dialog.Panel->GetTransform();
    return dialog;
}

Engine::Button* Button(const std::string& name, Engine::Transform* parent, const std::string& label,
                       Engine::Vector2 position, Engine::Color color, const ButtonLook& look,
                       std::function<void()> onClick) {
    Engine::Button* button =
        UiKit::MakeButton(name, parent, label, look.Size, position, color, look.LabelColor, std::move(onClick));
    // Unlike in SkinnedButton, the tint is not reset to white: the button's colour multiplies the
    // sprite, so one white sprite serves buttons of many colours. A border that is not all zeros
    // selects slicing, which keeps the corners undistorted at any look.Size.
    if (look.Sprite) {
        auto* image = button->GetComponent<Engine::Image>();
        if (look.Sprite->Border() != Engine::Vector4{}) image->SetType(Engine::ImageType::Sliced);
        image->SetSprite(look.Sprite);
    }
    if (auto* text = button->GetComponentInChildren<Engine::Text>(true)) text->SetFontSize(look.FontSize);
    return button;
}

Engine::Toggle* Toggle(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                       const ToggleLook& look, bool on) {
    Engine::GameObject* box = UiKit::Rect(name, parent, {0.5f, 0.5f}, look.BoxSize, position);
    UiKit::AddImage(box, look.Box);
    auto* toggle = box->AddComponent<Engine::Toggle>();
    Engine::GameObject* mark = UiKit::Rect("Checkmark", box->GetTransform(), {0.5f, 0.5f}, look.MarkSize, {});
    // The mark takes no taps itself, so it does not get between the player and the box. It is
    // attached before the value is set, so the toggle already has its mark when it takes its
    // starting state.
    toggle->SetCheckmark(UiKit::AddImage(mark, look.Mark, false));
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Engine::Toggle* LabelledToggle(const std::string& name, Engine::Transform* parent, const std::string& label,
                               Engine::Vector2 position, const LabelledToggleLook& look, bool on,
                               std::function<void(Engine::Toggle*)> onChanged) {
    Engine::GameObject* row = UiKit::Rect(name, parent, {0.5f, 0.5f}, look.RowSize, position);
    // An invisible image gives the row a surface for taps, gaps included: with the default look
    // the box spans -195 to -105 and the label starts at -70, and a tap between them still counts.
    // The box and mark images pass false to leave the taps to the row.
    UiKit::AddImage(row, ScenePalette::Clear, true);
    auto* toggle = row->AddComponent<Engine::Toggle>();
    Engine::GameObject* box =
        UiKit::Rect(look.BoxName, row->GetTransform(), {0.5f, 0.5f}, look.Box.BoxSize, look.BoxPosition);
    UiKit::AddImage(box, look.Box.Box, false);
    Engine::GameObject* mark = UiKit::Rect("Checkmark", box->GetTransform(), {0.5f, 0.5f}, look.Box.MarkSize, {});
    toggle->SetCheckmark(UiKit::AddImage(mark, look.Box.Mark, false));
    UiKit::AddText(UiKit::Rect("Label", row->GetTransform(), {0.5f, 0.5f}, look.LabelSize, look.LabelPosition), label,
                   look.FontSize, look.LabelColor);
    toggle->SetIsOnWithoutNotify(on);
    // Connected after the starting value is set, so onChanged hears later changes only. An empty
    // function is not connected, as calling it would throw. The event's bool is dropped: the
    // handler gets the toggle and can read the state from it.
    if (onChanged) {
        toggle->OnValueChanged.Add([self = Engine::Handle<Engine::Toggle>(toggle),
                                    onChanged = std::move(onChanged)](bool) { onChanged(self.Get()); });
    }
    return toggle;
}

LoadVideoUrl* VideoScreen(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                          Engine::Vector2 position, Engine::Color accent) {
    constexpr Engine::Color kScreen = UiKit::Rgb(0x1F2D3D);
    Engine::GameObject* video = UiKit::Rect(name, parent, {0.5f, 0.5f}, size, position);
    auto* screen = video->AddComponent<Engine::RawImage>();
    screen->SetColor(Engine::Color::white);
    auto* player = video->AddComponent<Engine::VideoPlayer>();
    // The three components sit on one object and form a chain: the loader drives the player, and
    // the player draws into the raw image.
    player->TargetImage = Engine::Handle<Engine::RawImage>(screen);
    auto* loader = video->AddComponent<LoadVideoUrl>();
    loader->VideoPlayer = Engine::Handle<Engine::VideoPlayer>(player);
    Engine::Transform* v = video->GetTransform();
    // This cover stays active while the failure cover and both buttons are switched off below, so
    // a new screen starts in its loading state. The loader receives a handle to each of them.
    Engine::GameObject* loading = UiKit::Rect("VideoLoad", v, {0.5f, 0.5f}, size, {0.0f, 0.0f});
    UiKit::AddImage(loading, kScreen, false);
    UiKit::Label("Text", loading->GetTransform(), "视频加载中…", 40, Engine::Color::white, {600.0f, 80.0f},
                 {0.0f, 0.0f});
    loader->VideoLoad = loading->GetHandle();
    Engine::GameObject* failed = UiKit::Rect("VideoFail", v, {0.5f, 0.5f}, size, {0.0f, 0.0f});
    UiKit::AddImage(failed, kScreen);
    UiKit::Label("Text", failed->GetTransform(), "视频加载失败", 40, Engine::Color::white, {600.0f, 80.0f},
                 {0.0f, 60.0f});
    UiKit::MakeButton("BtnRetry", failed->GetTransform(), "重新加载", {300.0f, 100.0f}, {0.0f, -80.0f}, accent,
                      Engine::Color::white, UiKit::Call(loader, &LoadVideoUrl::ResterLoading));
    failed->SetActive(false);
    loader->VideoFail = failed->GetHandle();
    Engine::Button* play = UiKit::MakeButton("BtnPlay", v, "播放", {220.0f, 220.0f}, {0.0f, 0.0f}, accent,
                                             Engine::Color::white, UiKit::Call(loader, &LoadVideoUrl::ButtonVideoPlay));
    play->GetGameObject()->SetActive(false);
    loader->VideoPlay = play->GetGameObject()->GetHandle();
    // Positions count from the centre, so half the size is used to reach the bottom right corner.
    // For a size of {1280, 720} the button's centre is {550, -307}, which leaves 10 units to the
    // right edge and 13 to the bottom.
    Engine::Button* pause =
        UiKit::MakeButton("BtnPause", v, "暂停", {160.0f, 80.0f}, {size.x / 2.0f - 90.0f, 53.0f - size.y / 2.0f},
                          accent, Engine::Color::white, UiKit::Call(loader, &LoadVideoUrl::ButtonVideoPause));
    pause->GetGameObject()->SetActive(false);
    loader->VideoPause = pause->GetGameObject()->GetHandle();
    return loader;
}

}  // namespace SceneUi
