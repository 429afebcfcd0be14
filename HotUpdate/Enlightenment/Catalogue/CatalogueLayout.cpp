/*
 * Builds a catalogue screen's object tree in code: a canvas, a view with background, header and
 * module grid, and three hidden panels for a module's courses, a course's tutorial and a module's
 * guide. CatalogueKinds supplies the concrete component type for each catalogue-specific role. The
 * module cell and the course card are built once, as hidden templates. The helpers return what
 * they made so that Build can link the parts once both ends exist, and it adds the controller at
 * the very end. Sizes are laid out for a 1080-wide canvas; Pin and SpanWidth adapt the module
 * panel to narrower ones.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueLayout.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaCourseTutorial.h"
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaTrainingGuid.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/View/Loaders/LoadAudioUrl.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <cstdint>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using UiKit::AddImage;
using UiKit::AddText;
using UiKit::Label;
using UiKit::MakeButton;
using UiKit::Rect;
using UiKit::Stretched;

using UiKit::Rgb;

// Soft, high-contrast colours: what the screen shows when its package pictures are missing.
constexpr Color kSky = Rgb(0xEAF5FF);
constexpr Color kHeader = Rgb(0x5B9BE6);
constexpr Color kCard = ScenePalette::Card;
constexpr Color kCoverBack = Rgb(0xEEF3FA);
constexpr Color kInk = ScenePalette::Ink;
constexpr Color kMuted = ScenePalette::MutedInk;
constexpr Color kGreen = ScenePalette::Green;
constexpr Color kOrange = ScenePalette::Orange;
constexpr Color kSoft = Rgb(0xFFFFFF, 0.92f);
constexpr Color kDim = ScenePalette::Shade;
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr float kReferenceWidth = 1080.0f;  // the screen canvas's reference width

// Handlers are set by the items themselves (BindButtons); this keeps the event callable until then.
void Nothing() {}

// An object created hidden, so nothing below it wakes before the screen opens it.
GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

// What MakeCover hands back: the loader to keep in a handle, and the retry button, whose real
// click action the caller still has to arrange.
struct Cover {
    LoadTextureUrl* Loader = nullptr;
    Engine::Button* Retry = nullptr;
};

// A remote picture's frame: the picture, a loading note and a failure note with a small retry button in its
// corner (small, so a tap on a failed cover still reaches the cell under it).
Cover MakeCover(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    GameObject* frame = Rect(name, parent, kCentre, size, position);
    // The false keeps the frame out of hit testing, so a tap on the cover reaches the cell behind
    // it.
    AddImage(frame, kCoverBack, false);
    Cover cover;
    cover.Loader = frame->AddComponent<LoadTextureUrl>();
    Transform* t = frame->GetTransform();

    GameObject* picture = Hidden(Stretched("Picture", t));
    // A picture of another shape than the frame is fitted inside it, and kCoverBack shows in the
    // strips left over.
    AddImage(picture, Color::white, false)->SetPreserveAspect(true);
    GameObject* loading = Hidden(Stretched("Loading", t));
    AddText(loading, "图片加载中…", 34, kMuted);
    GameObject* fail = Hidden(Stretched("Fail", t));
    Label("Text", fail->GetTransform(), "图片加载失败", 34, kMuted, {size.x, 60.0f}, {0.0f, 20.0f});
    // The offset runs from the frame's centre towards its lower right corner. For a 448 by 252
    // cover it is (134, -76), which leaves 15 units between the 150 by 70 button and both edges.
    cover.Retry = MakeButton("BtnRetry", fail->GetTransform(), "重试", {150.0f, 70.0f},
                             {size.x * 0.5f - 90.0f, -size.y * 0.5f + 50.0f}, kOrange, Color::white, Nothing);

    cover.Loader->SuccessObj = picture->GetHandle();
    cover.Loader->LoadObj = loading->GetHandle();
    cover.Loader->FailObj = fail->GetHandle();
    return cover;
}

// Moves `go` from its parent's centre to the edge at anchor x `edge` (0 left, 1 right), keeping where it sits at
// the parent's laid-out width `parentWidth`: on a narrower screen it then keeps its distance from that edge.
GameObject* Pin(GameObject* go, float edge, float parentWidth) {
    auto* rt = Engine::RectTransform::FromTransform(go->GetTransform());
    const Vector2 at = rt->AnchoredPosition();
    rt->SetAnchors({edge, 0.5f}, {edge, 0.5f});
    // Subtracts the way from the centre to the new anchor. A cover at x -256 in a 920-wide card
    // pinned to edge 0 ends at -256 + 460 = 204; a button at 330 pinned to edge 1 ends at 330 -
    // 460 = -130. The object must still be anchored at the centre on entry, so pinning it twice
    // would shift it.
    rt->SetAnchoredPosition({at.x - (edge - 0.5f) * parentWidth, at.y});
    return go;
}

// Spans `go` across its parent's width less `margin`, so it never runs past a screen narrower than the layout's.
void SpanWidth(GameObject* go, float margin) {
    auto* rt = Engine::RectTransform::FromTransform(go->GetTransform());
    // One y serves both anchors, so the object must have a point anchor vertically; a vertically
    // stretched one would lose its stretch.
    const float y = rt->AnchorMin().y;
    rt->SetAnchors({0.0f, y}, {1.0f, y});
    // With anchors on both sides the width is relative to the parent: a margin of 80 gives 1000 on
    // a 1080-wide parent and 880 on a 960-wide one. The anchored x is left alone, so it must be 0
    // for equal margins, as it is for both callers.
    rt->SetSizeDelta({-margin, rt->SizeDelta().y});
}

// A full-screen panel: a dimmed backdrop that takes every tap meant for the screen below, and its body.
GameObject* MakePanel(const Engine::Scene& scene, const std::string& name, Transform* parent, Vector2 bodySize,
                      Vector2 bodyPosition, Transform*& body) {
    const SceneUi::Dialog dialog = SceneUi::MakeDialog(
        name, parent, bodySize, bodyPosition,
        {.BoxName = "Body", .Shade = kDim, .BoxColor = kCard, .BoxSprite = SceneArt(scene).Ui("PanelFrame")});
    // The body goes out through the reference because the return value is the panel, where the
    // callers put their component; the contents go under the body.
    body = dialog.Box;
    return Hidden(dialog.Panel);
}

// A vertical scroll view whose content grows with what is in it; returns the content.
GameObject* MakeScroll(const std::string& name, const std::string& contentName, Transform* parent, Vector2 size,
                       Vector2 position, Vector2 anchor) {
    GameObject* view = Rect(name, parent, anchor, size, position);
    // Clear but hit: a drag anywhere in the list scrolls it.
    AddImage(view, Color::clear, true);
    // Clips the rows to the view; without it, scrolled rows would draw over whatever lies above
    // and below the list.
    view->AddComponent<Engine::RectMask2D>();
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->Horizontal = false;
    // Clamped stops the content dead at its ends instead of letting it spring past them.
    scroll->Movement = Engine::ScrollRect::MovementType::Clamped;

    GameObject* content = GameObject::CreateWith<Engine::RectTransform>(contentName, view->GetTransform());
    auto* rt = static_cast<Engine::RectTransform*>(content->GetTransform());
    // Anchored along the top edge with its pivot there too, the content is as wide as the view and
    // grows downwards, so the first row stays at the top as more are added.
    rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    // The fitter takes the height from a layout group on the same object. Each caller has to add
    // one to the returned content, or the height stays at 0 and nothing can scroll.
    content->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(rt);
    return content;
}

void BuildHeader(const Engine::Scene& scene, const CatalogueInfo& catalogue, Transform* view) {
    // Placed from the top edge: a 240-high header centred 120 below it sits flush with the top,
    // and the 80-high hint centred at 300 covers 260 to 340.
    GameObject* header = Rect("Header", view, kTop, {1080.0f, 240.0f}, {0.0f, -120.0f});
    SceneUi::Skin(AddImage(header, Color::white, false), scene, "Header", kHeader);
    Transform* h = header->GetTransform();
    // The 560-wide title reaches 280 to either side, and the buttons begin at 400 - 110 = 290, so
    // a wider title box would run into them.
    Label("Title", h, catalogue.Title, 72, Color::white, {560.0f, 120.0f}, {0.0f, -10.0f});
    // Both header actions are static calls on ScreenCtrBase, so these lambdas capture nothing and
    // do not depend on the controller, which is added later.
    SceneUi::SkinnedButton("BtnBack", h, scene, "返回首页", {220.0f, 100.0f}, {-400.0f, -10.0f}, "ButtonSoft", kSoft,
                           kInk, [] { ScreenCtrBase::ButBackHome(); });
    SceneUi::SkinnedButton("BtnTeacher", h, scene, "联系老师", {220.0f, 100.0f}, {400.0f, -10.0f}, "ButtonSoft", kSoft,
                           kInk, [] { ScreenCtrBase::ButTouchTeacher(); });
    AddText(Rect("Hint", view, kTop, {1000.0f, 80.0f}, {0.0f, -300.0f}), "选一个训练模块，开始今天的训练吧", 44, kInk);
}

// Fills in the handles that lie inside the cell. TrainCourse and the click handlers are left to
// Build, because the module panel does not exist yet.
CatalogueModuleItem* BuildModuleTemplate(const Engine::Scene& scene, const CatalogueKinds& kinds, Transform* view) {
    // Its parent is the view, not the grid's content, so the template is never among the grid's
    // own children.
    GameObject* cell = Hidden(Rect("ModuleItem", view, kCentre, {480.0f, 440.0f}, {0.0f, 0.0f}));
    // The true makes the whole cell a hit target, which its button needs to receive taps.
    SceneUi::Skin(AddImage(cell, Color::white, true), scene, "ModuleFrame", kCard);
    auto* cellButton = cell->AddComponent<Engine::Button>();
    // 448 by 252 is 16:9, the same shape as the course card's 368 by 207 cover.
    Cover cover = MakeCover("Cover", cell->GetTransform(), {448.0f, 252.0f}, {0.0f, 60.0f});
    Engine::Text* name = Label("Name", cell->GetTransform(), "", 44, kInk, {460.0f, 80.0f}, {0.0f, -165.0f});

    CatalogueModuleItem* item = kinds.AddModuleItem(cell);
    item->CoverTexture = Engine::Handle<LoadTextureUrl>(cover.Loader);
    item->NameText = Engine::Handle<Engine::Text>(name);
    item->CellButton = Engine::Handle<Engine::Button>(cellButton);
    item->RetryButton = Engine::Handle<Engine::Button>(cover.Retry);
    return item;
}

// Builds the card at its reference width, then pins the cover to the left edge and the name and
// both buttons to the right one, so they keep their distance from those edges when the list makes
// the card narrower.
CatalogueCourseItem* BuildCourseTemplate(const Engine::Scene& scene, const CatalogueKinds& kinds, Transform* parent) {
    // Has to equal the width the list gives a card on the reference screen: 960 less 20 of padding
    // on each side. Pin converts positions with it, so a mismatch would shift the pinned parts.
    constexpr float kCardWidth = 920.0f;
    GameObject* card = Hidden(Rect("CourseItem", parent, kCentre, {kCardWidth, 300.0f}, {0.0f, 0.0f}));
    SceneUi::Skin(AddImage(card, Color::white, true), scene, "CourseFrame", kCoverBack);
    Transform* c = card->GetTransform();
    Cover cover = MakeCover("Cover", c, {368.0f, 207.0f}, {-256.0f, 0.0f});
    Pin(cover.Loader->GetGameObject(), 0.0f, kCardWidth);
    Engine::Text* name = Label("Name", c, "", 48, kInk, {500.0f, 90.0f}, {190.0f, 70.0f});
    Pin(name->GetGameObject(), 1.0f, kCardWidth);
    Engine::Button* tutorial =
        SceneUi::SkinnedButton("BtnTutorial", c, scene, "看教程", {220.0f, 100.0f}, {70.0f, -60.0f}, "ButtonTutorial",
                               kOrange, Color::white, Nothing);
    Engine::Button* train = SceneUi::SkinnedButton("BtnTrain", c, scene, "开始训练", {250.0f, 100.0f}, {330.0f, -60.0f},
                                                   "ButtonTrain", kGreen, Color::white, Nothing);
    Pin(tutorial->GetGameObject(), 1.0f, kCardWidth);
    Pin(train->GetGameObject(), 1.0f, kCardWidth);

    CatalogueCourseItem* item = kinds.AddCourseItem(card);
    item->CoverTexture = Engine::Handle<LoadTextureUrl>(cover.Loader);
    item->NameText = Engine::Handle<Engine::Text>(name);
    // The objects are kept rather than the buttons, because InitItem shows and hides them;
    // BindButtons looks up the button on each.
    item->TutorialObj = tutorial->GetGameObject()->GetHandle();
    item->TrainObj = train->GetGameObject()->GetHandle();
    item->RetryButton = Engine::Handle<Engine::Button>(cover.Retry);
    return item;
}

// Adds the panel's component before the close and guide buttons, whose handlers are bound to it.
// The card template goes out through courseTemplate so that Build can give it the tutorial panel,
// which is made later.
CatalogueTrainCourse* BuildModulePanel(const Engine::Scene& scene, const CatalogueKinds& kinds, Transform* view,
                                       CatalogueCourseItem*& courseTemplate) {
    Transform* body = nullptr;
    // 1000 wide on the reference screen; on a taller, narrower phone the body, its list and its cards narrow with
    // the screen and the buttons keep to their edges.
    constexpr float kBodyWidth = 1000.0f;
    GameObject* panel = MakePanel(scene, "TrainCourse", view, {kBodyWidth, 1700.0f}, {0.0f, -60.0f}, body);
    // 1080 - 1000 leaves a margin of 80, so the body stays 40 units clear of each side at any
    // screen width.
    SpanWidth(body->GetGameObject(), kReferenceWidth - kBodyWidth);
    CatalogueTrainCourse* trainCourse = kinds.AddTrainCourse(panel);
    trainCourse->TitleText =
        Engine::Handle<Engine::Text>(Label("Title", body, "", 60, kInk, {560.0f, 100.0f}, {0.0f, 770.0f}));
    Engine::Button* close =
        SceneUi::SkinnedButton("BtnClose", body, scene, "返回", {180.0f, 90.0f}, {-380.0f, 770.0f}, "ButtonSoft",
                               kCoverBack, kInk, UiKit::Call(trainCourse, &CatalogueTrainCourse::ClosePanel));
    Engine::Button* guide =
        SceneUi::SkinnedButton("BtnGuide", body, scene, "训练指导", {230.0f, 90.0f}, {365.0f, 770.0f}, "ButtonGuide",
                               kHeader, Color::white, UiKit::Call(trainCourse, &CatalogueTrainCourse::ButTrainingGuid));
    // At a body width of 1000, x -380 becomes 120 from the left edge and 365 becomes -135 from the
    // right one.
    Pin(close->GetGameObject(), 0.0f, kBodyWidth);
    Pin(guide->GetGameObject(), 1.0f, kBodyWidth);

    GameObject* content = MakeScroll("CourseScroll", "CourseContent", body, {960.0f, 1520.0f}, {0.0f, -70.0f}, kCentre);
    // MakeScroll returns the content, so its parent is the scroll view that has to be spanned.
    // 1000 - 960 keeps 20 units free on each side of the body.
    SpanWidth(content->GetTransform()->Parent()->GetGameObject(), kBodyWidth - 960.0f);
    auto* list = content->AddComponent<Engine::VerticalLayoutGroup>();
    list->SetSpacing(30.0f);
    list->SetPadding({20, 20, 20, 20});
    list->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The list sets the cards' width (920 on the reference screen), so a card is never wider than the list.
    list->SetChildControlWidth(true);
    // Each card keeps the height it was built with. Three cards need 3 * 300 + 2 * 30 + 40 = 1000
    // units, so they fit the 1520-high view without scrolling.
    list->SetChildControlHeight(false);
    list->SetChildForceExpandWidth(true);
    list->SetChildForceExpandHeight(false);

    // Goes under the body, so the template is not one of the list's own children.
    courseTemplate = BuildCourseTemplate(scene, kinds, body);
    trainCourse->CourseItem = courseTemplate->GetGameObject()->GetHandle();
    trainCourse->CourseContent = content->GetHandle();
    return trainCourse;
}

AmblyopiaCourseTutorial* BuildTutorialPanel(const Engine::Scene& scene, Transform* view) {
    Transform* body = nullptr;
    GameObject* panel = MakePanel(scene, "Tutorial", view, {1000.0f, 1540.0f}, {0.0f, 0.0f}, body);
    auto* tutorial = panel->AddComponent<AmblyopiaCourseTutorial>();
    tutorial->TitleText =
        Engine::Handle<Engine::Text>(Label("Title", body, "", 56, kInk, {860.0f, 100.0f}, {0.0f, 680.0f}));

    // Measured from the body's centre, the video covers 573 down to 67 and the picture below it
    // -37 down to -543, which keeps both clear of the title and the close button.
    LoadVideoUrl* loader = SceneUi::VideoScreen("Video", body, {900.0f, 506.0f}, {0.0f, 320.0f}, kHeader);
    tutorial->VideoUrl = Engine::Handle<LoadVideoUrl>(loader);

    Cover picture = MakeCover("Picture", body, {900.0f, 506.0f}, {0.0f, -290.0f});
    // This panel is not a copied item with a BindButtons of its own, so the retry button is
    // connected directly here.
    picture.Retry->OnClick.Add(UiKit::Call(picture.Loader, &LoadTextureUrl::ResetLoadImage));
    tutorial->TextureUrl = Engine::Handle<LoadTextureUrl>(picture.Loader);
    SceneUi::SkinnedButton("BtnClose", body, scene, "关闭", {300.0f, 100.0f}, {0.0f, -690.0f}, "ButtonGuide", kHeader,
                           Color::white, UiKit::Call(tutorial, &AmblyopiaCourseTutorial::ClosePanel));
    return tutorial;
}

// The guide, the audio source and the audio loader all sit on the panel object. The guide holds
// only the loader and reaches the source through it, which is how OpenPanel silences the old
// narration.
AmblyopiaTrainingGuid* BuildGuidePanel(const Engine::Scene& scene, Transform* view) {
    Transform* body = nullptr;
    GameObject* panel = MakePanel(scene, "TrainingGuid", view, {1000.0f, 1540.0f}, {0.0f, 0.0f}, body);
    auto* guide = panel->AddComponent<AmblyopiaTrainingGuid>();
    auto* source = panel->AddComponent<Engine::AudioSource>();
    // Keeps the source from starting by itself when the panel wakes.
    source->SetPlayOnAwake(false);
    auto* audio = panel->AddComponent<LoadAudioUrl>();
    audio->AudioSource = Engine::Handle<Engine::AudioSource>(source);
    guide->AudioUrl = Engine::Handle<LoadAudioUrl>(audio);

    Label("Caption", body, "训练指导", 40, kMuted, {600.0f, 60.0f}, {0.0f, 700.0f});
    guide->TitleText =
        Engine::Handle<Engine::Text>(Label("Title", body, "", 56, kInk, {860.0f, 100.0f}, {0.0f, 620.0f}));
    Cover picture = MakeCover("Picture", body, {900.0f, 1060.0f}, {0.0f, -10.0f});
    picture.Retry->OnClick.Add(UiKit::Call(picture.Loader, &LoadTextureUrl::ResetLoadImage));
    guide->TextureUrl = Engine::Handle<LoadTextureUrl>(picture.Loader);
    SceneUi::SkinnedButton("BtnClose", body, scene, "我知道了", {300.0f, 100.0f}, {0.0f, -670.0f}, "ButtonGuide",
                           kHeader, Color::white, UiKit::Call(guide, &AmblyopiaTrainingGuid::ClosePanel));
    return guide;
}

}  // namespace

void CatalogueLayout::Build(Engine::Scene& scene, const CatalogueInfo& catalogue, const CatalogueKinds& kinds) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("Catalogue");
    GameObject* root = canvas->GetGameObject();
    // Named after ViewName, the same string the controller returns from ScreenName; the two have
    // to agree for the controller to find its view.
    GameObject* viewObject = Stretched(catalogue.ViewName, root->GetTransform());
    Transform* view = viewObject->GetTransform();
    CatalogueView* catalogueView = kinds.AddView(viewObject);

    // Added first so that it draws behind everything else in the view.
    SceneUi::Skin(AddImage(Stretched("Background", view), Color::white, false), scene, "Background", kSky);
    BuildHeader(scene, catalogue, view);

    // Hung from the top edge, the 1500-high list covers 380 to 1880 below it and so starts 40
    // under the hint.
    GameObject* grid = MakeScroll("ModuleScroll", "ModuleContent", view, {1040.0f, 1500.0f}, {0.0f, -1130.0f}, kTop);
    auto* layout = grid->AddComponent<Engine::GridLayoutGroup>();
    // Two columns fill the 1040-wide view exactly: 20 + 480 + 40 + 480 + 20. A change to the cell
    // width, spacing or padding has to keep that sum.
    layout->SetCellSize({480.0f, 440.0f});
    layout->SetSpacing({40.0f, 40.0f});
    layout->SetPadding({20, 20, 20, 20});
    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    catalogueView->ModuleContent = grid->GetHandle();

    CatalogueModuleItem* moduleTemplate = BuildModuleTemplate(scene, kinds, view);
    catalogueView->ModuleItem = moduleTemplate->GetGameObject()->GetHandle();

    // Panels last: each draws over what came before, the two media panels over the module panel.
    CatalogueCourseItem* courseTemplate = nullptr;
    CatalogueTrainCourse* trainCourse = BuildModulePanel(scene, kinds, view, courseTemplate);
    AmblyopiaCourseTutorial* tutorial = BuildTutorialPanel(scene, view);
    AmblyopiaTrainingGuid* guide = BuildGuidePanel(scene, view);

    // These links join parts built at different times. They are set on the templates before the
    // controller is added, so copies made after that carry them along.
    moduleTemplate->TrainCourse = Engine::Handle<CatalogueTrainCourse>(trainCourse);
    moduleTemplate->BindButtons();
    courseTemplate->Tutorial = Engine::Handle<AmblyopiaCourseTutorial>(tutorial);
    courseTemplate->BindButtons();
    trainCourse->TrainingGuid = Engine::Handle<AmblyopiaTrainingGuid>(guide);

    // Last, so the controller finds everything in place when it wakes.
    kinds.AddCtr(root);
}
