/*
 * Checks how a sprite renderer derives its boxes, drawn size, colour and sorting from what it is
 * given. A 2 x 1 unit sprite goes onto a fresh object, and the local or world box is compared with
 * numbers worked out by hand or, for the kept world box, with one computed anew from the object's
 * matrix. The boxes are read straight after a change, without running a frame. The last test edits
 * the sorting layer table and then sets a renderer's layer by name.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace Engine;

// A tolerance of 0 demands equal components, which the kept-bounds test relies on. The label goes
// into the failure text to tell which table case broke.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// MakeSprite is public because the change table calls it through a SpriteRendererTest reference;
// from the derived test class a protected member could not be reached that way.
class SpriteRendererTest : public Lumora::Testing::EngineTest {
public:
    // 200 x 100 pixels at 100 pixels per unit: 2 x 1 world units.
    std::shared_ptr<Sprite> MakeSprite(Vector2 pivot) {
        return Sprite::Create(Texture2D::Create(200, 100, "tile"), {0, 0, 200, 100}, pivot);
    }
};

TEST_F(SpriteRendererTest, BoundsSitAroundThePivotAndFlipAboutIt) {
    struct Case {
        const char* name;
        Vector2 pivot;
        bool flipX, flipY;
        Vector3 center;
    };
    // The centre is (0.5 - pivot) times the size, negated on a flipped axis. Pivot (1, 0) gives
    // (-0.5 * 2, 0.5 * 1) = (-1, 0.5), and flipping y makes it (-1, -0.5).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, false, false, {0, 0, 0}},
        {"bottom-left pivot", {0, 0}, false, false, {1, 0.5f, 0}},
        {"bottom-left pivot, flipped x", {0, 0}, true, false, {-1, 0.5f, 0}},
        {"bottom-right pivot, flipped y", {1, 0}, false, true, {-1, -0.5f, 0}},
        {"top pivot, both flipped", {0.5f, 1}, true, true, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(MakeSprite(c.pivot));
        r->FlipX = c.flipX;
        r->FlipY = c.flipY;
        ExpectNear(r->LocalBounds().center, c.center, 1e-6f, c.name);
        // A flip mirrors the box about the pivot but must not turn its size negative.
        ExpectNear(r->LocalBounds().Size(), {2, 1, 0}, 1e-6f, c.name);
    }
}

TEST_F(SpriteRendererTest, WorldBoundsTakeTheObjectsScaleAndRotation) {
    GameObject* go = GameObject::Create("Go");
    go->GetTransform()->SetPosition({3, 4, 1});
    go->GetTransform()->SetLocalScale({2, 2, 1});
    // A quarter turn about forward takes right to up.
    go->GetTransform()->SetEulerAngles({0, 0, 90});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(MakeSprite({0, 0}));
    // Local centre (1, 0.5) size (2, 1); scaled (2, 1) size (4, 2); turned (-1, 2) size (2, 4).
    Bounds b = r->WorldBounds();
    // The turned centre (-1, 2) plus the position (3, 4, 1) gives (2, 6, 1).
    ExpectNear(b.center, {2, 6, 1}, 1e-5f, "center");
    ExpectNear(b.Size(), {2, 4, 0}, 1e-5f, "size");
}

// The world box is kept between reads (culling asks every frame); whatever changes what is drawn, on the renderer,
// its object or a parent, shows in the next read.
TEST_F(SpriteRendererTest, KeptWorldBoundsFollowEveryChangeOfWhatIsDrawn) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas may capture nothing; whatever they need comes
        // in as arguments.
        void (*change)(SpriteRendererTest& test, SpriteRenderer& r, Transform& parent);
    };
    const Case cases[] = {
        {"moved",
         [](auto&, auto& r, auto&) {
             r.GetTransform()->SetLocalPosition({0, 3, 0});
         }},
        {"parent moved",
         [](auto&, auto&, auto& p) {
             p.SetPosition({-4, 0, 0});
         }},
        {"parent scaled",
         [](auto&, auto&, auto& p) {
             p.SetLocalScale({3, 3, 1});
         }},
        {"parent turned",
         [](auto&, auto&, auto& p) {
             p.SetEulerAngles({0, 0, 90});
         }},
        {"left its parent", [](auto&, auto& r, auto&) { r.GetTransform()->SetParent(nullptr, false); }},
        {"picture changed",
         [](auto& t, auto& r, auto&) {
             // Same picture size with the opposite pivot: the local centre goes from (1, 0.5) to
             // (-1, -0.5), so just the position of the box tells the two apart.
             r.SetSprite(t.MakeSprite({1, 1}));
         }},
        {"flipped", [](auto&, auto& r, auto&) { r.FlipX = true; }},
        {"sliced at a size",
         [](auto&, auto& r, auto&) {
             // Both steps are needed, since a set size has no effect on the drawn size in the
             // simple mode.
             r.DrawMode = SpriteDrawMode::Sliced;
             r.SetSize({5, 5});
         }},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform()->SetPosition({1, 2, 0});
        GameObject* go = GameObject::Create(c.name, parent->GetTransform());
        auto* r = go->AddComponent<SpriteRenderer>();
        // Off-centre, so that a flip moves the box.
        r->SetSprite(MakeSprite({0, 0}));
        (void)r->WorldBounds();
        // The second read in a row, so a kept box already exists when the change comes.
        const Bounds before = r->WorldBounds();
        c.change(*this, *r, *parent->GetTransform());
        const Bounds after = r->WorldBounds();
        // Worked out from the current matrix and local box, past the kept one, so a stale box
        // shows up as a difference.
        const Bounds fresh = Renderer::TransformBounds(r->GetTransform()->LocalToWorldMatrix(), r->LocalBounds());
        // Guards the case itself: if the change left the box where it was, a stale box would pass
        // the comparison with the fresh one.
        EXPECT_FALSE(after.center == before.center && after.extents == before.extents) << c.name;
        ExpectNear(after.center, fresh.center, 0.0f, c.name);
        ExpectNear(after.extents, fresh.extents, 0.0f, c.name);
    }
}

TEST_F(SpriteRendererTest, SlicedAndTiledDrawAtTheirSizeSimpleAtTheSprites) {
    GameObject* go = GameObject::Create("Panel");
    auto* r = go->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(r->HasContent());
    r->SetSprite(MakeSprite({0, 0}));
    EXPECT_TRUE(r->HasContent());
    EXPECT_EQ(r->Size(), (Vector2{2, 1}));

    r->SetSize({5, 3});
    // The size is stored but not drawn yet, as the renderer is still in its simple mode.
    EXPECT_EQ(r->DrawnSize(), (Vector2{2, 1}));
    for (SpriteDrawMode mode : {SpriteDrawMode::Sliced, SpriteDrawMode::Tiled}) {
        r->DrawMode = mode;
        EXPECT_EQ(r->DrawnSize(), (Vector2{5, 3}));
        // With the pivot at the bottom left the centre is half the set size: (5, 3) / 2 = (2.5,
        // 1.5).
        ExpectNear(r->LocalBounds().center, {2.5f, 1.5f, 0}, 1e-6f, "sliced centre");
        ExpectNear(r->LocalBounds().Size(), {5, 3, 0}, 1e-6f, "sliced size");
    }
    // Another sprite keeps the size that was set.
    r->SetSprite(MakeSprite({0.5f, 0.5f}));
    EXPECT_EQ(r->Size(), (Vector2{5, 3}));
}

TEST_F(SpriteRendererTest, ColourIsKeptExactly) {
    auto* r = GameObject::Create("Go")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->Color(), Color::white);
    // Components above 1 and below 0 would show any clamping on the way in or out.
    const Color c{2.5f, -0.25f, 0.1f, 1.75f};
    r->SetColor(c);
    EXPECT_EQ(r->Color(), c);
}

TEST_F(SpriteRendererTest, SortingLayersHaveFixedIdsAndADrawOrder) {
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    const int fg = SortingLayer::Add("Foreground");
    // Inserting at 0 pushes Default to 1 and Foreground to 2 in draw order, while the ids handed
    // out earlier keep their meaning.
    const int bg = SortingLayer::Insert("Background", 0);
    // Adding a name that exists returns its id and makes no second layer.
    EXPECT_EQ(SortingLayer::Add("Foreground"), fg);
    EXPECT_EQ(SortingLayer::LayerNames(), (std::vector<std::string>{"Background", "Default", "Foreground"}));
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(bg), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(fg), 2);
    EXPECT_EQ(SortingLayer::NameToID("Nope"), -1);

    auto* r = GameObject::Create("Go")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->SortingLayerName(), "Default");
    r->SetSortingLayerName("Foreground");
    r->SetSortingOrder(7);
    EXPECT_EQ(r->SortingLayerID(), fg);
    EXPECT_EQ(r->SortingLayerValue(), 2);
    EXPECT_EQ(r->SortingOrder(), 7);
    // An unknown name leaves the renderer on the layer it had and logs a message.
    r->SetSortingLayerName("Nope");
    EXPECT_EQ(r->SortingLayerName(), "Foreground");
    EXPECT_TRUE(LogContains("sorting layer 'Nope' is unknown"));
}

}  // namespace
