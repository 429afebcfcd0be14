// Pixel checks: scenes drawn by the GL renderer into a hidden window and read back from the back buffer.
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/Window/GlTest.h"

namespace Lumora::Testing {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

class RenderTest : public GlTest {
protected:
    // A 1x1 world-unit sprite of a white picture at `position`.
    static Engine::SpriteRenderer* MakeSprite(const std::string& name, Vector3 position, Color tint,
                                              float worldSize = 1.0f) {
        static auto white = Engine::Texture2D::Solid(100, 100, Color::white, "white");
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalScale({worldSize, worldSize, 1.0f});
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(Engine::Sprite::FromTexture(white));
        sr->SetColor(tint);
        return sr;
    }
};

TEST_F(RenderTest, SpriteTintedRedReadsPureRedAtItsCentreOverTheBackground) {
    MakeCamera("Main Camera", Color::black);
    MakeSprite("Ball", {0, 0, 0}, Color{1, 0, 0, 1});
    auto frame = Frame();
    EXPECT_TRUE(Is(At(*frame, kWidth / 2, kHeight / 2), 255, 0, 0));
    // The camera shows 10 units of height over 240 px: the 1-unit sprite is 24 px across, the corners stay clear.
    EXPECT_TRUE(Is(At(*frame, 5, 5), 0, 0, 0));
    EXPECT_EQ(Count(*frame, 0, 0, kWidth, kHeight, 255, 0, 0), 24 * 24);
}

TEST_F(RenderTest, FlippedSlicedAndMovedSpritesLandWhereTheirBoundsSay) {
    MakeCamera("Main Camera", Color::black);
    // Pivot at the left edge: flipping X mirrors the picture to the left of the object.
    auto tex = Engine::Texture2D::Solid(100, 100, Color::white, "white");
    Engine::GameObject* go = Engine::GameObject::Create("Flag");
    go->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite(Engine::Sprite::Create(tex, {0, 0, 100, 100}, {0.0f, 0.5f}));
    sr->SetColor(Color{0, 1, 0, 1});
    sr->FlipX = true;
    auto frame = Frame();
    // x = 1 is 24 px right of the centre; the flipped 24 px square ends there.
    EXPECT_TRUE(Is(At(*frame, 160 + 12, 120), 0, 255, 0));
    EXPECT_TRUE(Is(At(*frame, 160 + 30, 120), 0, 0, 0));

    sr->DrawMode = Engine::SpriteDrawMode::Sliced;
    sr->SetSize({3.0f, 1.0f});
    frame = Frame();
    EXPECT_EQ(Count(*frame, 0, 0, kWidth, kHeight, 0, 255, 0), 72 * 24);
}

TEST_F(RenderTest, OverlayImageCoversExactlyItsRect) {
    MakeCamera("Main Camera", Color::black);
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas->GetTransform(), {100, 60}, Color{0, 1, 0, 1}, {20, 10});
    auto frame = Frame();
    // Centre (180, 130), 100 x 60: x in [130, 230), y in [100, 160).
    EXPECT_EQ(Count(*frame, 130, 100, 230, 160, 0, 255, 0), 100 * 60);
    EXPECT_EQ(Count(*frame, 0, 0, kWidth, kHeight, 0, 255, 0), 100 * 60);
}

TEST_F(RenderTest, ChineseTextDrawsGlyphPixelsInsideItsRect) {
    ASSERT_TRUE(Engine::Font::Default().IsLoaded()) << "the CJK font is part of the install";
    MakeCamera("Main Camera", Color::black);
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* rt = MakeRect("Label", canvas->GetTransform(), {200, 80});
    auto* text = rt->GetGameObject()->AddComponent<Engine::Text>();
    text->SetText("你好");
    text->SetFontSize(40);
    text->SetColor(Color::white);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    auto frame = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool lit = At(*frame, x, y).r > 128;
            const bool in = x >= 60 && x < 260 && y >= 80 && y < 160;
            (in ? inside : outside) += lit ? 1 : 0;
        }
    }
    // Two 40 px ideographs have hundreds of inked pixels; none may fall outside the rect.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(Gl().LastFrame().Glyphs, 2);
    EXPECT_GE(Gl().Atlas().GlyphCount(), 2u);
}

