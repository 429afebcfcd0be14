/*
 * Drives the curved track of the game in its real scene, checking how it is laid, recycled and
 * filled with balls and gates. The tests either let frames run, or call the track's own spawn
 * steps directly after queueing the exact random draws those steps will take. Draws are taken in
 * the order they are queued, so a script has to match the order in which the called step asks for
 * them. The helpers look pieces, gates and balls up afresh on each call, because play moves, adds
 * and removes them. Directly laid rows and gates go to z 5000, far beyond the 1500 or so units the
 * track covers, so they cannot be mixed up with what play has laid.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DestroyObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;
using Engine::Vector4;

// Adds lookups for materials and gates, a single forced spawn step and the check of a whole track
// to the scene fixture.
class QuorrelTrackTest : public QuorrelTest {
protected:
    // Takes the first mesh renderer found on the object or below it, so it serves plain pieces and
    // balls whose picture may sit on a child. An object with no renderer or no material must not
    // be passed, since both are dereferenced unchecked.
    static Engine::Material& MaterialOf(const Engine::GameObject* go) {
        return *go->GetComponentInChildren<Engine::MeshRenderer>(true)->SharedMaterial();
    }
    // The marker component alone does not decide what a gate is: the name prefix filters out other
    // objects that carry the same marker. No order is promised, so the tests use front() only once
    // they have asserted that there is exactly one gate.
    static std::vector<Engine::GameObject*> Gates() {
        std::vector<Engine::GameObject*> gates;
        for (auto* marker : Engine::FindObjectsOfType<Quorrel_DestroyObject>()) {
            if (marker->Name().starts_with("ChangeToColor")) gates.push_back(marker->GetGameObject());
        }
        return gates;
    }
    // The piece at the front of the track, laid again with the spawn flag raised: one spawn step on it.
    static void SpawnOnce() {
        // The flag goes up before the piece is laid, so that this laying spawns something. The
        // front piece is looked up on each call, because laying it again moves it and leaves
        // another piece nearest.
        Track().isCreateBall = true;
        Track().ReUsePlane(PiecesByZ().front());
    }
    // Every piece of the track, nearest first, takes the colours and offsets of a track laid in one go: the colours
    // alternate and each piece's old offset is the new offset of the piece behind it.
    static void ExpectOneContinuousTrack() {
        // Works on neighbours in z order rather than in creation order, so it holds equally for a
        // fresh track and for one whose pieces have been recycled.
        const std::vector<Engine::GameObject*> pieces = PiecesByZ();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(pieces.size(), 61u);
        for (size_t i = 1; i < pieces.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(pieces[i]->GetTransform()->Position().z - pieces[i - 1]->GetTransform()->Position().z,
                            25.0f);
            EXPECT_NE(MaterialOf(pieces[i]).Color(), MaterialOf(pieces[i - 1]).Color());
            EXPECT_EQ(MaterialOf(pieces[i]).GetVector("_QOffsetOld"), MaterialOf(pieces[i - 1]).GetVector("_QOffset"));
        }
    }
};

TEST_F(QuorrelTrackTest, TheTrackStartsAsSixtyOneBoxPiecesFiftyWideAroundTheMarkersMiddle) {
    Enter(QuorrelScenes::kGame);
    EXPECT_EQ(Track().planeCount, 61);
    EXPECT_FLOAT_EQ(Track().originalPoint1.Get()->GetTransform()->Position().x, -25.0f);
    EXPECT_FLOAT_EQ(Track().originalPoint2.Get()->GetTransform()->Position().x, 25.0f);
    // The markers end up at the far edge of the track: the last of 61 pieces starts at 60 * 25 =
    // 1500 and is 25 long, which gives 1525.
    EXPECT_FLOAT_EQ(Track().originalPoint1.Get()->GetTransform()->Position().z, 61 * 25.0f);
    const std::vector<Engine::GameObject*> pieces = PiecesByZ();
    ASSERT_EQ(pieces.size(), 61u);
    EXPECT_FLOAT_EQ(pieces.front()->GetTransform()->Position().z, 0.0f);

    Engine::GameObject* first = pieces.front();
    EXPECT_NE(first->Name().find("Plane"), std::string::npos);
    const auto mesh = first->GetComponent<Engine::MeshFilter>()->SharedMesh();
    // Corners are relative to the piece, whose origin is the middle of its near top edge. The
    // first four are the top face at y 0, the next four the bottom at y -1, so a piece at z
    // reaches from z to z + 25.
    const std::vector<Vector3> corners{{-25, 0, 0},  {25, 0, 0},  {-25, 0, 25},  {25, 0, 25},
                                       {-25, -1, 0}, {25, -1, 0}, {-25, -1, 25}, {25, -1, 25}};
    EXPECT_EQ(mesh->vertices, corners);
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(mesh->triangles.size(), 36u);
    EXPECT_EQ(mesh->normals, std::vector<Vector3>(8, Vector3{0, 0, -1}));
    const auto* collider = first->GetComponent<Engine::MeshCollider>();
    EXPECT_TRUE(collider->Convex());
    EXPECT_EQ(collider->SharedMesh(), mesh);
    // Compares the mesh pointers, not their contents: pieces of equal shape must still not share
    // one mesh.
    EXPECT_NE(pieces[1]->GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh) << "one mesh per piece";

    EXPECT_EQ(MaterialOf(pieces[0]).Color(), Game().planeFirstColor);
    EXPECT_EQ(MaterialOf(pieces[1]).Color(), Game().planeSecondColor);
    // The first piece has none before it to take a bend from, so its old offset is zero while its
    // new one is already the starting bend.
    EXPECT_EQ(MaterialOf(pieces[0]).GetVector("_QOffsetOld"), (Vector4{0, 0, 0, 0}));
    EXPECT_EQ(MaterialOf(pieces[0]).GetVector("_QOffset"), (Vector4{-1000.0f, 819.13f, 0, 1}));
    ExpectOneContinuousTrack();
}

TEST_F(QuorrelTrackTest, TheMarkersAreBroughtToTheTrackWidthAroundTheirMiddle) {
    struct Case {
        float left, right, fittedLeft, fittedRight;
    };
    // Too wide, too narrow, off centre and already fitting. For 10 and 50 the middle is 30, and
    // half of the width of 50 on each side gives 5 and 55.
    for (const Case c : {Case{-30, 30, -25, 25}, Case{-20, 20, -25, 25}, Case{10, 50, 5, 55}, Case{-25, 25, -25, 25}}) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        // The scene is built and its creation steps have run; the track is laid at its first frame.
        ASSERT_TRUE(Rt().LoadSceneNow(QuorrelScenes::kGame));
        Track().originalPoint1.Get()->GetTransform()->SetPosition({c.left, 0.0f, 0.0f});
        Track().originalPoint2.Get()->GetTransform()->SetPosition({c.right, 0.0f, 0.0f});
        Step();
        EXPECT_FLOAT_EQ(Track().originalPoint1.Get()->GetTransform()->Position().x, c.fittedLeft);
        EXPECT_FLOAT_EQ(Track().originalPoint2.Get()->GetTransform()->Position().x, c.fittedRight);
        const auto mesh = PiecesByZ().front()->GetComponent<Engine::MeshFilter>()->SharedMesh();
        // The mesh stays 50 wide around its own origin; only the position of the piece carries the
        // middle of the markers, 30 in the third case.
        EXPECT_FLOAT_EQ(mesh->GetBounds().Size().x, 50.0f);
        EXPECT_FLOAT_EQ(PiecesByZ().front()->GetTransform()->Position().x, (c.left + c.right) / 2.0f);
    }
}

TEST_F(QuorrelTrackTest, PiecesBehindTheBallAreLaidAheadAgainOnceNoCameraSeesThem) {
    EnterAndStart();
    RunFor(3.0);
    const float ballZ = Ball()->GetTransform()->Position().z;
    const std::vector<Engine::GameObject*> pieces = PiecesByZ();
    EXPECT_GT(pieces.front()->GetTransform()->Position().z, 0.0f) << "the first pieces were laid again";
    // First and last piece start 1500 apart, so a last piece at least 1400 ahead of the ball means
    // the first starts at most 100 behind it.
    EXPECT_GE(pieces.back()->GetTransform()->Position().z, ballZ + 1400.0f);
    // The camera behind the ball still sees the piece under it and the one behind: they stay.
    ASSERT_LT(pieces.front()->GetTransform()->Position().z + 25.0f, ballZ);
    EXPECT_TRUE(pieces.front()->GetComponent<Engine::MeshRenderer>()->IsVisible());
    // The bend starts at -1000 in x, the value the first piece was laid with, so a different value
    // shows that it has moved since.
    EXPECT_NE(Track().offsetShaderX, -1000.0f) << "the bend drifts while playing";
    ExpectOneContinuousTrack();

    ASSERT_TRUE(Ui().Click("MainCanvas/PanelGame/TopBar/BtnEnd"));
    // The positions are taken right after the click, before another frame runs, so a single piece
    // laid again later would change the sorted list.
    std::vector<float> at;
    for (const Engine::GameObject* p : PiecesByZ()) at.push_back(p->GetTransform()->Position().z);
    // 600 units forward is 24 piece lengths, so many pieces now lie well behind the ball. The
    // track's own object moves along with it.
    Ball()->GetTransform()->SetPosition({0.0f, 1.0f, ballZ + 600.0f});
    Track().GetTransform()->SetPosition({0.0f, 1.0f, ballZ + 600.0f});
    RunFor(1.0);
    std::vector<float> after;
    for (const Engine::GameObject* p : PiecesByZ()) after.push_back(p->GetTransform()->Position().z);
    EXPECT_EQ(after, at) << "after game over nothing is recycled";
}

TEST_F(QuorrelTrackTest, TheFirstGateIsTheEleventhSpawnAndNeverTheLastGatesColour) {
    // These runs use seeded rather than scripted draws, so the rule is checked against whatever
    // colours the seeds happen to give.
    for (const uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        Engine::Random::Seed(seed);
        EnterAndStart();
        // The score counts spawns here. After ten of them there is still no gate; the eleventh is
        // the gate, and it sets the count back to 0.
        ASSERT_TRUE(Rt().RunUntil([] { return Track().score == 10; }, 400));
        EXPECT_TRUE(Gates().empty());
        ASSERT_TRUE(Rt().RunUntil([] { return !Gates().empty(); }, 100));
        EXPECT_EQ(Track().score, 0);
        ASSERT_EQ(Gates().size(), 1u);
        // A fresh game treats colour 3 as the last gate's colour, so the first gate can only be
        // one of the other two.
        EXPECT_NE(Gates().front()->Tag(), "ChangeToColor3");
        // "ChangeToColor" has 13 characters, so substr(13) leaves the number: a gate tagged
        // "ChangeToColor2" makes the new tag "Color2".
        EXPECT_EQ(Track().newTag, "Color" + Gates().front()->Tag().substr(13));
    }

    // Drawn gate and the one before it: a draw of the last gate's colour moves on to the next.
    struct Case {
        const char* last;
        int draw;
        const char* gate;
    };
    // Draws 0, 1 and 2 mean gates 1, 2 and 3. A repeat of 1 becomes 2 and a repeat of 2 becomes 3,
    // but a repeat of 3 becomes 2 and does not wrap to 1. The second and last cases draw a
    // different colour, which is kept.
    const Case cases[] = {{"ChangeToColor3", 2, "ChangeToColor2"},
                          {"ChangeToColor3", 0, "ChangeToColor1"},
                          {"ChangeToColor1", 0, "ChangeToColor2"},
                          {"ChangeToColor2", 1, "ChangeToColor3"},
                          {"ChangeToColor2", 2, "ChangeToColor3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + " " + std::to_string(c.draw));
        // The gate of the previous case has to be gone at once, or the count of one below would
        // fail. The loop runs over a list of its own, so destroying gates does not disturb it.
        for (Engine::GameObject* g : Gates()) Engine::DestroyImmediate(g);
        // The last gate's tag is what the draw is compared with, so it has to be set before the
        // call; the call then replaces it with the new gate's tag.
        Track().oldTag = c.last;
        // The gate, the spawns before the next gate (5), no swinging stretch.
        Engine::Random::PushScripted({static_cast<double>(c.draw), 5, 0});
        Track().CreateSlope({0.0f, 0.0f, 5000.0f});
        ASSERT_EQ(Gates().size(), 1u);
        EXPECT_EQ(Gates().front()->Tag(), c.gate);
        EXPECT_EQ(Track().oldTag, c.gate);
        EXPECT_EQ(Track().randomScore, 5);
        EXPECT_FALSE(Track().spawnMoveBall);
        const Engine::GameObject* gate = Gates().front();
        EXPECT_EQ(gate->GetTransform()->Position(), (Vector3{0.0f, 2.5f, 5000.0f}));
        // The gate spans the full 50 of the track, so the ball cannot get round it.
        EXPECT_NEAR(gate->GetComponent<Engine::MeshRenderer>()->WorldBounds().Size().x, 50.0f, 1e-3f);
    }
}

TEST_F(QuorrelTrackTest, AGatePassedAndOutOfViewIsRemovedButOnlyDuringPlay) {
    // The same gate is set up twice: once it is left behind during play, once after the game has
    // been ended.
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        EnterAndStart();
        ASSERT_TRUE(WaitForSteering());
        const float z = Ball()->GetTransform()->Position().z;
        Engine::Random::PushScripted({0, 5, 0});
        // 30 units ahead of the ball is near enough to be passed within the 0.7 seconds that the
        // test runs in all.
        Track().CreateSlope({0.0f, 0.0f, z + 30.0f});
        ASSERT_EQ(Gates().size(), 1u);
        // A handle rather than a pointer, because the gate may be destroyed during the frames
        // below and is asked about afterwards.
        const Engine::Handle<Engine::GameObject> gate(Gates().front());
        RunFor(0.1);
        ASSERT_TRUE(gate.Alive());
        if (!playing) {
            ASSERT_TRUE(Ui().Click("MainCanvas/PanelGame/TopBar/BtnEnd"));
            // The camera stays; the gate goes out of its view only because it is put behind it.
            gate.Get()->GetTransform()->SetPosition({0.0f, 0.0f, z - 500.0f});
        }
        RunFor(0.6);
        EXPECT_EQ(gate.Alive(), !playing);
    }
}

TEST_F(QuorrelTrackTest, ARandomScoreOfZeroPutsTwoGatesInARow) {
    EnterAndStart();
    // Gate draw 0, no spawns before the next gate and no swinging stretch. With a count of 0 the
    // very next spawn is due to be a gate again.
    Engine::Random::PushScripted({0, 0, 0});
    Track().CreateSlope({0.0f, 0.0f, 5000.0f});
    EXPECT_EQ(Track().randomScore, 0);
    // The second gate needs a script of its own; its 3 replaces the count of 0 and ends the run of
    // gates.
    Engine::Random::PushScripted({1, 3, 0});
    SpawnOnce();
    EXPECT_EQ(Gates().size(), 2u);
    EXPECT_EQ(Track().randomScore, 3);
}

TEST_F(QuorrelTrackTest, EachRowTurnsThePreviousRowsColoursSoNoLaneKeepsItsColour) {
    EnterAndStart();
    // With three lanes, a row in which no lane keeps its colour can only be a rotation of the one
    // before: {0, 1, 2} becomes {1, 2, 0} or {2, 0, 1}.
    std::array<int, 3> row{0, 1, 2};
    for (int i = 0; i < 200; ++i) {
        const std::array<int, 3> before = row;
        // Shuffle changes the row in place, hence the copy above. Each round feeds its result to
        // the next, as consecutive rows on the track do.
        Quorrel_PlayerController::Shuffle(row);
        for (size_t k = 0; k < 3; ++k) ASSERT_NE(row[k], before[k]) << "row " << i << " lane " << k;
    }

    // A row on a piece at z 5000: lanes 0, +12, -12 take the colours of 2 -> "Color1", 1 -> "Color2", 0 -> "Color3".
    Track().array = {0, 1, 2};
    Track().newTag = "Color2";
    const int spawns = Track().score;
    // Swapping places 2 and 0 turns {0, 1, 2} into {2, 1, 0}, then swapping 1 and 0 gives {1, 2,
    // 0}.
    Engine::Random::PushScripted({0, 0});  // j for i = 2, then for i = 1: the row becomes {1, 2, 0}
    Track().CreateBall({0.0f, 0.0f, 5000.0f});
    EXPECT_EQ(Track().array, (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(Track().score, spawns + 1);
    // From the row {1, 2, 0}: the middle lane takes 1, which is "Color2", +12 takes 2, which is
    // "Color1", and -12 takes 0, which is "Color3".
    const std::array<std::pair<float, std::string>, 3> lanes{{{0.0f, "Color2"}, {12.0f, "Color1"}, {-12.0f, "Color3"}}};
    for (const auto& [x, tag] : lanes) {
        SCOPED_TRACE(tag);
        Engine::GameObject* ball = nullptr;
        for (Engine::GameObject* b : LiveBalls()) {
            // Balls of earlier rows are live too, so a ball is recognised by its exact place: 10
            // beyond the start of the piece and 2.5 above it.
            if (b->GetTransform()->Position() == Vector3{x, 2.5f, 5010.0f}) ball = b;
        }
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->Tag(), tag);
        EXPECT_TRUE(ball->GetComponent<Engine::Rigidbody>()->IsKinematic());
        // The ball's own colour can be passed through, while the other two are solid. The match is
        // made against newTag, so that is set before the row is laid.
        EXPECT_EQ(ball->GetComponent<Engine::Collider>()->IsTrigger(), tag == "Color2") << "the ball's own colour";
        // A ball carries the same bend as the track at that moment, otherwise it would be drawn
        // beside the curved surface.
        EXPECT_EQ(MaterialOf(ball).GetVector("_QOffset"), Track().Offset());
    }
}

TEST_F(QuorrelTrackTest, AfterAGateDrawingTheSwingEverySpawnIsOneSwingingBallOfItsColour) {
    EnterAndStart();
    // A gate to "Color1" whose stretch swings balls of colour number 0 ("Color3").
    Track().oldTag = "ChangeToColor3";
    // Gate draw 0, 14 spawns before the next gate, 1 for a swinging stretch and 0 for its colour
    // number. The 14 leaves room for the four spawns below without another gate coming in between.
    Engine::Random::PushScripted({0, 14, 1, 0});
    Track().CreateSlope({0.0f, 0.0f, 5000.0f});
    ASSERT_TRUE(Track().spawnMoveBall);
    ASSERT_EQ(Track().ballNumber, 0);
    for (const int side : {1, 2, 1}) {
        SCOPED_TRACE(side);
        const size_t live = LiveBalls().size();
        // A swinging spawn takes a single draw, the side it starts on.
        Engine::Random::PushScripted(side);
        SpawnOnce();
        // One ball more, where an ordinary row adds three.
        ASSERT_EQ(LiveBalls().size(), live + 1);
    }
    Engine::GameObject* ball = nullptr;
    for (Engine::GameObject* b : LiveBalls()) {
        // The last swinging ball found will do, since all balls of this stretch must share the tag
        // and the body settings checked below.
        if (b->GetComponent<Quorrel_BallController>()->move) ball = b;
    }
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Tag(), "Color3");
    // The balls of a standing row are kinematic; a swinging one is not.
    EXPECT_FALSE(ball->GetComponent<Engine::Rigidbody>()->IsKinematic());

    // From +12 towards the other side: 33 across in half a swing (pi / 5 s), then back.
    Engine::Random::PushScripted(1);
    SpawnOnce();
    Engine::GameObject* swinging = nullptr;
    for (Engine::GameObject* b : LiveBalls()) {
        // No frame has run since the spawns, so a ball started on this side still stands at
        // exactly 12.
        if (b->GetTransform()->Position().x == 12.0f && b->GetComponent<Quorrel_BallController>()->move) swinging = b;
    }
    ASSERT_NE(swinging, nullptr);
    // Half of the 33 units it crosses, negative because it starts towards the other side.
    EXPECT_FLOAT_EQ(swinging->GetComponent<Quorrel_BallController>()->velocity, -16.5f);
    float least = 12.0f;
    // 70 steps of 0.01 are 0.7 seconds, just over the pi / 5 = 0.628 that half a swing takes, so
    // the turning point at 12 - 33 = -21 falls inside the loop.
    for (int i = 0; i < 70; ++i) {
        Step(0.01);
        least = std::min(least, swinging->GetTransform()->Position().x);
    }
    EXPECT_NEAR(least, 12.0f - 33.0f, 1.0f);
}

TEST_F(QuorrelTrackTest, AColourThePoolCannotGiveIsLeftOutOfTheRow) {
    Enter(QuorrelScenes::kGame);
    Quorrel_ObjectPooling& pool = *Quorrel_ObjectPooling::SharedInstance.Get();
    // With growth switched off for every entry, the pool has only its existing balls to give.
    for (auto& item : pool.itemsToPool) item.shouldExpand = false;
    for (const auto& h : pool.pooledObjects) {
        // An active ball counts as taken, so raising all balls of one colour uses that colour up.
        if (h.Get()->Tag() == "Color1") h.Get()->SetActive(true);
    }
    EXPECT_EQ(pool.GetPooledObjectByTag("Color1"), nullptr);
    // Counted after the balls above were raised, so the difference is the new row alone: two balls
    // instead of three, with one lane left empty.
    const size_t live = LiveBalls().size();
    Track().CreateBall({0.0f, 0.0f, 5000.0f});
    EXPECT_EQ(LiveBalls().size(), live + 2);

    // The first entry is the one for "Color1". Once it may grow, the same request succeeds and the
    // pool is exactly one ball larger.
    pool.itemsToPool[0].shouldExpand = true;
    const size_t pooled = pool.pooledObjects.size();
    EXPECT_NE(pool.GetPooledObjectByTag("Color1"), nullptr);
    EXPECT_EQ(pool.pooledObjects.size(), pooled + 1);
}

}  // namespace
}  // namespace Lumora::Testing
