/*
 * Checks the built-in mesh shapes, the recalculation of normals and bounds, and the way renderers
 * and filters use a mesh. A table of shapes is tested for size, centring, winding and outward
 * normals. The renderer takes its mesh from the MeshFilter on the same object and carries its
 * bounds through the whole parent chain into world space. As with materials, the filter hands out
 * a private copy when its own mesh is asked for, leaving the shared one as it was.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {
using namespace Engine;
using MeshRendererTest = Lumora::Testing::EngineTest;

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// size is the full extent expected of the bounds, not half of it.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;
};

// The shapes are functions, so each test builds a fresh mesh. The sizes also fix what the
// arguments mean: a sphere of 2 is 4 wide, so that is a radius, and a cone of 1 and 3 is 2 wide
// and 3 high.
const PrimitiveCase kPrimitives[] = {
    {"box",
     [] {
         return Mesh::Box({2, 3, 4});
     },
     {2, 3, 4}},
    {"unit cube", [] { return Mesh::Box(); }, {1, 1, 1}},
    {"sphere", [] { return Mesh::Sphere(); }, {1, 1, 1}},
    {"coarse sphere", [] { return Mesh::Sphere(2.0f, 8, 4); }, {4, 4, 4}},
    {"cylinder", [] { return Mesh::Cylinder(); }, {1, 2, 1}},
    {"cone", [] { return Mesh::Cone(1.0f, 3.0f, 12); }, {2, 3, 2}},
    {"plane", [] { return Mesh::Plane(); }, {10, 0, 10}},
    {"strip", [] { return Mesh::Plane(2, 8, 1, 4); }, {2, 0, 8}},
    {"quad", [] { return Mesh::Quad(3, 1); }, {3, 1, 0}},
};

TEST(Mesh, PrimitivesAreCentredWithTheirSizeAsBounds) {
    for (const PrimitiveCase& c : kPrimitives) {
        auto m = c.make();
        ASSERT_FALSE(m->vertices.empty()) << c.name;
        ExpectNear(m->GetBounds().center, Vector3::zero, 1e-5f, c.name);
        ExpectNear(m->GetBounds().Size(), c.size, 1e-5f, c.name);
        EXPECT_EQ(m->normals.size(), m->vertices.size()) << c.name;
        EXPECT_EQ(m->uv.size(), m->vertices.size()) << c.name;
    }
}

// Clockwise seen from the front means the face normal Cross(b - a, c - a) points out, the way the stored vertex
// normals point; a flipped triangle or a wrong normal shows up here.
TEST(Mesh, PrimitiveTrianglesFaceTheWayTheirNormalsPoint) {
    for (const PrimitiveCase& c : kPrimitives) {
        auto m = c.make();
        ASSERT_EQ(m->triangles.size() % 3, 0u) << c.name;
        const int n = static_cast<int>(m->vertices.size());
        for (size_t t = 0; t < m->triangles.size(); t += 3) {
            int a = m->triangles[t], b = m->triangles[t + 1], d = m->triangles[t + 2];
            // Fatal, because the lines below index the arrays with these values.
            ASSERT_TRUE(a >= 0 && a < n && b >= 0 && b < n && d >= 0 && d < n) << c.name;
            Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
            // Catches collapsed triangles, such as those a sphere might get at its poles;
            // normalising their zero face normal would mean nothing.
            ASSERT_GT(face.Magnitude(), 1e-7f) << c.name << " triangle " << t / 3 << " has no area";
            Vector3 stored = m->normals[a] + m->normals[b] + m->normals[d];
            // 0.2 allows about 78 degrees between the two. Smooth normals on coarse shapes lean
            // away from the flat face, but a flipped triangle gives a negative value.
            EXPECT_GT(Vector3::Dot(face.Normalized(), stored.Normalized()), 0.2f) << c.name << " triangle " << t / 3;
        }
        // Convex shapes: every normal points away from the centre.
        for (int i = 0; i < n; ++i) {
            // The plane, strip and quad are flat through the centre, so their normals are at right
            // angles to the vertex positions and the product would be 0.
            if (c.size.y == 0.0f || c.size.z == 0.0f) break;
            // The shapes are centred on the origin, so a vertex position is also the direction
            // away from the centre.
            EXPECT_GT(Vector3::Dot(m->normals[i], m->vertices[i]), 0.0f) << c.name << " vertex " << i;
        }
    }
}

TEST(Mesh, RecalculateNormalsAndBoundsFollowTheVertices) {
    Mesh m;
    // One triangle lying in the xz plane, clockwise seen from above.
    m.vertices = {{1, 5, 1}, {1, 5, 3}, {4, 5, 1}};
    // The edges are (0, 0, 2) and (3, 0, 0). Their cross product is (0, 6, 0), which normalises to
    // up.
    m.triangles = {0, 1, 2};
    const uint64_t rev = m.Revision();
    m.RecalculateNormals();
    m.RecalculateBounds();
    for (Vector3 n : m.normals) ExpectNear(n, Vector3::up, 1e-6f, "normal");
    ExpectNear(m.GetBounds().Min(), {1, 5, 1}, 1e-6f, "min");
    ExpectNear(m.GetBounds().Max(), {4, 5, 3}, 1e-6f, "max");
    EXPECT_GT(m.Revision(), rev);

    m.Clear();
    EXPECT_TRUE(m.vertices.empty());
    // Clear also resets the stored bounds, without a call to RecalculateBounds.
    EXPECT_EQ(m.GetBounds(), Bounds());
}

TEST_F(MeshRendererTest, WorldBoundsEncloseTheTurnedAndScaledMesh) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({1, 2, 1});
    GameObject* go = GameObject::Create("Box", parent->GetTransform());
    go->GetTransform()->SetLocalPosition({0, 1, 0});
    go->GetTransform()->SetLocalScale({2, 1, 1});
    go->GetTransform()->SetLocalEulerAngles({0, 45, 0});
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Box());
    auto* r = go->AddComponent<MeshRenderer>();

    // A 2 x 2 x 1 box (parent doubles y) turned 45 degrees about y: x and z reach (1 + 0.5) / sqrt(2).
    const float reach = 1.5f / std::sqrt(2.0f);
    Bounds b = r->WorldBounds();
    // The parent's scale applies to the child's offset as well: y is 1 * 2 = 2, and x comes from
    // the parent's 10.
    ExpectNear(b.center, {10, 2, 0}, 1e-5f, "center");
    ExpectNear(b.extents, {reach, 1, reach}, 1e-5f, "extents");

    // An off-centre mesh keeps its offset through the transform.
    auto shifted = std::make_shared<Mesh>();
    shifted->vertices = {{1, 0, 0}, {3, 0, 0}, {3, 1, 0}};
    // Bounds are stored, not derived on reading, so they must be recalculated after the vertices
    // are filled in by hand.
    shifted->RecalculateBounds();
    go->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    go->GetComponent<MeshFilter>()->SetSharedMesh(shifted);
    b = r->WorldBounds();
    // x runs from 1 to 3, doubled by the child and moved by 10: 12 to 16. y runs from 0 to 1,
    // doubled by the parent and moved by 2: 2 to 4.
    ExpectNear(b.Min(), {12, 2, 0}, 1e-5f, "shifted min");
    ExpectNear(b.Max(), {16, 4, 0}, 1e-5f, "shifted max");
}

TEST_F(MeshRendererTest, WithoutAMeshThereIsNothingToDraw) {
    GameObject* go = GameObject::Create("Empty");
    go->GetTransform()->SetPosition({1, 2, 3});
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasContent());
    // With no mesh the bounds shrink to a point at the object's position.
    EXPECT_EQ(r->WorldBounds(), Bounds({1, 2, 3}, Vector3::zero));
    // The filter is added after the renderer, which must still find it.
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
    EXPECT_TRUE(r->HasContent());
}

TEST_F(MeshRendererTest, MeshFilterCopiesTheSharedMeshOnFirstUse) {
    auto shared = Mesh::Box();
    GameObject* go = GameObject::Create("Go");
    auto* f = go->AddComponent<MeshFilter>();
    f->SetSharedMesh(shared);
    auto own = f->Mesh();
    EXPECT_NE(own, shared);
    own->vertices[0] = {9, 9, 9};
    own->RecalculateBounds();
    // The copy is deep: moving a vertex of own leaves the shared box's first corner and bounds
    // alone.
    EXPECT_EQ(shared->vertices[0], (Vector3{-0.5f, -0.5f, -0.5f}));
    EXPECT_EQ(shared->GetBounds().Size(), Vector3::one);
    EXPECT_EQ(f->Mesh(), own);
    // From the first Mesh call on, SharedMesh returns the copy too.
    EXPECT_EQ(f->SharedMesh(), own);
}

}  // namespace
