#include "Bench/Support/CountingAllocator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace Engine;

// Writes the visibility calls its object hears to a log the test owns (it may outlive the object).
class VisibilityProbe : public Component {
public:
    std::vector<std::string>* Calls = nullptr;
    void OnBecameVisible() override { Calls->push_back("visible"); }
    void OnBecameInvisible() override { Calls->push_back("invisible"); }
};

// An orthographic camera at z = -10 looking along +z sees x in about -8.9..8.9 and y in -5..5.
class VisibilityTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1280, 720);
        _system = &Rt().AddSystem<RenderSystem>();
        GameObject* cam = GameObject::Create("Camera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        _camera = cam->AddComponent<Camera>();
        _camera->SetOrthographic(true);
        _camera->SetOrthographicSize(5);
    }

    SpriteRenderer* MakeSprite(Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create("Sprite");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(position);
        go->AddComponent<VisibilityProbe>()->Calls = &_calls;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::FromTexture(Texture2D::Create(100, 100)));
        return r;
    }

    using Calls = std::vector<std::string>;
    RenderSystem* _system = nullptr;
    Camera* _camera = nullptr;
    Calls _calls;
};

TEST_F(VisibilityTest, MovingIntoAndOutOfViewCallsTheObjectOncePerChange) {
    SpriteRenderer* r = MakeSprite({20, 0, 0});
    Step();
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(_calls, Calls{});

    r->GetTransform()->SetPosition({8.5f, 0, 0});  // its left half is inside the right edge
    Step();
    EXPECT_TRUE(r->IsVisible());
    RunFrames(3);
    EXPECT_EQ(_calls, Calls{"visible"});

    r->GetTransform()->SetPosition({0, 6, 0});
    Step();
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(_calls, (Calls{"visible", "invisible"}));
    EXPECT_EQ(_system->VisibleCount(), 0);
}

