/*
 * Builds the picture book's scene from a small story library and connects it to one
 * PictureBookCtr. Each story becomes a hidden page whose pictures are tied to timed events, and a
 * chooser button with the same name. The controller finds pages and addresses by that name, so it
 * is the key that joins button, page, sound and video. The listening, watching, chooser and main
 * panels are stacked on one canvas, and just the main panel starts visible.
 */
#include "HotUpdate/PictureBook/PictureBook/PictureBookSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookConfig.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookCtr.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

const SceneUi::ButtonLook kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};
const SceneUi::ButtonLook kSmall{.Size = {240.0f, 100.0f}, .FontSize = 38};
constexpr Vector2 kPicture{520.0f, 520.0f};

// A story: its title and the pictures of its page, each shown from its second of narration (and the one before
// hidden); a pause after the last picture but one waits for the child to go on.
struct Story {
    // Used for the page, the chooser button, the picture art and the media files alike:
    // RabbitFindsMom leads to RabbitFindsMomPicture0 and RabbitFindsMom.mp3. Renaming a story
    // means renaming its files.
    const char* Name;
    const char* Title;
    // Keep these rising and distinct: each event hides the picture before it, and the controller
    // looks events up by their time.
    std::vector<float> Shows;
    // An index into Shows, not a time; -1 matches no picture, so the narration runs through.
    int PauseAfter;
};

const std::vector<Story>& Library() {
    // Built on first use and kept for the whole run, so references to its stories stay valid.
    static const std::vector<Story> stories{
        {"RabbitFindsMom", "小兔找妈妈", {0.5f, 4.0f, 8.0f}, 1},
        {"StarBoat", "星星船", {0.5f, 5.0f}, -1},
    };
    return stories;
}

GameObject* Page(const std::string& name, Transform* parent, const std::string& title, bool active) {
    GameObject* page = UiKit::Stretched(name, parent);
    UiKit::AddImage(page, ScenePalette::Page, true);
    UiKit::Label("Title", page->GetTransform(), title, 60, ScenePalette::Ink, {1400.0f, 110.0f}, {0.0f, 400.0f});
    page->SetActive(active);
    return page;
}

// A story's page: its pictures, hidden until their events, on no background of its own, so the raster shows.
void BuildStoryPage(const Engine::Scene& scene, const Story& story, Transform* parent) {
    GameObject* page = UiKit::Stretched(story.Name, parent);
    auto* config = page->AddComponent<PictureBookConfig>();
    UiKit::Label("Title", page->GetTransform(), story.Title, 56, ScenePalette::Ink, {1000.0f, 100.0f}, {0.0f, 420.0f});
    // For the first story, 0.5 s shows picture 0, 4 s shows picture 1, hides picture 0 and pauses,
    // and 8 s shows picture 2 and hides picture 1. The last picture has no event to hide it and
    // stays to the end.
    GameObject* previous = nullptr;
    for (size_t i = 0; i < story.Shows.size(); ++i) {
        const std::string name = std::string(story.Name) + "Picture" + std::to_string(i);
        GameObject* picture =
            UiKit::Rect("Picture" + std::to_string(i), page->GetTransform(), {0.5f, 0.5f}, kPicture, {0.0f, 20.0f});
        SceneUi::Picture(picture, scene, name, ScenePalette::AccentSoft, false);
        picture->SetActive(false);
        PictureBookConfig::TimeClip clip{.timer = story.Shows[i], .IsPause = static_cast<int>(i) == story.PauseAfter};
        clip.OpenObject.emplace_back(picture);
        // The first picture has nothing before it to hide.
        if (previous) clip.CloseObject.emplace_back(previous);
        config->TimeClipConfigs.push_back(std::move(clip));
        previous = picture;
    }
    // Stays hidden until AudioSuccess finds it by name and opens it.
    page->SetActive(false);
}

}  // namespace

std::vector<std::string> PictureBookSceneBuilder::Stories() {
    std::vector<std::string> names;
    for (const Story& story : Library()) names.emplace_back(story.Name);
    return names;
}

