/*
 * Checks which contact events two touching objects hear, in what order, and what ends a touching
 * pair. Objects built by the fixture write each callback into Events as "hearer:kind other", where
 * TE, TS and TX stand for trigger enter, stay and exit, and CE and CS for collision enter and
 * stay. A test places objects so that they overlap or will meet, steps the world, and compares the
 * log. Since the log keeps growing, tests clear it between phases so that a count covers just the
 * steps since. The closing part runs a shared rule table against the 2D world through an adapter
 * fixture with its own recorder and log.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Tests/Engine/Physics2D/Physics2DFixture.h"
#include "Tests/Support/ContactRuleTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace Lumora::Testing {
namespace {

// One half of a pair: the kind of body the object has, and whether its collider is a trigger.
struct Side {
    BodyKind body;
    bool trigger;
};
// What both sides should hear when they overlap; there is no case where just one side hears an
// enter.
enum class Expect { Silent, Trigger, Collision };
struct RuleCase {
    const char* name;
    Side a, b;
    Expect expect;
};

// The rows follow three rules. A pair in which neither side is kinematic or dynamic is silent. If
// one side can move and either collider is a trigger, both hear trigger events. Two solids report
// a collision when at least one is dynamic, so kinematic against static or kinematic stays silent.
const RuleCase kRuleCases[] = {
    {"static-static silent", {BodyKind::None, false}, {BodyKind::None, false}, Expect::Silent},
    {"trigger without a body on either side silent", {BodyKind::None, true}, {BodyKind::None, false}, Expect::Silent},
    {"static-body trigger against static collider silent",
     {BodyKind::Static, true},
     {BodyKind::None, false},
     Expect::Silent},
    {"kinematic trigger against static collider fires",
     {BodyKind::Kinematic, true},
     {BodyKind::None, false},
     Expect::Trigger},
    {"kinematic solid against static trigger fires",
     {BodyKind::Kinematic, false},
     {BodyKind::None, true},
     Expect::Trigger},
    {"kinematic trigger against kinematic solid fires",
     {BodyKind::Kinematic, true},
     {BodyKind::Kinematic, false},
     Expect::Trigger},
    {"kinematic trigger against static-body trigger fires",
     {BodyKind::Kinematic, true},
     {BodyKind::Static, true},
     Expect::Trigger},
    {"dynamic trigger against static collider fires",
     {BodyKind::Dynamic, true},
     {BodyKind::None, false},
     Expect::Trigger},
    {"kinematic solid against static collider silent",
     {BodyKind::Kinematic, false},
     {BodyKind::None, false},
     Expect::Silent},
    {"kinematic solid against kinematic solid silent",
     {BodyKind::Kinematic, false},
     {BodyKind::Kinematic, false},
     Expect::Silent},
    {"dynamic solid against static collider fires",
     {BodyKind::Dynamic, false},
     {BodyKind::None, false},
     Expect::Collision},
    {"dynamic solid against static body fires",
     {BodyKind::Dynamic, false},
     {BodyKind::Static, false},
     Expect::Collision},
    {"dynamic solid against kinematic solid fires",
     {BodyKind::Dynamic, false},
     {BodyKind::Kinematic, false},
     Expect::Collision},
};

TEST_F(Physics2DTest, ContactRuleTable) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        Physics2D::SetGravity(Vector2::zero);
        // Also removes exits that the clean-up of the previous row may have logged.
        Events.clear();
        GameObject* a = MakeBox("A", {0.0f, 0.0f}, c.a.body, c.a.trigger);
        // Boxes 1 wide and 0.6 apart overlap by 0.4 from the start, so a single step is enough to
        // begin the pair.
        GameObject* b = MakeBox("B", {0.6f, 0.0f}, c.b.body, c.b.trigger);
        FixedSteps(1);
        const char* enter = c.expect == Expect::Collision ? "CE" : "TE";
        if (c.expect == Expect::Silent) {
            EXPECT_TRUE(Events.empty()) << (Events.empty() ? "" : Events.front());
        } else {
            // Each side hears it once, naming the other.
            EXPECT_EQ(Count(std::string("A:") + enter + " B"), 1);
            EXPECT_EQ(Count(std::string("B:") + enter + " A"), 1);
            // The total rules out extra events, such as a stay in the same step or an event of the
            // other kind.
            EXPECT_EQ(static_cast<int>(Events.size()), 2);
        }
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

TEST_F(Physics2DTest, EveryComponentOfBothObjectsHearsItInOrder) {
    GameObject* a = MakeBox("A", {0.0f, 0.0f}, BodyKind::Kinematic, true);
    // Added after the fixture's own recorder, so it stands later in component order. It is made by
    // hand and needs its log and label set here.
    auto* second = a->AddComponent<ContactRecorder>();
    second->Log = &Events;
    second->Label = "A2";
    MakeBox("B", {0.5f, 0.0f});
    FixedSteps(1);
    // A was made first, so its side comes first; within an object, component order.
    EXPECT_EQ(Events, (std::vector<std::string>{"A:TE B", "A2:TE B", "B:TE A"}));
}

TEST_F(Physics2DTest, EnterOnceStayEachStepExitOnSeparation) {
    GameObject* mover = MakeBox("Mover", {-3.0f, 0.0f}, BodyKind::Kinematic, true);
    MakeBox("Wall", {0.0f, 0.0f});
    FixedSteps(2);
    EXPECT_TRUE(Events.empty());

    // Moving the Transform is enough: the next step takes the new position over. The mover now
    // spans -1 to 0 and overlaps the wall, which begins at -0.5.
    mover->GetTransform()->SetPosition({-0.5f, 0.0f, 0.0f});
    FixedSteps(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"Mover:TE Wall", "Wall:TE Mover"}));
    Events.clear();
    FixedSteps(3);
    // The enter step sent no stay, and the three steps after it send one each.
    EXPECT_EQ(Count("Mover:TS Wall"), 3);
    EXPECT_EQ(Count("Wall:TS Mover"), 3);
    EXPECT_EQ(CountKind("TE"), 0);
    auto* moverBox = mover->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(moverBox->IsTouching(*GameObject::Find("Wall")->GetComponent<BoxCollider2D>()));
    // The argument is a bit mask of layers. The wall is on layer 0, so bit 0 matches and bit 5
    // does not.
    EXPECT_TRUE(moverBox->IsTouchingLayers(1 << 0));
    EXPECT_FALSE(moverBox->IsTouchingLayers(1 << 5));

    // Two fixed steps in one frame: one stay per step.
    Events.clear();
    // A frame of 0.04 s holds two fixed steps of 0.02 s.
    RunFrames(1, 0.04);
    EXPECT_EQ(Count("Mover:TS Wall"), 2);

    Events.clear();
    // Jumps to the far side, where the mover spans 2.5 to 3.5 and is clear of the wall's edge at
    // 0.5.
    mover->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});
    FixedSteps(1);
    EXPECT_EQ(Events, (std::vector<std::string>{"Mover:TX Wall", "Wall:TX Mover"}));
    // Without a mask it asks about any layer, so nothing at all is touched any more.
    EXPECT_FALSE(moverBox->IsTouchingLayers());
    Events.clear();
    FixedSteps(3);
    EXPECT_TRUE(Events.empty());
}

TEST_F(Physics2DTest, PairsThatEndAndBeginAgainAreHeardEveryTime) {
    GameObject* mover = MakeBox("Mover", {-3.0f, 0.0f}, BodyKind::Kinematic, true);
    constexpr int kWalls = 5, kRounds = 3;
    // Walls 1 wide stand 3 apart, which leaves gaps of 2, so the mover touches a single wall at a
    // time.
    for (int i = 0; i < kWalls; ++i) MakeBox("Wall" + std::to_string(i), {3.0f * static_cast<float>(i), 0.0f});
    // The mover visits the walls one by one, round after round: each visit ends one pair and begins another.
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kWalls; ++i) {
            mover->GetTransform()->SetPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
            // One step must deliver both the exit from the last wall and the enter at the new one.
            FixedSteps(1);
        }
    }
    for (int i = 0; i < kWalls; ++i) {
        const std::string wall = "Wall" + std::to_string(i);
        SCOPED_TRACE(wall);
        EXPECT_EQ(Count(wall + ":TE Mover"), kRounds);
        EXPECT_EQ(Count("Mover:TE " + wall), kRounds);
        // The mover is still inside the last wall when the rounds end, so that wall has heard one
        // exit less: 2 of 3.
        EXPECT_EQ(Count(wall + ":TX Mover"), i + 1 < kWalls ? kRounds : kRounds - 1);
    }
    const auto* box = mover->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->IsTouching(*GameObject::Find("Wall4")->GetComponent<BoxCollider2D>()));
    EXPECT_FALSE(box->IsTouching(*GameObject::Find("Wall0")->GetComponent<BoxCollider2D>()));
}

TEST_F(Physics2DTest, ShapeRebuildWhileTouchingIsNotAnExit) {
    GameObject* zone = MakeBox("Zone", {0.0f, 0.0f}, BodyKind::None, true);
    MakeBox("Crate", {0.8f, 0.0f}, BodyKind::Kinematic);
    FixedSteps(1);
    Events.clear();
    // Both edits force a new shape while the pair touches. The zone then spans -0.65 to 0.85 and
    // still overlaps the crate, which begins at 0.3, so the pair must carry over from the old
    // shape to the new one.
    zone->GetComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
    zone->GetComponent<BoxCollider2D>()->SetOffset({0.1f, 0.0f});
    FixedSteps(2);
    EXPECT_EQ(CountKind("TX"), 0);
    EXPECT_EQ(CountKind("TE"), 0);
    EXPECT_EQ(Count("Zone:TS Crate"), 2);
}

// What ends a touching pair, and who hears the exit.
struct EndCase {
    const char* name;
    std::function<void(GameObject*)> act;  // on A, the kinematic trigger
    // False where A's own object is inactive or destroyed by the time the exit goes out; B hears
    // the exit in every case.
    bool aHearsExit;
};

TEST_F(Physics2DTest, ExitOnDisableDeactivateDestroy) {
    const EndCase cases[] = {
        {"collider disabled", [](GameObject* a) { a->GetComponent<BoxCollider2D>()->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject* a) { a->SetActive(false); }, false},
        {"object destroyed", [](GameObject* a) { Destroy(a); }, false},
        {"parent destroyed", [](GameObject* a) { Destroy(a->GetTransform()->Parent()->GetGameObject()); }, false},
        {"body not simulated", [](GameObject* a) { a->GetComponent<Rigidbody2D>()->SetSimulated(false); }, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        // The parent may be destroyed by the case itself. The handle can tell, whereas the raw
        // pointer would be left dangling.
        const Handle<GameObject> parentHandle(parent);
        GameObject* a = MakeBox("A", {0.0f, 0.0f}, BodyKind::Kinematic, true);
        // A sits under a parent in every case, so that all cases start from the same layout and
        // not just the one that destroys the parent.
        a->GetTransform()->SetParent(parent->GetTransform());
        GameObject* b = MakeBox("B", {0.5f, 0.0f});
        // The first step gives the enter and the second a stay, which proves that the pair was
        // established before it is ended.
        FixedSteps(2);
        ASSERT_EQ(Count("B:TS A"), 1);
        Events.clear();

        c.act(a);
        // One step would do for the exit; the further ones would show a repeated exit or a stray
        // stay.
        FixedSteps(3);
        EXPECT_EQ(Count("B:TX A"), 1);
        EXPECT_EQ(Count("A:TX B"), c.aHearsExit ? 1 : 0);
        EXPECT_EQ(static_cast<int>(Events.size()), c.aHearsExit ? 2 : 1);
        // The world must forget the pair as well, or a stale record could name a destroyed
        // collider later.
        EXPECT_EQ(World->ContactPairCount(), 0u);
        Events.clear();
        // Takes A along where A still exists. The handle is empty only after the case that
        // destroyed the parent.
        if (parentHandle) DestroyImmediate(parentHandle.Get());
        DestroyImmediate(b);
    }
}

TEST_F(Physics2DTest, DisabledAndInactiveCollidersAreSilent) {
    GameObject* a = MakeBox("A", {0.0f, 0.0f}, BodyKind::Kinematic, true);
    a->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // Overlaps both A and B, so it would be heard if inactive objects were simulated.
    GameObject* c = MakeBox("C", {0.0f, 0.0f}, BodyKind::Kinematic, true);
    c->SetActive(false);
    MakeBox("B", {0.5f, 0.0f});
    FixedSteps(3);
    EXPECT_TRUE(Events.empty());

    // Enabled again, it enters once.
    a->GetComponent<BoxCollider2D>()->SetEnabled(true);
    FixedSteps(1);
    // C is still inactive, so the list holds just the one pair.
    EXPECT_EQ(Events, (std::vector<std::string>{"A:TE B", "B:TE A"}));
}

// Destroys the other object the first time it is entered.
struct Eater : Component {
    // Counts enters directly, independent of the log.
    int Entered = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++Entered;
        // Destroy takes effect at the end of the frame, so the object still exists during the
        // fixed steps that remain in it.
        Destroy(other.GetGameObject());
    }
};

TEST_F(Physics2DTest, ObjectDestroyedInACallbackProducesNoFurtherEvents) {
    GameObject* coin = MakeBox("Coin", {0.0f, 0.0f}, BodyKind::None, true);
    auto* eater = coin->AddComponent<Eater>();
    MakeBox("Player", {0.5f, 0.0f}, BodyKind::Kinematic);
    // Ghost and Player only meet edge to edge at x = 0, and two kinematic solids are silent
    // anyway, so the coin is the one source of events.
    GameObject* ghost = MakeBox("Ghost", {-0.5f, 0.0f}, BodyKind::Kinematic);
    (void)ghost;
    // Three fixed steps in this frame; the players are destroyed at its end.
    RunFrames(1, 0.06);
    EXPECT_EQ(eater->Entered, 2);
    // Both still overlap the coin in the second and third step, but an object already marked for
    // destruction brings no stays.
    EXPECT_EQ(CountKind("TS"), 0);
    // The coin hears each of them leave once, as they go; they hear nothing more.
    EXPECT_EQ(Count("Coin:TX Player"), 1);
    EXPECT_EQ(Count("Coin:TX Ghost"), 1);
    EXPECT_EQ(Count("Player:TX Coin"), 0);
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    Events.clear();
    // Steps on after the removal to show that no pair with a destroyed object lingers and reports
    // late.
    FixedSteps(3);
    EXPECT_TRUE(Events.empty());
}

// Removes things at once from inside a callback: the other object, or its own collider.
struct Remover : Component {
    // Picks what is removed: the other object, or, when false, the collider of this object.
    bool DestroyOther = true;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (DestroyOther) {
            // Gone before the callback returns, while events of the same step may still be
            // waiting. The dispatch therefore has to check that both sides still exist before it
            // delivers the next one.
            DestroyImmediate(other.GetGameObject());
        } else {
            // Here the objects survive but the touching pairs do not, so the remaining events of
            // the step have lost their ground.
            GetComponent<BoxCollider2D>()->SetEnabled(false);
        }
    }
};

TEST_F(Physics2DTest, RemovalsInsideCallbacksEndTheRestOfTheDispatchSafely) {
    GameObject* hole = MakeBox("Hole", {0.0f, 0.0f}, BodyKind::None, true);
    hole->AddComponent<Remover>();
    MakeBox("P1", {0.4f, 0.0f}, BodyKind::Kinematic);
    MakeBox("P2", {-0.4f, 0.0f}, BodyKind::Kinematic);
    FixedSteps(2);
    // Each is destroyed as the hole hears it enter: it hears nothing itself, and the hole hears its exit at once.
    EXPECT_EQ(Count("Hole:TE P1"), 1);
    EXPECT_EQ(Count("Hole:TX P1"), 1);
    EXPECT_EQ(Count("Hole:TE P2"), 1);
    // The sum must be 0: neither victim hears its own enter, and no stay follows for anyone.
    EXPECT_EQ(Count("P1:TE Hole") + Count("P2:TE Hole") + CountKind("TS"), 0);
    EXPECT_EQ(World->ContactPairCount(), 0u);

    // The hole switches its own collider off on the first enter: both pairs end, and only the side that heard an
    // enter hears an exit.
    Events.clear();
    hole->GetComponent<Remover>()->DestroyOther = false;
    hole->GetComponent<BoxCollider2D>()->SetEnabled(true);
    MakeBox("P3", {0.4f, 0.0f}, BodyKind::Kinematic);
    MakeBox("P4", {-0.4f, 0.0f}, BodyKind::Kinematic);
    FixedSteps(2);
    // P3 was made before P4 and is heard first. By P4's turn the collider is off, so that pair
    // ends with neither an enter nor an exit.
    EXPECT_EQ(Events, (std::vector<std::string>{"Hole:TE P3", "Hole:TX P3"}));
}

// Moves its object along x by code each frame.
struct Mover : Component {
    // Distance per frame, not per second.
    float Step = 0.1f;
    // Changes the Transform and not the body, so the physics learns of the move at the following
    // step.
    void Update() override { GetTransform()->Translate({Step, 0.0f, 0.0f}, Space::World); }
};

TEST_F(Physics2DTest, KinematicMovedByItsTransformInUpdateEntersStaticTrigger) {
    GameObject* player = MakeBox("Player", {-3.0f, 0.0f}, BodyKind::Kinematic);
    player->AddComponent<Mover>();
    MakeBox("Door", {0.0f, 0.0f}, BodyKind::None, true);
    int frames = 0;
    // The limit of 100 frames turns a missing event into a failed check and not an endless loop.
    while (Count("Door:TE Player") == 0 && frames < 100) {
        Step(0.02);
        ++frames;
    }
    ASSERT_EQ(Count("Door:TE Player"), 1);
    EXPECT_EQ(Count("Player:TE Door"), 1);
    // Update after frame k has moved it to -3 + 0.1k; the step of frame k+1 sees that. Edges meet at -1 (plus the
    // solver's skin).
    EXPECT_GE(frames, 20);
    // The step of frame 21 is the first to see x = -3 + 0.1 * 20 = -1; a frame either way allows
    // for rounding and the skin.
    EXPECT_LE(frames, 22);
    // The body holds the pose of the last step, one Update behind the Transform, hence frames - 1.
    EXPECT_NEAR(player->GetComponent<Rigidbody2D>()->Position().x, -3.0f + 0.1f * (frames - 1), 1e-4f);
}

// Keeps what each collision enter carried, so that it can be examined after the step. The three
// lists grow together, so one index means the same collision in all of them.
struct CollisionProbe : Component {
    std::vector<Collision2D> Enters;
    std::vector<std::vector<ContactPoint2D>> Points;
    std::vector<std::string> OtherNames;
    void OnCollisionEnter2D(const Collision2D& c) override {
        Enters.push_back(c);
        Points.emplace_back(c.Contacts.begin(), c.Contacts.end());
        // Joins the names reached through the object, the Transform and the collider's tag, so one
        // string checks all three ways to the other side.
        OtherNames.push_back(c.GetGameObject()->Name() + "/" + c.GetTransform()->Name() + "/" + c.Collider->Tag());
        // The points were copied above, and the stored collision's own list is emptied, so tests
        // read contacts from Points alone.
        Enters.back().Contacts = {};
    }
};

TEST_F(Physics2DTest, CollisionCarriesTheOtherSideContactsAndImpactVelocity) {
    GameObject* ground = MakeBox("Ground", {0.0f, 0.0f}, BodyKind::None, false, {10.0f, 1.0f});
    ground->SetTag("Floor");
    ground->SetLayer(9);
    auto* groundProbe = ground->AddComponent<CollisionProbe>();
    GameObject* ball = MakeCircle("Ball", {0.0f, 3.0f}, 0.5f, BodyKind::Dynamic);
    auto* ballProbe = ball->AddComponent<CollisionProbe>();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0.0f, -5.0f});
    Physics2D::SetGravity(Vector2::zero);
    // The gap of 2 takes 0.4 s at speed 5, so the ball lands after about 20 steps and the other 40
    // are spent resting.
    FixedSteps(60);
    ASSERT_EQ(ballProbe->Enters.size(), 1u);
    ASSERT_EQ(groundProbe->Enters.size(), 1u);

    const Collision2D& seenByBall = ballProbe->Enters[0];
    EXPECT_EQ(seenByBall.Collider, ground->GetComponent<BoxCollider2D>());
    // Collider and Rigidbody describe the other side, and the ground has no body. OtherRigidbody
    // is the hearer's own.
    EXPECT_EQ(seenByBall.Rigidbody, nullptr);
    EXPECT_EQ(seenByBall.OtherRigidbody, rb);
    EXPECT_EQ(ballProbe->OtherNames[0], "Ground/Ground/Floor");
    // The ground comes up at the ball at the impact speed.
    EXPECT_NEAR(seenByBall.RelativeVelocity.y, 5.0f, 1e-3f);
    ASSERT_FALSE(ballProbe->Points[0].empty());
    // The normal points from the other side towards the hearer: up for the ball, down for the
    // ground.
    EXPECT_NEAR(ballProbe->Points[0][0].Normal.y, 1.0f, 1e-4f);
    // The top of the ground, half its height of 1 above its centre.
    EXPECT_NEAR(ballProbe->Points[0][0].Point.y, 0.5f, 0.05f);

    const Collision2D& seenByGround = groundProbe->Enters[0];
    EXPECT_EQ(seenByGround.Rigidbody, rb);
    // The same impact seen from the other side, so the sign flips.
    EXPECT_NEAR(seenByGround.RelativeVelocity.y, -5.0f, 1e-3f);
    ASSERT_FALSE(groundProbe->Points[0].empty());
    EXPECT_NEAR(groundProbe->Points[0][0].Normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(groundProbe->OtherNames[0], "Ball/Ball/Untagged");
    // Resting on the ground: staying, not entering again.
    EXPECT_GT(Count("Ball:CS Ground"), 10);
}

TEST_F(Physics2DTest, IgnoredLayersNeitherCollideNorReport) {
    GameObject* ground = MakeBox("Ground", {0.0f, 0.0f}, BodyKind::None, false, {10.0f, 1.0f});
    ground->SetLayer(9);
    GameObject* ball = MakeCircle("Ball", {0.0f, 2.0f}, 0.5f, BodyKind::Dynamic);
    ball->SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the setting must hold for the pair and not for one
    // order of it.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    FixedSteps(60);
    EXPECT_TRUE(Events.empty());
    // In 1.2 s of free fall the ball drops about 7 units, far below the ground it would otherwise
    // have landed on.
    EXPECT_LT(Pos2(ball).y, -1.0f);

    // Allowed again: the next ball lands.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    // Placed 3 units aside, away from the path of the first ball.
    GameObject* second = MakeCircle("Second", {3.0f, 2.0f}, 0.5f, BodyKind::Dynamic);
    second->SetLayer(8);
    FixedSteps(60);
    EXPECT_EQ(Count("Second:CE Ground"), 1);
    // Ground top 0.5 plus radius 0.5 puts the resting centre at 1.
    EXPECT_NEAR(Pos2(second).y, 1.0f, 0.05f);

    // An object moved to another layer at run time is filtered by its new layer from the next step.
    Physics2D::IgnoreLayerCollision(8, 9, true);
    GameObject* third = MakeCircle("Third", {-3.0f, 2.0f}, 0.5f, BodyKind::Dynamic);
    third->SetLayer(8);
    // Long enough for the ball to be simulated on layer 8, yet it drops by just a few hundredths
    // and is still well above the ground when its layer changes.
    FixedSteps(3);
    third->SetLayer(0);
    FixedSteps(60);
    EXPECT_EQ(Count("Third:CE Ground"), 1);
    EXPECT_NEAR(Pos2(third).y, 1.0f, 0.05f);
}

// Game code that never installs a world: the first collider does, and the runtime's teardown takes it apart.
class Physics2DWithoutInstallTest : public EngineTest {};

TEST_F(Physics2DWithoutInstallTest, FirstColliderInstallsTheWorld) {
    // Nothing has installed a world yet, which the rest of the test depends on.
    EXPECT_EQ(PhysicsSystem2D::Find(&Rt()), nullptr);
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    ASSERT_NE(PhysicsSystem2D::Find(&Rt()), nullptr);
    RunFrames(5);
    EXPECT_LT(ball->GetTransform()->Position().y, 0.0f);
    // Both objects start at the origin, so the ball is inside the zone from the first step and
    // makes exactly one pair.
    EXPECT_EQ(PhysicsSystem2D::Find(&Rt())->ContactPairCount(), 1u);
}

TEST_F(Physics2DTest, SceneUnloadSendsNoExits) {
    // The boxes are made while the scene loads, so they belong to it and go when it is unloaded.
    SceneRegistry::Register("Arena", "Scenes/Arena", [this](Scene&) {
        MakeBox("A", {0.0f, 0.0f}, BodyKind::Kinematic, true);
        MakeBox("B", {0.5f, 0.0f});
    });
    SceneRegistry::Register("Empty", "Scenes/Empty", [](Scene&) {});
    ASSERT_TRUE(Rt().LoadSceneNow("Arena"));
    FixedSteps(2);
    // A stay shows that the pair was alive before the unload; without that, the silence afterwards
    // would prove nothing.
    ASSERT_EQ(Count("A:TS B"), 1);
    Events.clear();
    ASSERT_TRUE(Rt().LoadSceneNow("Empty"));
    FixedSteps(2);
    EXPECT_TRUE(Events.empty());
    // The silence must not come from bodies left behind: the world has to be empty too.
    EXPECT_EQ(World->BodyCount(), 0);
    SceneRegistry::Clear();
}

TEST_F(Physics2DTest, AnObjectThatOutlivesASceneUnloadHearsTheExitOfItsPairs) {
    GameObject* player = nullptr;
    SceneRegistry::Register("Arena", "Scenes/Arena", [this](Scene&) { MakeBox("Zone", {0.5f, 0.0f}); });
    SceneRegistry::Register("Empty", "Scenes/Empty", [](Scene&) {});
    ASSERT_TRUE(Rt().LoadSceneNow("Arena"));
    player = MakeBox("Player", {0.0f, 0.0f}, BodyKind::Kinematic, true);
    // Keeps the player through the next load, while the zone from the Arena scene is removed with
    // it.
    DontDestroyOnLoad(player);
    FixedSteps(1);
    ASSERT_EQ(Count("Player:TE Zone"), 1);
    Events.clear();
    ASSERT_TRUE(Rt().LoadSceneNow("Empty"));
    // The zone went with its scene without a word; the player, still here, is no longer inside it.
    EXPECT_EQ(Events, (std::vector<std::string>{"Player:TX Zone"}));
    Events.clear();
    // Later steps must not send the same exit again.
    FixedSteps(2);
    EXPECT_TRUE(Events.empty());
    SceneRegistry::Clear();
}

// ---------------------------------------------------------------- the shared rule table

// Writes what its object hears in the shared table's form: "<object> <Event> <other object>".
struct RuleRecorder2D : Engine::Component {
    // Both pointers are borrowed from the fixture, which has to outlive the component.
    std::vector<std::string>* Log = nullptr;
    // Points at the function object and not at a copy, so a hook assigned later also reaches
    // recorders that already exist.
    std::function<void(GameObject*)>* After = nullptr;

    // Logs first and runs the hook last, so a hook that destroys or disables this object cannot
    // lose the line. An unset or empty hook is skipped.
    void Write(const char* event, const Engine::Component& other) {
        Log->push_back(GetGameObject()->Name() + " " + event + " " + other.GetGameObject()->Name());
        if (After && *After) (*After)(GetGameObject());
    }
    void OnTriggerEnter2D(Collider2D& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("TriggerExit", other); }
    // The collision's Collider is the other side, so the line names the other object as the
    // trigger lines do.
    void OnCollisionEnter2D(const Collision2D& c) override { Write("CollisionEnter", *c.Collider); }
    void OnCollisionStay2D(const Collision2D& c) override { Write("CollisionStay", *c.Collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Write("CollisionExit", *c.Collider); }
};

// Adapter between the shared rule table and the 2D world: it builds one side from the table's
// description, steps the world, and holds the log and the hook. The members are public because the
// fixture object itself is passed to RunContactRuleTable.
class Physics2DRuleTest : public Physics2DTest {
public:
    // Builds one side at x. With onChild the body and the collider sit on separate objects: for
    // the name "A", the root "ABody" carries the body and its child "A" the collider. Otherwise a
    // single object named "A" has both. The root is returned in either case, so destroying the
    // result also removes the child.
    GameObject* MakeRuleSide(const std::string& name, const RuleSide& side, float x) {
        GameObject* root = GameObject::Create(side.onChild ? name + "Body" : name);
        root->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        // Any body kind other than None or Kinematic becomes Dynamic here.
        AddBody(root, side.body == ContactRule::Body::None        ? BodyKind::None
                      : side.body == ContactRule::Body::Kinematic ? BodyKind::Kinematic
                                                                  : BodyKind::Dynamic);
        GameObject* holder = side.onChild ? GameObject::Create(name, root->GetTransform()) : root;
        auto* box = holder->AddComponent<BoxCollider2D>();
        box->SetSize({1.0f, 1.0f});
        box->SetIsTrigger(side.trigger);
        AddRuleRecorder(holder);
        // The body's object listens too, under its own name, so the log shows whether events of a
        // child collider also reach the body above it.
        if (side.onChild) AddRuleRecorder(root);
        return root;
    }
    void AddRuleRecorder(GameObject* go) {
        auto* r = go->AddComponent<RuleRecorder2D>();
        r->Log = &RuleLog;
        // Passes the address of the member, so the table can set or clear the hook after the
        // objects are built.
        r->After = &OnRuleCallback;
    }
    void RuleStep() { FixedSteps(1); }

    std::vector<std::string> RuleLog;
    std::function<void(GameObject*)> OnRuleCallback;
};

TEST_F(Physics2DRuleTest, SharedContactRuleTable) {
    // Without gravity a dynamic side is not pulled away from where the table placed it.
    Physics2D::SetGravity(Vector2::zero);
    RunContactRuleTable(*this);
}

}  // namespace
}  // namespace Lumora::Testing
