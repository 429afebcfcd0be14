// Every kind of drawable the games use shows up where it should in one perspective scene.
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/UI/Image.h"
#include "Tests/Engine/Window/GlTest.h"

#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Color;
using Engine::Vector3;

class SceneKindsTest : public GlTest {
protected:
    Engine::Camera* PerspectiveCamera() {
        Engine::Camera* cam = MakeCamera("Main Camera", Color::black);
        cam->SetOrthographic(false);
        cam->SetFieldOfView(60.0f);
        return cam;
    }
};

TEST_F(SceneKindsTest, ParticlesTrailsTextMeshesAndCameraCanvasesDraw) {
    Engine::Camera* cam = PerspectiveCamera();

    Engine::GameObject* sparks = Engine::GameObject::Create("Sparks");
    sparks->GetTransform()->SetPosition({-3.0f, 1.5f, 0.0f});
    auto* ps = sparks->AddComponent<Engine::ParticleSystem>();
    ps->PlayOnAwake = false;
    ps->StartSpeed = 0.0f;
    ps->StartSize = 1.0f;
    ps->StartColor = Color{1, 0, 0, 1};
    ps->Emit(5);

    Engine::GameObject* comet = Engine::GameObject::Create("Comet");
    auto* trail = comet->AddComponent<Engine::TrailRenderer>();
    trail->Emitting = false;
    trail->StartColor = trail->EndColor = Color{0, 1, 0, 1};
    trail->StartWidth = trail->EndWidth = 0.5f;
    // Points are one per game instant: the second comes a frame later.
    trail->AddPosition({1.0f, 1.5f, 0.0f});
    Step();
    trail->AddPosition({4.0f, 1.5f, 0.0f});

    Engine::GameObject* label = Engine::GameObject::Create("Score");
    label->GetTransform()->SetPosition({-3.0f, -1.0f, 0.0f});
    auto* tm = label->AddComponent<Engine::TextMesh>();
    tm->Text = "88";
    tm->FontSize = 40;
    tm->CharacterSize = 0.05f;
    tm->Anchor = Engine::TextAnchor::MiddleCenter;
    tm->Color = Color{0, 0, 1, 1};

    // A camera canvas far behind the scene: a backdrop that the scene draws over.
    Engine::Canvas* canvas = MakeCanvas("Backdrop");
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->WorldCamera = Engine::Handle<Engine::Camera>(cam);
    canvas->PlaneDistance = 50.0f;
    MakeImage("Sky", canvas->GetTransform(), {80, 60}, Color{1, 1, 0, 1}, {80, -60});

    auto frame = Frame();
    // Left top: particles (red); right top: the trail (green); left bottom: text (blue); right bottom: backdrop.
    EXPECT_GT(Count(*frame, 0, 120, 160, 240, 255, 0, 0) + Count(*frame, 0, 120, 160, 240, 254, 0, 0), 0);
    int trailPixels = 0;
    for (int y = 120; y < 240; ++y) {
        for (int x = 160; x < 320; ++x) trailPixels += At(*frame, x, y).g > 200 ? 1 : 0;
    }
    EXPECT_GT(trailPixels, 200);
    int textPixels = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) textPixels += At(*frame, x, y).b > 128 ? 1 : 0;
    }
    EXPECT_GT(textPixels, 30);
    // The backdrop: 80 x 60 at (80, -60) from the centre, x in [200, 280), y in [30, 90).
    EXPECT_EQ(Count(*frame, 200, 30, 280, 90, 255, 255, 0), 80 * 60);

    // A quad at distance 10 covers the backdrop at 50: the canvas sorts by its distance like the scene.
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({4.0f, -2.5f, 0.0f});
    wall->GetTransform()->SetLocalScale({4.0f, 3.0f, 1.0f});
    wall->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Quad());
    auto* mr = wall->AddComponent<Engine::MeshRenderer>();
    auto mat = Engine::Material::Create("Unlit/Color");
    mat->SetColor(Color{1, 0, 1, 1});
    mr->SetSharedMaterial(mat);
    frame = Frame();
    EXPECT_TRUE(Is(At(*frame, 240, 60), 255, 0, 255));
    EXPECT_TRUE(Is(At(*frame, 275, 35), 255, 255, 0));
}