// Objects (for buttons and tests): UICanvas/{MainPanel/BtnRead, ChoosePanel/<story>,
// AudioPlayer/{AudioChoose/<story>/Picture<i>, BtnPause, BtnGoOn, BtnVideo}, VideoPlayer/{Video, BtnAudio}}
void PictureBookSceneBuilder::Build(Engine::Scene& scene) {
    RasterManager* raster = BuildRasterLayer();
    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<PictureBookCtr>();
    auto* narration = managers->AddComponent<Engine::AudioSource>();
    // The source has no clip until a story is chosen, and the controller starts it itself.
    narration->SetPlayOnAwake(false);
    m->BookSource = narration;
    m->Raster = raster;

    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    GameObject* listening = UiKit::Stretched("AudioPlayer", canvas);
    // Created before the buttons below, so they are drawn over the full-size story pages.
    GameObject* pages = UiKit::Stretched("AudioChoose", listening->GetTransform());
    for (const Story& story : Library()) BuildStoryPage(scene, story, pages->GetTransform());
    Transform* l = listening->GetTransform();
    SceneUi::Button("BtnPause", l, "暂停", {-560.0f, -440.0f}, ScenePalette::Blue, kSmall,
                    UiKit::Call(m, &PictureBookCtr::AudioPause));
    SceneUi::Button("BtnGoOn", l, "继续", {-280.0f, -440.0f}, ScenePalette::Green, kSmall,
                    UiKit::Call(m, &PictureBookCtr::AudioUnPause));
    SceneUi::Button("BtnVideo", l, "看视频", {560.0f, -440.0f}, ScenePalette::Orange, kSmall,
                    UiKit::Call(m, &PictureBookCtr::ButtonVideo));
    // Hidden until a narration is ready, which also keeps the controller's Update idle.
    listening->SetActive(false);
    m->AudioPlayer = listening;
    m->AudioChoose = pages;

    GameObject* watching = UiKit::Stretched("VideoPlayer", canvas);
    LoadVideoUrl* video =
        SceneUi::VideoScreen("Video", watching->GetTransform(), {1280.0f, 720.0f}, {0.0f, 40.0f}, ScenePalette::Accent);
    video->IsPlaying = true;
    m->LoadVideoUrl = video;
    SceneUi::Button("BtnAudio", watching->GetTransform(), "听故事", {560.0f, -440.0f}, ScenePalette::Orange, kSmall,
                    UiKit::Call(m, &PictureBookCtr::ButtonAudio));
    watching->SetActive(false);
    m->VideoPlayer = watching;

    GameObject* choose = Page("ChoosePanel", canvas, "选一个故事", false);
    // Two stories stand at -260 and 260, centred as a pair. A third would land at 780, so a longer
    // library needs a new starting offset.
    for (size_t i = 0; i < Library().size(); ++i) {
        const Story& story = Library()[i];
        // The button passes its own object, named after its story.
        SceneUi::Button(story.Name, choose->GetTransform(), story.Title,
                        {-260.0f + 520.0f * static_cast<float>(i), 0.0f}, ScenePalette::Orange, kButton,
                        [m = Engine::Handle<PictureBookCtr>(m), choose = Engine::Handle<GameObject>(choose),
                         name = std::string(story.Name)] {
                            // Looked up at the click, because the button does not exist yet when
                            // its own callback is made. The name passed to Button must therefore
                            // equal the one captured here.
                            Transform* button = choose ? choose->GetTransform()->Find(name) : nullptr;
                            if (m && button) m->LoadChooseAudioCilp(button->GetGameObject());
                        });
    }
    m->ChoosePanel = choose;

    // Created last, so it covers the other panels at the start.
    GameObject* main = Page("MainPanel", canvas, "绘本故事", true);
    SceneUi::Button("BtnRead", main->GetTransform(), "开始阅读", {0.0f, -120.0f}, ScenePalette::Orange, kButton,
                    [m = Engine::Handle<PictureBookCtr>(m)] {
                        if (!m) return;
                        // Both panels are read from the controller at the click, so MainPanel can
                        // be assigned after this button has been built.
                        if (m->MainPanel) m->MainPanel->SetActive(false);
                        if (m->ChoosePanel) m->ChoosePanel->SetActive(true);
                    });
    m->MainPanel = main;
}
