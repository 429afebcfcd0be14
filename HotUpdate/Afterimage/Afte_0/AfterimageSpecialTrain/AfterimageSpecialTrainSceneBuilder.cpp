/*
 * Builds the scene around one AS_Manager, which is created first because the menus and dialogs
 * bind its methods. The manager finds the content by names and indices: a voice by its clip name,
 * a picture set and its category by the set index, and a row of slots by the difficulty. A change
 * to one of these lists therefore needs the matching change in its counterpart, here or in the
 * manager. The panels are handed over as handles, which the manager uses to show and hide them
 * during a run.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrainSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/AfterimageLayout.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AS_Manager.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Transform;
using Layout = AfterimageLayout;

// The picture sets (animals, fruit, directions), each with enough pictures for the largest group.
constexpr int kSets = 3;
// Must be at least the largest entry of kSlots, here 6, or the last slots of that row would get no
// picture. It also sets how many number voices there are, one for each position that can be
// called.
constexpr int kPicturesPerSet = 6;
// Slots per difficulty: 4, 5 and 6 pictures in a row.
constexpr std::array<int, AS_Manager::kDifficulties> kSlots{4, 5, 6};
constexpr float kSlotSize = 220.0f;
// Measured from centre to centre, so slots 220 wide leave a gap of 30 between them.
constexpr float kSlotStep = 250.0f;
constexpr std::array<Engine::Color, kSets> kStandIns{UiKit::Rgb(0xF39C12), UiKit::Rgb(0xE74C3C), UiKit::Rgb(0x3498DB)};

// The clip names are the keys AS_Manager plays by: the ready voice, the numbers 1 to 6, the three
// categories and Flip1 to Flip4.
VoiceList Voices(const SceneArt& art) {
    VoiceList voices;
    voices.Clips.push_back(art.NamedSound("Ready", AS_Manager::kReadyVoice, 523.0f, 1.5f));
    for (int n = 1; n <= kPicturesPerSet; ++n)
        voices.Clips.push_back(
            art.NamedSound("Number" + std::to_string(n), std::to_string(n), 440.0f + 40.0f * n, 0.6f));
    // The first string is the asset name, the second the name the clip is played by, which must be
    // spelled as in AS_Manager::CategoryOf.
    const std::array<std::pair<const char*, const char*>, kSets> categories{
        {{"Animals", "动物"}, {"Fruit", "水果"}, {"Directions", "方向"}}};
    for (const auto& [asset, name] : categories) voices.Clips.push_back(art.NamedSound(asset, name, 660.0f, 0.8f));
    // Four clips, because ImageSwitch draws a number from 1 to 4.
    for (int i = 1; i <= 4; ++i)
        voices.Clips.push_back(art.Sound("Flip" + std::to_string(i), 770.0f + 110.0f * i, 0.3f));
    return voices;
}

void BuildMenus(const Layout::Stage& stage, AS_Manager* m) {
    const SceneUi::ButtonLook& look = Layout::kButton;
    GameObject* main = Layout::Page("PanelMain", stage.Ui, "后像序列记忆训练", true);
    UiKit::Label("Hint", main->GetTransform(), "记住图片出现的位置，听到数字时想一想那张图片", 44,
                 ScenePalette::MutedInk, {1400.0f, 90.0f}, {0.0f, 220.0f});
    SceneUi::Button("BtnPlay", main->GetTransform(), "开始", {0.0f, -200.0f}, ScenePalette::Orange, look,
                    UiKit::Call(m, &AS_Manager::OnPlayButtonOnClick));
    GameObject* tags =
        UiKit::Rect("LeftTopLevelGroup", main->GetTransform(), {0.0f, 1.0f}, {300.0f, 90.0f}, {190.0f, -70.0f});
    // Tags are added in level order, since SetTagLevel picks the child by index. All start hidden,
    // because SetTagLevel shows one tag and does not hide the others.
    for (int level = 0; level < AS_Manager::kDifficulties; ++level) {
        UiKit::Label("Level" + std::to_string(level), tags->GetTransform(), "难度" + std::to_string(level), 40,
                     ScenePalette::Ink, {300.0f, 90.0f}, {})
            ->GetGameObject()
            ->SetActive(false);
    }
    m->LeftTopLevelGroup = tags;
    m->PanelMain = main;

    GameObject* choose = Layout::Page("PanelChoose", stage.Ui, "选择难度", false);
    const std::array<const char*, AS_Manager::kDifficulties> levels{"简单", "中等", "困难"};
    // The buttons sit at x = -420, 0 and 420. Each one stores its difficulty in the preferences,
    // where the scene reloaded by the start button reads it back.
    for (int d = 0; d < AS_Manager::kDifficulties; ++d) {
        SceneUi::Button("BtnLevel" + std::to_string(d), choose->GetTransform(), levels[static_cast<size_t>(d)],
                        {-420.0f + 420.0f * static_cast<float>(d), 60.0f}, ScenePalette::Blue, look,
                        UiKit::Call(m, &AS_Manager::SetDiffent, d));
    }
    // The 0 clears IsGameMain, so the reloaded scene goes straight into a run with the stored
    // difficulty.
    SceneUi::Button("BtnStart", choose->GetTransform(), "开始训练", {0.0f, -220.0f}, ScenePalette::Orange, look,
                    UiKit::Call(m, &AS_Manager::LoadScene, 0));
    m->PanelChoose = choose;

    // OnPlayButtonOnClick opens this page together with the chooser, so closing it leaves the
    // chooser open for the difficulty.
    GameObject* intro = Layout::Page("PanelIntro", stage.Ui, "训练说明", false);
    UiKit::Label("Text", intro->GetTransform(), "图片亮起时记住它们的顺序；图片消失时，听数字想一想对应的图片。", 44,
                 ScenePalette::Ink, {1400.0f, 200.0f}, {0.0f, 60.0f});
    SceneUi::Button("BtnKnow", intro->GetTransform(), "知道了", {0.0f, -220.0f}, ScenePalette::Green, look,
                    [intro = Engine::Handle<GameObject>(intro)] {
                        if (intro) intro->SetActive(false);
                    });
    m->PanelIntro = intro;

    const SceneUi::Dialog set = SceneUi::MakeDialog("PanelSet", stage.Ui, {900.0f, 620.0f}, {});
    UiKit::Label("Title", set.Box, "设置", 60, ScenePalette::Ink, {800.0f, 110.0f}, {0.0f, 220.0f});
    SceneUi::MusicToggle("MusicToggle", set.Box, {0.0f, 90.0f}, m, &AS_Manager::Toggle_Music);
    // Hiding the panel is enough to resume, because AS_Manager::Update holds the interval only
    // while the panel is active.
    SceneUi::Button("BtnContinue", set.Box, "继续训练", {-210.0f, -120.0f}, ScenePalette::Orange, look,
                    [panel = Engine::Handle<GameObject>(set.Panel)] {
                        if (panel) panel->SetActive(false);
                    });
    SceneUi::Button("BtnMenu", set.Box, "返回菜单", {210.0f, -120.0f}, ScenePalette::Green, look,
                    UiKit::Call(m, &AS_Manager::LoadScene, 1));
    set.Panel->SetActive(false);
    m->PanelSet = set.Panel;

    // Both buttons reload the scene, so a new run begins with a fresh manager and its counters at
    // zero.
    m->PanelOver = Layout::EndDialog("PanelOver", stage.Ui, "本次训练结束啦",
                                     {"BtnAgain", "再练一次", UiKit::Call(m, &AS_Manager::LoadScene, 0)},
                                     {"BtnMenu", "返回菜单", UiKit::Call(m, &AS_Manager::LoadScene, 1)});
}

}  // namespace

void AfterimageSpecialTrainSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    const Layout::Stage stage = Layout::Build(scene);

    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<AS_Manager>();
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    m->SoundSource = source;
    m->SoundClips = Voices(art);
    const std::array<const char*, kSets> setNames{"Animals", "Fruit", "Directions"};
    for (int s = 0; s < kSets; ++s) {
        AS_Manager::Skin skin{setNames[static_cast<size_t>(s)], {}};
        for (int i = 0; i < kPicturesPerSet; ++i) {
            const std::string name = "ASSet" + std::to_string(s) + "Pic" + std::to_string(i);
            auto sprite = art.Ui(name);
            skin.Sprites.push_back(sprite ? sprite
                                          : SceneArt::StandIn(name, {2.0f, 2.0f}, kStandIns[static_cast<size_t>(s)]));
        }
        m->Skins.push_back(std::move(skin));
    }

    GameObject* game = Layout::GamePanel("PanelGame", stage.Game);
    for (int d = 0; d < AS_Manager::kDifficulties; ++d) {
        GameObject* group = UiKit::Stretched("ImagesTran" + std::to_string(d), game->GetTransform());
        const int slots = kSlots[static_cast<size_t>(d)];
        for (int i = 0; i < slots; ++i) {
            // Halving as a float centres even rows as well: 4 slots sit at -375, -125, 125 and
            // 375, and 5 slots run from -500 to 500.
            const float x = kSlotStep * (static_cast<float>(i) - static_cast<float>(slots - 1) / 2.0f);
            // Each slot is switched on here for good, because the manager shows and hides the
            // whole group and not single slots.
            Layout::Slot("Slot" + std::to_string(i), group->GetTransform(), {kSlotSize, kSlotSize}, {x, 0.0f})
                ->GetGameObject()
                ->SetActive(true);
        }
        // Groups start hidden, and StartInit shows the one for the current difficulty. Adding them
        // in order of d makes the difficulty their index in ImagesTran.
        group->SetActive(false);
        m->ImagesTran.emplace_back(group);
    }
    m->PanelGame = game;
    GameObject* bar = UiKit::Rect("GameBar", stage.Controls(game->GetTransform()), {0.5f, 0.5f}, {}, {});
    // Showing the panel is also what pauses the run, so no separate pause call is needed.
    SceneUi::Button("BtnSet", bar->GetTransform(), "设置", {820.0f, 470.0f}, ScenePalette::Blue, Layout::kCorner,
                    [m = Engine::Handle<AS_Manager>(m)] {
                        if (m && m->PanelSet) m->PanelSet->SetActive(true);
                    });
    BuildMenus(stage, m);
}