TEST_F(RenderTest, LeftEyeOnlyLeavesTheRightHalfItsBackground) {
    Engine::Camera* left = MakeCamera("LeftEye", Color{0, 0, 1, 1});
    left->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
    Engine::Camera* right = MakeCamera("RightEye", Color{0, 1, 0, 1});
    right->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    right->SetCullingMask(0);
    // Large enough to cover both halves if either camera drew it.
    MakeSprite("Target", {0, 0, 0}, Color{1, 0, 0, 1}, 40.0f);
    auto frame = Frame();
    EXPECT_EQ(Count(*frame, 0, 0, kWidth / 2, kHeight, 255, 0, 0), kWidth / 2 * kHeight);
    EXPECT_EQ(Count(*frame, kWidth / 2, 0, kWidth, kHeight, 0, 255, 0), kWidth / 2 * kHeight);
}

TEST_F(RenderTest, SortingPutsTheHigherOrderInFront) {
    MakeCamera("Main Camera", Color::black);
    // Sprites: the one created first but with the higher sorting order wins.
    Engine::SpriteRenderer* front = MakeSprite("Front", {-3, 0, 0}, Color{1, 0, 0, 1}, 2.0f);
    front->SetSortingOrder(5);
    MakeSprite("Back", {-3, 0, 0}, Color{0, 0, 1, 1}, 2.0f);
    // Canvases: sorting order beats creation order; within one canvas later siblings draw on top.
    Engine::Canvas* high = MakeCanvas("High", 5);
    MakeImage("Red", high->GetTransform(), {40, 40}, Color{1, 0, 0, 1}, {60, 0});
    Engine::Canvas* low = MakeCanvas("Low", 0);
    MakeImage("Green", low->GetTransform(), {40, 40}, Color{0, 1, 0, 1}, {60, 0});
    MakeImage("Under", high->GetTransform(), {40, 40}, Color{0, 0, 1, 1}, {110, 0});
    MakeImage("Over", high->GetTransform(), {40, 40}, Color{1, 1, 0, 1}, {110, 0});
    auto frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160 - 72, 120), 255, 0, 0));
    EXPECT_TRUE(Is(At(*frame, 220, 120), 255, 0, 0));
    EXPECT_TRUE(Is(At(*frame, 270, 120), 255, 255, 0));

    front->SetSortingOrder(-1);
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160 - 72, 120), 0, 0, 255));
}

struct RadialCase {
    const char* name;
    Engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float coverage;
    Vector2 filledPoint;  // normalised in the rect: must be drawn
    Vector2 emptyPoint;   // must not
    friend void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }
};