TEST_F(SceneKindsTest, CurvedWorldBendsFarVerticesAndTheSkyboxTintScales) {
    PerspectiveCamera();
    Engine::GameObject* road = Engine::GameObject::Create("Road");
    road->GetTransform()->SetPosition({0.0f, 0.0f, 20.0f});
    road->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    road->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Quad(2.0f, 2.0f));
    auto* mr = road->AddComponent<Engine::MeshRenderer>();
    auto mat = Engine::Material::Create("Custom/CurvedWorld");
    mat->SetColor(Color{1, 1, 1, 1});
    mr->SetSharedMaterial(mat);
    auto flat = Frame();
    const int before = Count(*flat, 0, 0, kWidth, kHeight / 2, 0, 0, 0);

    // At distance 30 a curve of -0.01 moves vertices 9 units down: the quad leaves the upper half.
    mat->SetFloat("_CurveY", -0.01f);
    auto bent = Frame();
    EXPECT_GT(Count(*bent, 0, kHeight / 2, kWidth, kHeight, 0, 0, 0),
              Count(*flat, 0, kHeight / 2, kWidth, kHeight, 0, 0, 0));
    EXPECT_LE(Count(*bent, 0, 0, kWidth, kHeight / 2, 0, 0, 0), before);

    // Skybox/Tint: grey 0.5 is neutral, so a tint of (0.25, 0.5, 0.5) halves red.
    mat->SetShaderName("Skybox/Tint");
    mat->SetColor("_Tint", Color{0.25f, 0.5f, 0.5f, 1.0f});
    mat->SetFloat("_CurveY", 0.0f);
    auto sky = Frame();
    const auto c = At(*sky, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 255);
}

// A floor strip 2 wide from 10 to 50 units in front of the camera, 2 below it, in rungs 1 unit long (the bend moves
// vertices, so the rungs let it follow the curve); its back edge is the near one.
Engine::Material* FloorStrip() {
    auto mesh = std::make_shared<Engine::Mesh>();
    constexpr int kRungs = 40;
    for (int i = 0; i <= kRungs; ++i) {
        const float z = static_cast<float>(i);
        mesh->vertices.push_back({-1.0f, -2.0f, z});
        mesh->vertices.push_back({1.0f, -2.0f, z});
    }
    mesh->normals.assign(mesh->vertices.size(), Vector3{0.0f, 1.0f, 0.0f});
    for (int i = 0; i < kRungs; ++i) {
        const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Both windings: the strip shows from above whichever way the bend turns it.
        mesh->triangles.insert(mesh->triangles.end(), {a, c, b, c, d, b, a, b, c, c, b, d});
    }
    mesh->RecalculateBounds();
    Engine::GameObject* floor = Engine::GameObject::Create("Plane");
    floor->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* mr = floor->AddComponent<Engine::MeshRenderer>();
    auto mat = Engine::Material::Create("Custom/CurvedWorld");
    mat->SetColor(Color{1, 0, 0, 1});
    mr->SetSharedMaterial(mat);
    return mat.get();
}

// Mean x of the strip's pixels in one row of a frame `width` wide, or -1 when the row has none.
float RowCentre(const Engine::Texture2D& frame, int row, int width = 320) {
    int n = 0, sum = 0;
    for (int x = 0; x < width; ++x) {
        if (frame.GetPixel32(x, row).r > 40) {
            ++n;
            sum += x;
        }
    }
    return n ? static_cast<float>(sum) / static_cast<float>(n) : -1.0f;
}