TEST_F(VisibilityTest, CullingMaskDecidesWhichLayersACameraSees) {
    SpriteRenderer* r = MakeSprite({0, 0, 0}, 8);
    Step();
    EXPECT_TRUE(r->IsVisible());

    _camera->SetCullingMask(0);
    Step();
    EXPECT_FALSE(r->IsVisible());
    _camera->SetCullingMask(~(1 << 8));
    Step();
    EXPECT_FALSE(r->IsVisible());
    _camera->SetCullingMask(1 << 8);
    Step();
    EXPECT_TRUE(r->IsVisible());
    // The left eye shut, the right eye still sees it.
    _camera->SetCullingMask(0);
    _camera->SetViewportRect({0, 0, 0.5f, 1});
    GameObject* rightEye = GameObject::Create("Right");
    rightEye->GetTransform()->SetPosition({0, 0, -10});
    rightEye->AddComponent<Camera>()->SetViewportRect({0.5f, 0, 0.5f, 1});
    Step();
    EXPECT_TRUE(r->IsVisible());
    EXPECT_EQ(_calls, (Calls{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, DisablingOrDestroyingAVisibleRendererMakesItInvisibleAtOnce) {
    SpriteRenderer* r = MakeSprite({0, 0, 0});
    Step();
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(_calls, (Calls{"visible", "invisible"}));
    Step();
    r->SetEnabled(true);
    EXPECT_EQ(_calls.size(), 2u);  // a new renderer is invisible until a render sees it
    Step();
    EXPECT_EQ(_calls, (Calls{"visible", "invisible", "visible"}));

    _calls.clear();
    Destroy(r->GetGameObject());
    Step();
    EXPECT_EQ(_calls, Calls{"invisible"});
    Step();
    EXPECT_EQ(_calls, Calls{"invisible"});
}

TEST_F(VisibilityTest, NoEnabledCameraOrNothingToDrawMeansInvisible) {
    SpriteRenderer* r = MakeSprite({0, 0, 0});
    Step();
    _camera->SetEnabled(false);
    Step();
    EXPECT_FALSE(r->IsVisible());
    _camera->SetEnabled(true);
    Step();
    EXPECT_TRUE(r->IsVisible());
    r->SetSprite(nullptr);
    Step();
    EXPECT_FALSE(r->IsVisible());
    EXPECT_EQ(_calls, (Calls{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, PerspectiveCameraSeesWhatIsInFrontWithinItsRange) {
    _camera->SetOrthographic(false);
    _camera->FarClipPlane = 100;
    GameObject* go = GameObject::Create("Cube");
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box());
    auto* r = go->AddComponent<MeshRenderer>();
    struct Case {
        Vector3 position;
        bool visible;
    };
    // Half-width of the view at distance d: d * tan(30) * 16 / 9, about 1.03 d.
    const Case cases[] = {
        {{0, 0, 0}, true},     {{0, 0, -20}, false},  // behind the camera
        {{9, 0, 0}, true},     {{12, 0, 0}, false},   // beside the view at distance 10
        {{0, 0, 89}, true},    {{0, 0, 95}, false},   // beyond the far plane
        {{0, 0, -9.5f}, true},                        // reaching through the near plane
    };
    for (const Case& c : cases) {
        go->GetTransform()->SetPosition(c.position);
        Step();
        EXPECT_EQ(r->IsVisible(), c.visible) << c.position;
    }
}

TEST_F(VisibilityTest, AHookMayDestroyTheObjectThatBecameVisible) {
    struct SelfDestroy : Component {
        void OnBecameVisible() override { DestroyImmediate(GetGameObject()); }
    };
    SpriteRenderer* first = MakeSprite({0, 0, 0});
    first->GetGameObject()->AddComponent<SelfDestroy>();
    SpriteRenderer* second = MakeSprite({1, 0, 0});
    Step();
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(_system->VisibleCount(), 1);
}

// Shields switched on one segment a frame: each frame a renderer more than ever is enabled, into room the registry
// already had. The pass's copy of the registry must not grow in those frames.
TEST_F(VisibilityTest, RenderersEnabledIntoTheRegistrysRoomAllocateNothingInThePass) {
    std::vector<SpriteRenderer*> shields;
    for (int i = 0; i < 40; ++i) {
        shields.push_back(MakeSprite({static_cast<float>(i % 8), 0, 0}));
        shields.back()->SetEnabled(false);
    }
    // The registry's room is what it grew to while they were all enabled once.
    for (SpriteRenderer* r : shields) r->SetEnabled(true);
    for (SpriteRenderer* r : shields) r->SetEnabled(false);
    Step();
    _calls.reserve(shields.size());  // the probes' log is the test's own

    long allocations = 0;
    for (SpriteRenderer* r : shields) {
        r->SetEnabled(true);
        const long before = BenchSupport::AllocationCount();
        _system->UpdateVisibility();
        allocations += BenchSupport::AllocationCount() - before;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(_system->VisibleCount(), 40);
    EXPECT_EQ(_calls.size(), 40u);
}

// The pass walks the renderers while the first one's hook edits them (the second comes after it in the list); a
// hook that runs a pass of its own after adding renderers makes that pass refill what the outer one walks.
TEST_F(VisibilityTest, HooksMayAddDisableOrDestroyRenderersAndRunAPassDuringThePass) {
    struct OnVisible : Component {
        std::function<void()> Action;
        void OnBecameVisible() override { Action(); }
    };
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer* next)> hook;
        int visibleAfterPass, visibleAfterNext;
        size_t callsAfterNext;
    };
    const Case cases[] = {
        {"adds a renderer in view",
         [this](SpriteRenderer*) {
             MakeSprite({-1, 0, 0});
         },
         2, 3, 3},
        {"destroys the next renderer", [](SpriteRenderer* next) { DestroyImmediate(next->GetGameObject()); }, 1, 1, 1},
        {"disables the next renderer", [](SpriteRenderer* next) { next->SetEnabled(false); }, 1, 1, 1},
        {"adds renderers and runs a pass",
         [this](SpriteRenderer*) {
             for (int i = 0; i < 16; ++i) MakeSprite({-2, 0, 0});
             _system->UpdateVisibility();
         },
         18, 18, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* first = MakeSprite({0, 0, 0});
        SpriteRenderer* next = MakeSprite({1, 0, 0});
        first->GetGameObject()->AddComponent<OnVisible>()->Action = [&c, next] { c.hook(next); };
        _system->UpdateVisibility();
        EXPECT_TRUE(first->IsVisible());
        EXPECT_EQ(_system->VisibleCount(), c.visibleAfterPass);
        Step();
        EXPECT_EQ(_system->VisibleCount(), c.visibleAfterNext);
        EXPECT_EQ(_calls.size(), c.callsAfterNext);

        for (Renderer* r : FindObjectsOfType<SpriteRenderer>(true)) DestroyImmediate(r->GetGameObject());
        _calls.clear();
        Step();
        EXPECT_EQ(_system->VisibleCount(), 0);
    }
}

}  // namespace