class RadialFillTest : public RenderTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, CoversItsShareOfTheRectFromItsOrigin) {
    const RadialCase& c = GetParam();
    MakeCamera("Main Camera", Color::black);
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Image* image = MakeImage("Dial", canvas->GetTransform(), {160, 160}, Color{0, 1, 0, 1});
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    auto frame = Frame();
    // The rect: x in [80, 240), y in [40, 200).
    const int filled = Count(*frame, 80, 40, 240, 200, 0, 255, 0);
    EXPECT_NEAR(filled / (160.0 * 160.0), c.coverage, 0.02);
    auto px = [&](Vector2 n) { return At(*frame, 80 + static_cast<int>(n.x * 160), 40 + static_cast<int>(n.y * 160)); };
    EXPECT_TRUE(Is(px(c.filledPoint), 0, 255, 0));
    EXPECT_FALSE(Is(px(c.emptyPoint), 0, 255, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, RadialFillTest,
    ::testing::Values(
        // From the bottom, clockwise: the quarter swept first is the lower left.
        RadialCase{
            "Radial360Quarter", Engine::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        RadialCase{"Radial360QuarterCounter",
                   Engine::FillMethod::Radial360,
                   0,
                   false,
                   0.25f,
                   0.25f,
                   {0.75f, 0.25f},
                   {0.25f, 0.25f}},
        RadialCase{"Radial360ThreeQuartersFromTop",
                   Engine::FillMethod::Radial360,
                   2,
                   true,
                   0.75f,
                   0.75f,
                   {0.25f, 0.25f},
                   {0.25f, 0.75f}},
        RadialCase{"Radial90Half", Engine::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.75f, 0.9f}, {0.9f, 0.25f}},
        RadialCase{"Radial180Half", Engine::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        RadialCase{
            "HorizontalFromRight", Engine::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<RadialCase>& tested) { return std::string(tested.param.name); });

TEST_F(RenderTest, RectMaskClipsItsChildrenToItsRect) {
    MakeCamera("Main Camera", Color::black);
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* viewport = MakeRect("Viewport", canvas->GetTransform(), {100, 50});
    viewport->GetGameObject()->AddComponent<Engine::RectMask2D>();
    MakeImage("Content", viewport, {300, 200}, Color{0, 1, 0, 1});
    auto frame = Frame();
    EXPECT_EQ(Count(*frame, 0, 0, kWidth, kHeight, 0, 255, 0), 100 * 50);
    EXPECT_EQ(Count(*frame, 110, 95, 210, 145, 0, 255, 0), 100 * 50);
}

TEST_F(RenderTest, CanvasGroupAlphaBlendsTheWidgetsOverTheScene) {
    MakeCamera("Main Camera", Color::black);
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    MakeImage("Panel", canvas->GetTransform(), {100, 100}, Color::white);
    auto frame = Frame();
    const auto c = At(*frame, 160, 120);
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_EQ(c.r, c.g);
}

TEST_F(RenderTest, MeshesDrawWithTheirMaterialFacingTheCamera) {
    MakeCamera("Main Camera", Color::black);
    auto make = [](const std::string& name, const char* shader, float x) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        go->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Quad());
        auto* mr = go->AddComponent<Engine::MeshRenderer>();
        auto mat = Engine::Material::Create(shader);
        mat->SetColor(Color{1, 0, 0, 1});
        mr->SetSharedMaterial(mat);
        return mr;
    };
    Engine::MeshRenderer* unlit = make("Unlit", "Unlit/Color", -3.0f);
    make("Lit", "Standard", 3.0f);
    auto frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160 - 72, 120), 255, 0, 0));
    const auto lit = At(*frame, 160 + 72, 120);
    EXPECT_GT(lit.r, 40);
    EXPECT_EQ(lit.g, 0);
    EXPECT_EQ(lit.b, 0);

    // A per-object material copy changes this object only.
    unlit->GetMaterial()->SetColor(Color{0, 0, 1, 1});
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160 - 72, 120), 0, 0, 255));

    // Turned round, the quad shows its back and is culled.
    unlit->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160 - 72, 120), 0, 0, 0));
}

// An unlit quad mesh two units across at `position`, opaque so it writes depth.
Engine::MeshRenderer* MakeWall(const std::string& name, Vector3 position, Color color) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Quad());
    auto* mr = go->AddComponent<Engine::MeshRenderer>();
    auto mat = Engine::Material::Create("Unlit/Color");
    mat->SetColor(color);
    mr->SetSharedMaterial(mat);
    return mr;
}