TEST_F(SceneKindsTest, CurvedWorldOffsetsBendAPieceFromItsOldOffsetAtTheBackToItsNewOneAtTheFront) {
    PerspectiveCamera();
    Engine::Material* mat = FloorStrip();
    // Rows (counted from the bottom) of the strip near its back (about 11 units away) and its front (about 42 away).
    constexpr int kNearRow = 82, kFarRow = 110;
    auto flat = Frame();
    const float nearFlat = RowCentre(*flat, kNearRow), farFlat = RowCentre(*flat, kFarRow);
    ASSERT_NEAR(nearFlat, kWidth / 2.0f, 1.5f);
    ASSERT_NEAR(farFlat, kWidth / 2.0f, 1.5f);

    struct Case {
        const char* what;
        Engine::Vector4 old, now;
        float nearMin, nearMax, farMin, farMax;
    };
    // 40000 bends 0.004 units sideways per squared unit: about 35 pixels at the far row and 9 at the near one when
    // the whole piece bends; blended along the piece, the far row keeps a fifth of the back's bend.
    const Case cases[] = {
        {"bent ahead only", {0, 0, 0, 1}, {40000, 0, 0, 1}, -1.0f, 1.0f, 18.0f, 60.0f},
        {"bent along the whole piece", {-40000, 0, 0, 1}, {-40000, 0, 0, 1}, -15.0f, -4.0f, -60.0f, -20.0f},
        {"bent behind only", {40000, 0, 0, 1}, {0, 0, 0, 1}, 4.0f, 15.0f, -1.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mat->SetVector("_QOffsetOld", c.old);
        mat->SetVector("_QOffset", c.now);
        auto bent = Frame();
        const float nearShift = RowCentre(*bent, kNearRow) - nearFlat;
        const float farShift = RowCentre(*bent, kFarRow) - farFlat;
        EXPECT_GE(nearShift, c.nearMin);
        EXPECT_LE(nearShift, c.nearMax);
        EXPECT_GE(farShift, c.farMin);
        EXPECT_LE(farShift, c.farMax);
    }

    // The y offset lifts the far track: strip pixels show above the flat strip's far end.
    int flatTop = 0;
    for (int y = 0; y < kHeight; ++y) flatTop = RowCentre(*flat, y) >= 0.0f ? y : flatTop;
    mat->SetVector("_QOffsetOld", {0, 0, 0, 1});
    mat->SetVector("_QOffset", {0, 40000, 0, 1});
    auto lifted = Frame();
    EXPECT_EQ(RowCentre(*flat, flatTop + 10), -1.0f);
    EXPECT_GT(RowCentre(*lifted, flatTop + 10), 0.0f);
    EXPECT_NEAR(RowCentre(*lifted, kNearRow), nearFlat, 1.0f);
}

TEST_F(SceneKindsTest, WorldCanvasDrawsInTheSceneOnlyForCamerasThatSeeItsLayer) {
    Engine::Camera* cam = MakeCamera("Main Camera", Color::black);
    Engine::Canvas* canvas = MakeCanvas("Sign");
    canvas->SetRenderMode(Engine::RenderMode::WorldSpace);
    auto* rt = static_cast<Engine::RectTransform*>(canvas->GetTransform());
    rt->SetSizeDelta({100, 100});
    rt->SetPosition({2.0f, 0.0f, 0.0f});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->GetGameObject()->SetLayer(5);
    MakeImage("Face", canvas->GetTransform(), {100, 100}, Color{0, 1, 0, 1})->GetGameObject()->SetLayer(5);
    // One world unit (24 px) square, two units right of the centre.
    auto frame = Frame();
    EXPECT_EQ(Count(*frame, 0, 0, kWidth, kHeight, 0, 255, 0), 24 * 24);
    EXPECT_TRUE(Is(At(*frame, 160 + 48, 120), 0, 255, 0));
    cam->SetCullingMask(~(1 << 5));
    frame = Frame();
    EXPECT_EQ(Count(*frame, 0, 0, kWidth, kHeight, 0, 255, 0), 0);
}

TEST_F(SceneKindsTest, BlurMaterialSoftensAnEdgeThatIsOtherwiseSharp) {
    MakeCamera("Main Camera", Color::black);
    auto tex = Engine::Texture2D::Create(8, 8, "halves");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color::white : Color::black);
    }
    tex->Filter = Engine::FilterMode::Point;
    tex->Apply();
    Engine::GameObject* go = Engine::GameObject::Create("Picture");
    auto* sr = go->AddComponent<Engine::SpriteRenderer>();
    // 8 texels over 8 world units: 24 screen pixels per texel.
    sr->SetSprite(Engine::Sprite::FromTexture(tex, 1.0f));
    auto greys = [&](const Engine::Texture2D& f) {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) {
            const auto c = At(f, x, kHeight / 2);
            n += c.r > 10 && c.r < 245 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(greys(*Frame()), 0);
    auto blur = Engine::Material::Create("Custom/Blur");
    blur->SetFloat("_BlurSize", 1.0f);
    sr->SetMaterial(blur);
    EXPECT_GT(greys(*Frame()), 20);
}

TEST_F(SceneKindsTest, AUiPictureDrawnWithTheBlurMaterialSoftensByItsBlurSize) {
    MakeCamera("Main Camera", Color::black);
    auto tex = Engine::Texture2D::Create(16, 16, "halves");
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, x < 8 ? Color::white : Color::black);
    }
    tex->Filter = Engine::FilterMode::Point;
    tex->Apply();
    Engine::Canvas* canvas = MakeCanvas("Overlay");
    Engine::Image* image = MakeImage("Picture", canvas->GetTransform(), {kWidth, kHeight}, Color::white);
    image->SetSprite(Engine::Sprite::FromTexture(tex, 1.0f));
    // Pixels between black and white along the middle row.
    auto greys = [&](const Engine::Texture2D& f) {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) {
            const auto c = At(f, x, kHeight / 2);
            n += c.r > 10 && c.r < 245 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(greys(*Frame()), 0);
    auto blur = Engine::Material::Create("Custom/Blur");
    image->Material = blur;
    std::vector<int> counts;
    for (float size : {1.0f, 2.0f, 3.0f}) {
        blur->SetFloat("_BlurSize", size);
        counts.push_back(greys(*Frame()));
    }
    EXPECT_GT(counts[0], 10);
    EXPECT_GT(counts[1], counts[0]);
    EXPECT_GT(counts[2], counts[1]);
    // The material's colour tints what it draws.
    blur->SetColor(Color{1, 0, 0, 1});
    const auto tinted = At(*Frame(), 10, kHeight / 2);
    EXPECT_GT(tinted.r, 200);
    EXPECT_LT(tinted.g, 10);
    image->Material = nullptr;
    EXPECT_EQ(greys(*Frame()), 0);
}

}  // namespace
}  // namespace Lumora::Testing