TEST_F(RenderTest, DepthLeftByAnEarlierFrameOrCameraHidesNothingBehindItOnceCleared) {
    // A near wall, drawn and then gone: the far wall behind it shows in the next frame.
    MakeCamera("Main Camera", Color::black);
    Engine::MeshRenderer* nearWall = MakeWall("Near", {0, 0, 0}, Color{1, 0, 0, 1});
    Engine::MeshRenderer* farWall = MakeWall("Far", {0, 0, 5}, Color{0, 0, 1, 1});
    farWall->SetEnabled(false);
    auto frame = Frame();
    ASSERT_TRUE(Is(At(*frame, 160, 120), 255, 0, 0));
    nearWall->SetEnabled(false);
    farWall->SetEnabled(true);
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160, 120), 0, 0, 255));

    // A second camera that clears only depth draws its far wall over the first camera's near one.
    nearWall->SetEnabled(true);
    farWall->GetGameObject()->SetLayer(3);
    Engine::Camera::AllCameras().front()->SetCullingMask(~(1 << 3));
    Engine::Camera* over = MakeCamera("Over", Color::black);
    over->ClearFlags = Engine::CameraClearFlags::Depth;
    over->SetDepth(1.0f);
    over->SetCullingMask(1 << 3);
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160, 120), 0, 0, 255));
    // Without the clear the near wall's depth hides it.
    over->ClearFlags = Engine::CameraClearFlags::Nothing;
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 160, 120), 255, 0, 0));
}

// A change to a sprite, its parent, the camera or the screen after frames of standing still shows in the next frame
// (the renderer keeps built vertices, world boxes and the sorted draw list while nothing changes).
struct StillSpriteCase {
    const char* name;
    void (*change)(Engine::SpriteRenderer& front, Engine::SpriteRenderer& back);
    int x;  // the pixel to read
    uint8_t r, g, b;
};

class StillSpriteTest : public RenderTest, public ::testing::WithParamInterface<StillSpriteCase> {};

TEST_P(StillSpriteTest, ChangesAfterStandingStillShowInTheNextFrame) {
    MakeCamera("Main Camera", Color::black);
    // Red in front of blue at the centre, 2 units (48 px) across; the red one under a holder at the origin.
    Engine::SpriteRenderer* front = MakeSprite("Front", {0, 0, 0}, Color{1, 0, 0, 1}, 2.0f);
    front->SetSortingOrder(1);
    front->GetTransform()->SetParent(Engine::GameObject::Create("Holder")->GetTransform());
    Engine::SpriteRenderer* back = MakeSprite("Back", {0, 0, 0}, Color{0, 0, 1, 1}, 2.0f);
    for (int i = 0; i < 3; ++i) {
        auto still = Frame();
        ASSERT_TRUE(Is(At(*still, 160, 120), 255, 0, 0));
    }
    GetParam().change(*front, *back);
    auto frame = Frame();
    const auto c = At(*frame, GetParam().x, 120);
    EXPECT_TRUE(Is(c, GetParam().r, GetParam().g, GetParam().b))
        << GetParam().name << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillSpriteTest,
    ::testing::Values(
        // 3 units to the right: 72 px; the back sprite shows where the front one was.
        StillSpriteCase{"Moved",
                        [](auto& f, auto&) {
                            f.GetTransform()->SetPosition({3, 0, 0});
                        },
                        160 + 72, 255, 0, 0},
        StillSpriteCase{"MovedAway",
                        [](auto& f, auto&) {
                            f.GetTransform()->SetPosition({3, 0, 0});
                        },
                        160, 0, 0, 255},
        StillSpriteCase{"Recoloured",
                        [](auto& f, auto&) {
                            f.SetColor(Color{0, 1, 0, 1});
                        },
                        160, 0, 255, 0},
        // The material's colour multiplies the sprite's: red times cyan.
        StillSpriteCase{"MaterialDarkened",
                        [](auto& f, auto&) {
                            f.GetMaterial()->SetColor(Color{0, 1, 1, 1});
                        },
                        160, 0, 0, 0},
        StillSpriteCase{"Hidden", [](auto& f, auto&) { f.SetEnabled(false); }, 160, 0, 0, 255},
        StillSpriteCase{"Reordered", [](auto&, auto& b) { b.SetSortingOrder(2); }, 160, 0, 0, 255},
        StillSpriteCase{"PictureChanged",
                        [](auto& f, auto&) {
                            f.SetSprite(Engine::Sprite::FromTexture(
                                Engine::Texture2D::Solid(100, 100, Color{0, 1, 0, 1}, "green")));
                            f.SetColor(Color::white);
                        },
                        160, 0, 255, 0},
        StillSpriteCase{"ParentMoved",
                        [](auto& f, auto&) {
                            f.GetTransform()->Parent()->SetPosition({3, 0, 0});
                        },
                        160 + 72, 255, 0, 0},
        // Half the size: 24 px across, so 18 px right of the centre is the blue one's.
        StillSpriteCase{"ParentShrunk",
                        [](auto& f, auto&) {
                            f.GetTransform()->Parent()->SetLocalScale({0.5f, 0.5f, 1});
                        },
                        160 + 18, 0, 0, 255},
        // Size and draw mode are plain fields: no setter sees them change.
        StillSpriteCase{"SlicedSmaller",
                        [](auto& f, auto&) {
                            f.DrawMode = Engine::SpriteDrawMode::Sliced;
                            f.SetSize({0.5f, 0.5f});
                        },
                        160 + 18, 0, 0, 255},
        StillSpriteCase{"LayerRaised", [](auto&, auto& b) { b.SetSortingLayerID(Engine::SortingLayer::Add("Raised")); },
                        160, 0, 0, 255},
        StillSpriteCase{"Destroyed",
                        [](auto& f, auto&) { Engine::Runtime::Current()->DestroyImmediate(f.GetGameObject()); }, 160, 0,
                        0, 255},
        // Gone and replaced within one frame: the newcomer finds nothing of the old one's.
        StillSpriteCase{"ReplacedByANewOne",
                        [](auto& f, auto&) {
                            auto sprite = f.Sprite();
                            Engine::Runtime::Current()->DestroyImmediate(f.GetGameObject());
                            auto* go = Engine::GameObject::Create("Newcomer");
                            go->GetTransform()->SetLocalScale({2, 2, 1});
                            auto* added = go->AddComponent<Engine::SpriteRenderer>();
                            added->SetSprite(sprite);
                            added->SetColor(Color{0, 1, 0, 1});
                            added->SetSortingOrder(5);
                        },
                        160, 0, 255, 0},
        // 3 units to the right: what was at the centre is 72 px left of it.
        StillSpriteCase{"CameraMoved",
                        [](auto&, auto&) {
                            Engine::Camera::AllCameras().front()->GetTransform()->SetPosition({3, 0, -10});
                        },
                        160 - 72, 255, 0, 0},
        // Half the width: the centre of the picture is at x 80.
        StillSpriteCase{"ScreenResized", [](auto&, auto&) { Engine::Screen::SetSize(160, 240); }, 80, 255, 0, 0}),
    [](const ::testing::TestParamInfo<StillSpriteCase>& tested) { return std::string(tested.param.name); });

// Another user of the context draws and changes GL state between two frames of a still scene and says so: the
// renderer's next frame is the very same picture (it skips calls for state it set before, which must not survive
// that).
struct ForeignGlCase {
    const char* name;
    void (*change)(const Engine::GlApi& gl);
};

class ForeignGlStateTest : public RenderTest, public ::testing::WithParamInterface<ForeignGlCase> {};

TEST_P(ForeignGlStateTest, NextFrameAfterForgettingIsTheSamePicture) {
    MakeCamera("Main Camera", Color{0.5f, 0.5f, 0.5f, 1});
    // Half-transparent red over blue, so blending shows.
    MakeSprite("Back", {0, 0, 0}, Color{0, 0, 1, 1}, 2.0f);
    MakeSprite("Front", {0.5f, 0, 0}, Color{1, 0, 0, 0.5f}, 2.0f)->SetSortingOrder(1);
    Frame();
    auto before = Frame();
    const Engine::GlApi& gl = Win().Gl();
    // A black picture of the other user's, bound on unit 0.
    GLuint texture = 0;
    const uint8_t black[4] = {0, 0, 0, 255};
    gl.GenTextures(1, &texture);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // It draws too: what the renderer's next frame leaves alone stays yellow.
    gl.ClearColor(1, 1, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    GetParam().change(gl);
    Gl().ForgetGlState();
    auto after = Frame();
    gl.DeleteTextures(1, &texture);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto a = At(*before, x, y), b = At(*after, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ForeignGlStateTest,
    ::testing::Values(
        ForeignGlCase{"TextureBound", [](const Engine::GlApi&) {}},
        ForeignGlCase{"NoProgram", [](const Engine::GlApi& gl) { gl.UseProgram(0); }},
        ForeignGlCase{"BlendOff", [](const Engine::GlApi& gl) { gl.Disable(GL_BLEND); }},
        ForeignGlCase{"BlendAdditive",
                      [](const Engine::GlApi& gl) { gl.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE); }},
        ForeignGlCase{"SmallViewport", [](const Engine::GlApi& gl) { gl.Viewport(0, 0, 10, 10); }},
        ForeignGlCase{"ScissorOn",
                      [](const Engine::GlApi& gl) {
                          gl.Enable(GL_SCISSOR_TEST);
                          gl.Scissor(0, 0, 10, 10);
                      }},
        ForeignGlCase{"ColourMaskOff",
                      [](const Engine::GlApi& gl) { gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE); }},
        ForeignGlCase{"DepthTestNever",
                      [](const Engine::GlApi& gl) {
                          gl.Enable(GL_DEPTH_TEST);
                          gl.DepthFunc(GL_NEVER);
                      }}),
    [](const ::testing::TestParamInfo<ForeignGlCase>& tested) { return std::string(tested.param.name); });

TEST_F(RenderTest, BatchedGeometryUploadsOnlyWhenAFrameDiffersFromTheLast) {
    MakeCamera("Main Camera", Color::black);
    Engine::SpriteRenderer* ball = MakeSprite("Ball", {0, 0, 0}, Color{1, 0, 0, 1});
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas->GetTransform(), {40, 40}, Color{0, 1, 0, 1}, {100, 0});
    Frame();
    const uint64_t uploads = Gl().Batch().Uploads();
    Frame();
    Frame();
    EXPECT_EQ(Gl().Batch().Uploads(), uploads);
    // The sprite's run changes, the canvas's stays.
    ball->GetTransform()->SetPosition({1, 0, 0});
    Frame();
    EXPECT_EQ(Gl().Batch().Uploads(), uploads + 1);
    Gl().ForgetUploadedGeometry();
    Frame();
    EXPECT_EQ(Gl().Batch().Uploads(), uploads + 3);
}

TEST_F(RenderTest, TexturesUploadOncePerRevisionAndGoWithTheirOwners) {
    MakeCamera("Main Camera", Color::black);
    auto tex = Engine::Texture2D::Solid(4, 4, Color::white, "pic");
    Engine::GameObject* go = Engine::GameObject::Create("Pic");
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    sr->SetSprite(Engine::Sprite::FromTexture(tex, 4.0f));
    Frame();
    const uint64_t uploads = Gl().Textures().UploadCount();
    const size_t count = Gl().Textures().Count();
    Frame();
    EXPECT_EQ(Gl().Textures().UploadCount(), uploads);

    tex->SetPixel(0, 0, Color{1, 0, 0, 1});
    tex->Apply();
    Frame();
    EXPECT_EQ(Gl().Textures().UploadCount(), uploads + 1);

    sr->SetSprite(nullptr);
    tex.reset();
    Frame();
    EXPECT_EQ(Gl().Textures().Count(), count - 1);
}

}  // namespace
}  // namespace Lumora::Testing
