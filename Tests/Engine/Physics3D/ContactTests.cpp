/*
 * These tests run small scenes through the 3D physics and compare the trigger and collision
 * callbacks with the exact text written to a log. Most place overlapping boxes, attach recorders,
 * run frames with Step and then count or compare log entries, often clearing the log between
 * phases so that only the newest events are judged. Two parameterised suites cover which pairs
 * report and how a pair ends. Others change or destroy objects between steps or inside a callback.
 * The last fixture hands its own helpers, log and hook to a shared rule table.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/ContactTracker3D.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Tests/Engine/Physics3D/Physics3DTest.h"
#include "Tests/Support/ContactRuleTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;

class ContactTest : public Physics3DTest {};

// ---------------------------------------------------------------- the contact rule

struct RuleCase {
    const char* name;
    Physics3DTest::Kind a;
    bool aTrigger;
    Physics3DTest::Kind b;
    bool bTrigger;
    const char* expected;  // event both sides hear, or "" for silence
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name;
// without it a failing case would be shown as raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Deriving from both bases gives the TEST_P body the scene helpers as well as GetParam().
class ContactRuleTest : public Physics3DTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ContactRuleTest, OverlappingPairReportsByTheRule) {
    const RuleCase& c = GetParam();
    // Both boxes have side 1, so A covers x from -0.5 to 0.5 and B from 0 to 1. They overlap by
    // 0.5 in every case, which leaves body kind and trigger flag as the only things that decide
    // the result.
    Engine::GameObject* a = Box("A", {0, 0, 0}, c.a, c.aTrigger);
    Engine::GameObject* b = Box("B", {0.5f, 0, 0}, c.b, c.bTrigger);
    // Dynamic bodies float, so the pair stays where it was put.
    for (Engine::GameObject* go : {a, b}) {
        // A static box is built without a Rigidbody, so the lookup can give null and has to be
        // tested.
        if (auto* rb = go->GetComponent<Engine::Rigidbody>()) rb->SetUseGravity(false);
    }
    Record(a);
    Record(b);
    Step();

    const std::string expected = c.expected;
    // An empty expectation means silence: no entry of any kind may appear, neither a trigger nor a
    // collision event.
    if (expected.empty()) {
        EXPECT_TRUE(events.empty()) << c.name << ": " << (events.empty() ? "" : events.front());
    } else {
        EXPECT_EQ(Count("A " + expected + " B"), 1) << c.name;
        EXPECT_EQ(Count("B " + expected + " A"), 1) << c.name;
        // The total of 2 rules out extra entries that the two counts above would miss, such as a
        // collision event reported beside the trigger event.
        EXPECT_EQ(events.size(), 2u) << c.name;
    }
}

using K = Physics3DTest::Kind;
// Rows differ in body kind and trigger flag. As they show, two static sides stay silent even with
// a trigger, one trigger plus at least one body gives TriggerEnter, and two solids give
// CollisionEnter only if one of them is dynamic.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactRuleTest,
    ::testing::Values(
        RuleCase{"static solid / static solid", K::Static, false, K::Static, false, ""},
        RuleCase{"static trigger / static solid", K::Static, true, K::Static, false, ""},
        RuleCase{"static trigger / static trigger", K::Static, true, K::Static, true, ""},
        RuleCase{"kinematic trigger / static solid", K::Kinematic, true, K::Static, false, "TriggerEnter"},
        RuleCase{"kinematic solid / static trigger", K::Kinematic, false, K::Static, true, "TriggerEnter"},
        RuleCase{"kinematic solid / static solid", K::Kinematic, false, K::Static, false, ""},
        RuleCase{"kinematic solid / kinematic solid", K::Kinematic, false, K::Kinematic, false, ""},
        RuleCase{"kinematic trigger / kinematic solid", K::Kinematic, true, K::Kinematic, false, "TriggerEnter"},
        RuleCase{"dynamic solid / static solid", K::Dynamic, false, K::Static, false, "CollisionEnter"},
        RuleCase{"dynamic solid / static trigger", K::Dynamic, false, K::Static, true, "TriggerEnter"},
        RuleCase{"dynamic solid / kinematic solid", K::Dynamic, false, K::Kinematic, false, "CollisionEnter"},
        RuleCase{"dynamic solid / dynamic solid", K::Dynamic, false, K::Dynamic, false, "CollisionEnter"},
        RuleCase{"dynamic trigger / dynamic trigger", K::Dynamic, true, K::Dynamic, true, "TriggerEnter"}),
    [](const ::testing::TestParamInfo<RuleCase>& tested) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must be unique within the suite. "static solid / static solid" becomes
        // "static_solid___static_solid", the space, slash and space giving three underscores.
        std::string n = tested.param.name;
        for (char& ch : n) {
            // The cast is needed because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

// ---------------------------------------------------------------- enter, stay, exit

TEST_F(ContactTest, EveryComponentOfBothObjectsHearsEnterOnceThenOneStayPerFixedStep) {
    Engine::GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic, true);
    Engine::GameObject* wall = Box("Wall", {0.5f, 0, 0});
    Record(mover);
    Record(mover);
    Record(wall);

    // One frame of three fixed steps.
    Step(0.06);
    EXPECT_EQ(Count("Mover TriggerEnter Wall"), 2);  // two recorders on the mover
    EXPECT_EQ(Count("Wall TriggerEnter Mover"), 1);
    // The first of the three fixed steps reports the enter and the other two report stays, so the
    // mover's two recorders write 2 x 2 = 4 entries and the wall's single recorder writes 2.
    EXPECT_EQ(Count("Mover TriggerStay Wall"), 4);
    EXPECT_EQ(Count("Wall TriggerStay Mover"), 2);

    events.clear();
    Step();
    // The full comparison also fixes the order: the older object's recorders all hear before the
    // other side does. The outer parentheses keep the commas in the braces from being read as
    // macro argument separators.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Mover TriggerStay Wall", "Mover TriggerStay Wall", "Wall TriggerStay Mover"}));
}

TEST_F(ContactTest, AFrameWithoutFixedStepReportsNothing) {
    Engine::GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic, true);
    Box("Wall", {0.5f, 0, 0});
    Record(mover);
    // Half of a 20 ms fixed step. The time is carried over, so the second 10 ms frame completes
    // the step and only then is the overlap reported.
    Step(0.01);
    EXPECT_TRUE(events.empty());
    Step(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"Mover TriggerEnter Wall"});
}

TEST_F(ContactTest, KinematicBodyMovedByItsTransformIntoAStaticTriggerEntersAndLeaves) {
    Engine::GameObject* player = Box("Player", {-5, 0, 0}, Kind::Kinematic);
    Engine::GameObject* pickup = Box("Pickup", {0, 0, 0}, Kind::Static, true);
    Record(player);
    Record(pickup);

    // The player covers x from -5.5 to -4.5 and the pickup from -0.5 to 0.5, so this step must
    // find nothing.
    Step();
    EXPECT_TRUE(events.empty());

    // At 0.2 the player reaches from -0.3 to 0.7, into the pickup. Only the transform is written
    // here, so the physics has to pick up the new place by itself at the next step.
    player->GetTransform()->SetPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Player TriggerEnter Pickup", "Pickup TriggerEnter Player"}));

    events.clear();
    player->GetTransform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Player TriggerExit Pickup", "Pickup TriggerExit Player"}));
    events.clear();
    // One more step shows that the exit is not repeated once the pair is gone.
    Step();
    EXPECT_TRUE(events.empty());
}

// One way to end a contact. The end action is a plain function pointer, so the lambdas in the
// table cannot capture anything and get the mover as their argument. moverHearsExit is false where
// the action leaves the mover inactive or destroyed.
struct EndCase {
    const char* name;
    void (*end)(Engine::GameObject* mover);
    bool moverHearsExit;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactEndTest : public Physics3DTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, PairEndsWithOneExitAndNothingAfter) {
    const EndCase& c = GetParam();
    Engine::GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic, true);
    Engine::GameObject* wall = Box("Wall", {0.5f, 0, 0});
    Record(mover);
    Record(wall);
    Step();
    ASSERT_EQ(Count("Wall TriggerEnter Mover"), 1);

    // The log must be cleared before the action runs, because an exit can be written inside the
    // call itself, as when a collider is disabled. Clearing afterwards would lose that entry.
    events.clear();
    c.end(mover);
    Step();
    // The second step would reveal a repeated exit, or a stay or enter that arrives late.
    Step();
    EXPECT_EQ(Count("Wall TriggerExit Mover"), 1) << c.name;
    // The wall hears an exit in every case, but the mover only while its object is still there and
    // active. Disabling just the collider leaves the object active, so its recorder still hears.
    EXPECT_EQ(Count("Mover TriggerExit Wall"), c.moverHearsExit ? 1 : 0) << c.name;
    EXPECT_EQ(CountContaining("Stay"), 0) << c.name;
    EXPECT_EQ(CountContaining("Enter"), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContactEndTest,
    ::testing::Values(EndCase{"Separation",
                              [](Engine::GameObject* m) {
                                  m->GetTransform()->SetPosition({10, 0, 0});
                              },
                              true},
                      EndCase{"ColliderDisabled",
                              [](Engine::GameObject* m) { m->GetComponent<Engine::Collider>()->SetEnabled(false); },
                              true},
                      EndCase{"ObjectDeactivated", [](Engine::GameObject* m) { m->SetActive(false); }, false},
                      EndCase{"ObjectDestroyed", [](Engine::GameObject* m) { Engine::Destroy(m); }, false}),
    [](const ::testing::TestParamInfo<EndCase>& tested) { return std::string(tested.param.name); });

TEST_F(ContactTest, DisablingAColliderEndsItsPairAtOnce) {
    Engine::GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic, true);
    Engine::GameObject* wall = Box("Wall", {0.5f, 0, 0});
    Record(wall);
    Step();
    events.clear();
    mover->GetComponent<Engine::Collider>()->SetEnabled(false);
    // There is no Step between disabling and this check: the exit has to be delivered from within
    // SetEnabled.
    EXPECT_EQ(events, std::vector<std::string>{"Wall TriggerExit Mover"});
    mover->GetComponent<Engine::Collider>()->SetEnabled(true);
    Step();
    // Enabling the collider again starts a new pair, so the wall hears a second enter rather than
    // a stay. The log was cleared after the first one, hence the count of 1.
    EXPECT_EQ(Count("Wall TriggerEnter Mover"), 1);
}

TEST_F(ContactTest, ObjectDestroyedInItsCallbackHearsAndCausesNothingMore) {
    Engine::GameObject* coin = Box("Coin", {0, 0, 0}, Kind::Static, true);
    Engine::GameObject* player = Box("Player", {0.5f, 0, 0}, Kind::Kinematic);
    // The coin is the older collider, so it hears first; it takes itself away at once.
    ContactRecorder* first = Record(coin);
    Record(coin);
    Record(player);
    first->React = [coin](const std::string& event) {
        if (event == "TriggerEnter") Engine::Destroy(coin);
    };
    // The raw pointer cannot be asked whether its object still exists, so a handle is taken before
    // the coin destroys itself.
    Engine::Handle<Engine::GameObject> gone(coin);
    Step();
    // A single entry means that the coin's second recorder and the player's recorder were both
    // passed over once the first recorder had called Destroy. No exit follows either, since the
    // player never heard an enter.
    EXPECT_EQ(events, std::vector<std::string>{"Coin TriggerEnter Player"});
    EXPECT_FALSE(gone.Alive());

    events.clear();
    Step();
    Step();
    // The streamed message is evaluated only if the expectation fails, and in that case the log
    // has an entry for front() to return.
    EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(ContactTest, DestroyingTheOtherSideInACallbackStopsTheRestOfItsEvents) {
    Engine::GameObject* player = Box("Player", {0, 0, 0}, Kind::Kinematic);
    // CoinA covers x from -0.2 to 0.8 and CoinB from -0.8 to 0.2, so both overlap the player. They
    // also overlap each other, but two static triggers report nothing, which leaves just the two
    // pairs with the player.
    Engine::GameObject* coinA = Box("CoinA", {0.3f, 0, 0}, Kind::Static, true);
    Engine::GameObject* coinB = Box("CoinB", {-0.3f, 0, 0}, Kind::Static, true);
    ContactRecorder* rec = Record(player);
    Record(coinA);
    Record(coinB);
    rec->React = [coinB](const std::string& event) {
        if (event == "TriggerEnter") Engine::Destroy(coinB);
    };
    Step();
    // The player hears CoinA first (older pair), destroys CoinB, and then hears nothing about CoinB.
    EXPECT_EQ(Count("Player TriggerEnter CoinA"), 1);
    // Destroying CoinB must not cut short the pair being reported, so CoinA still gets its own
    // enter.
    EXPECT_EQ(Count("CoinA TriggerEnter Player"), 1);
    // The substring search covers both directions and every event, so CoinB may appear neither as
    // listener nor as the other side, not even in an exit.
    EXPECT_EQ(CountContaining("CoinB"), 0);
}

TEST_F(ContactTest, FreeingTheOtherSideInACallbackIsSafe) {
    Engine::GameObject* player = Box("Player", {0, 0, 0}, Kind::Kinematic);
    Engine::GameObject* coin = Box("Coin", {0.3f, 0, 0}, Kind::Static, true);
    ContactRecorder* first = Record(player);
    Record(player);
    Record(coin);
    first->React = [coin](const std::string& event) {
        // Unlike Destroy, this removes the coin during the call, while its enter is still being
        // handed out. The exits raised by it run React again before the call returns, and the test
        // on the event name keeps that nested run from destroying the coin a second time.
        if (event == "TriggerEnter") Engine::DestroyImmediate(coin);
    };
    Step();
    // The coin's pair ends as it goes, so the player hears the exit (on both recorders); the second recorder's enter
    // is skipped since the coin no longer exists.
    EXPECT_EQ(events, (std::vector<std::string>{"Player TriggerEnter Coin", "Player TriggerExit Coin",
                                                "Player TriggerExit Coin"}));
    events.clear();
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(ContactTest, DisabledAndInactiveCollidersMakeNoContacts) {
    Engine::GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic, true);
    Engine::GameObject* off = Box("Off", {0.5f, 0, 0});
    Engine::GameObject* asleep = Box("Inactive", {-0.5f, 0, 0});
    // Both neighbours overlap the mover and would report by the rule for a kinematic trigger and a
    // static solid. They are switched off before the first step, so no pair exists yet and no exit
    // can be due.
    off->GetComponent<Engine::Collider>()->SetEnabled(false);
    asleep->SetActive(false);
    Record(mover);
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(ContactTest, CallbacksReachTheBodyObjectOfAChildCollider) {
    Engine::GameObject* car = Engine::GameObject::Create("Car");
    auto* rb = car->AddComponent<Engine::Rigidbody>();
    rb->SetIsKinematic(true);
    Engine::GameObject* bumper = Engine::GameObject::Create("Bumper", car->GetTransform());
    bumper->GetTransform()->SetLocalPosition({0, 0, 1});
    // The bumper has a collider but no body of its own and counts as part of the car's kinematic
    // body. Were it taken as static, a static solid against the gate's static trigger would be
    // silent.
    bumper->AddComponent<Engine::BoxCollider>();
    Engine::GameObject* gate = Box("Gate", {0, 0, 1.2f}, Kind::Static, true);
    Record(car);
    Record(bumper);
    Record(gate);
    Step();
    EXPECT_EQ(Count("Bumper TriggerEnter Gate"), 1);
    EXPECT_EQ(Count("Car TriggerEnter Gate"), 1);
    // The gate is told about the object that holds the collider, not the one that holds the body,
    // although both the bumper and the car hear about the gate.
    EXPECT_EQ(Count("Gate TriggerEnter Bumper"), 1);
    EXPECT_EQ(rb->AttachedColliders().size(), 1u);
}

TEST_F(ContactTest, CollisionCarriesTheOtherSideContactsAndImpulse) {
    Engine::GameObject* ground = Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {10, 1, 10});
    ground->SetTag("Floor");
    ground->SetLayer(5);
    Engine::GameObject* crate = Box("Crate", {0, 0.5f, 0}, Kind::Dynamic);
    auto* rb = crate->GetComponent<Engine::Rigidbody>();
    // The ground's top and the crate's bottom both lie at y = 0, so the crate touches at the start
    // and the downward speed gives the contact something to stop.
    rb->SetVelocity({0, -3, 0});
    ContactRecorder* rec = Record(crate);
    ContactRecorder* floorRec = Record(ground);
    Step();
    ASSERT_EQ(Count("Crate CollisionEnter Ground"), 1);
    const Engine::Collision& c = rec->LastCollision;
    EXPECT_EQ(c.GameObject, ground);
    EXPECT_EQ(c.GameObject->Tag(), "Floor");
    EXPECT_EQ(c.GameObject->Layer(), 5);
    // The ground has no Rigidbody, so the body field is null; the object, its transform and its
    // collider still identify the other side.
    EXPECT_EQ(c.Rigidbody, nullptr);
    EXPECT_EQ(c.Transform, ground->GetTransform());
    EXPECT_EQ(c.ThisCollider, crate->GetComponent<Engine::Collider>());
    // The contacts are read from the recorder's own copy, because the recorder empties the
    // Contacts member of the collision it keeps.
    ASSERT_FALSE(rec->LastContacts.empty());
    for (const Engine::ContactPoint& p : rec->LastContacts) {
        EXPECT_NEAR(p.Normal.y, 1.0f, 1e-3f);  // from the ground towards the crate
        EXPECT_NEAR(p.Point.y, 0.0f, 0.05f);
        EXPECT_LE(p.Separation, Engine::ContactTracker3D::kContactOffset);
        EXPECT_EQ(p.OtherCollider, ground->GetComponent<Engine::Collider>());
    }
    EXPECT_GT(c.Impulse.y, 0.0f);
    // The result is 0 - (-3) = 3, so the collision carries the speed from before the contact
    // stopped the crate.
    EXPECT_NEAR(c.RelativeVelocity.y, 3.0f, 1e-3f);  // the ground's velocity minus the crate's

    const Engine::Collision& g = floorRec->LastCollision;
    // The same contact seen from the ground: the other side is now the crate, and both the normal
    // and the impulse change sign.
    EXPECT_EQ(g.Rigidbody, rb);
    ASSERT_FALSE(floorRec->LastContacts.empty());
    EXPECT_NEAR(floorRec->LastContacts[0].Normal.y, -1.0f, 1e-3f);
    EXPECT_LT(g.Impulse.y, 0.0f);
}

TEST_F(ContactTest, IgnoredLayerPairsMakeNoContactsUntilAllowedAgain) {
    Engine::GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic, true);
    Engine::GameObject* wall = Box("Wall", {0.5f, 0, 0});
    mover->SetLayer(8);
    wall->SetLayer(9);
    Engine::Physics::IgnoreLayerCollision(8, 9);
    Record(mover);
    Step();
    EXPECT_TRUE(events.empty());
    // The third argument false lifts the ban. The boxes have overlapped all along, so the next
    // step reports an enter without anything having moved.
    Engine::Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"Mover TriggerEnter Wall"});
    events.clear();
    // A layer change made behind the physics' back is noticed at the next step.
    wall->SetLayer(8);
    // The wall now shares layer 8 with the mover, so it is the pair 8 and 8 that has to be ignored
    // to end their contact.
    Engine::Physics::IgnoreLayerCollision(8, 8);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"Mover TriggerExit Wall"});
}

TEST_F(ContactTest, TurningATriggerSolidMovesItBetweenItsBodyAndItsOwnObject) {
    Engine::GameObject* ground = Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Engine::GameObject* crate = Box("Crate", {0, 0.6f, 0}, Kind::Dynamic, true);
    Record(ground);
    RunFrames(10);
    // A trigger does not hold the crate up: it falls through the ground, reporting a trigger contact.
    EXPECT_LT(crate->GetTransform()->Position().y, 0.4f);
    EXPECT_EQ(Count("Ground TriggerEnter Crate"), 1);

    events.clear();
    crate->GetTransform()->SetPosition({0, 0.6f, 0});
    // Moving the crate back does not remove the speed it gained while falling, so that is cleared
    // separately before it is dropped again.
    crate->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3::zero);
    crate->GetComponent<Engine::Collider>()->SetIsTrigger(false);
    RunFrames(50);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.02f);
    // The change from trigger to solid ends the trigger contact once and starts a collision
    // contact once; the pair does not carry over from one kind to the other.
    EXPECT_EQ(Count("Ground TriggerExit Crate"), 1);
    EXPECT_EQ(Count("Ground CollisionEnter Crate"), 1);
}

TEST_F(ContactTest, ObjectsOfAnUnloadingSceneHearNoExits) {
    int built = 0;
    // The builder runs again for each load, creating a new pair and adding recorders that write to
    // the same log.
    Engine::SceneRegistry::Register("Arena", "Assets/Scenes/Arena.scene", [this, &built](Engine::Scene&) {
        ++built;
        Record(Box("Mover", {0, 0, 0}, Kind::Kinematic, true));
        Record(Box("Wall", {0.5f, 0, 0}));
    });
    ASSERT_TRUE(Rt().LoadSceneNow("Arena"));
    Step();
    ASSERT_EQ(Count("Wall TriggerEnter Mover"), 1);
    events.clear();
    // The load is only requested here and takes place during the following Step, whereas
    // LoadSceneNow above had finished when it returned. Mover and Wall are still in contact when
    // their scene goes.
    Engine::SceneManager::LoadScene("Arena");
    Step();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(CountContaining("Exit"), 0);
    Step();
    // The log was cleared before the reload, so this one enter belongs to the newly built pair and
    // may have come in either of the two frames.
    EXPECT_EQ(Count("Wall TriggerEnter Mover"), 1);
    // The registered builder holds a reference to the local counter and a pointer to this fixture,
    // so it must be gone before they are.
    Engine::SceneRegistry::Clear();
}

TEST_F(ContactTest, APairWhoseBodiesSleepGoesOnStayingEachStep) {
    Box("Ground", {0, -0.5f, 0}, Kind::Static, false, {20, 1, 20});
    Engine::GameObject* crate = Box("Crate", {0, 0.6f, 0}, Kind::Dynamic);
    auto* rb = crate->GetComponent<Engine::Rigidbody>();
    Record(crate);
    // The stays can only be judged once the body is really asleep, so the test stops here if that
    // does not happen within the limit.
    ASSERT_TRUE(Rt().RunUntil([&] { return rb->IsSleeping(); }, 500));
    events.clear();
    RunFrames(3, 0.02);
    // Three frames of 20 ms are three fixed steps, so a sleeping pair still has to give exactly
    // three stays, with no exit or new enter among them.
    EXPECT_EQ(events, (std::vector<std::string>(3, "Crate CollisionStay Ground")));
}

// ---------------------------------------------------------------- the shared rule table

class Physics3DRuleTest : public Physics3DTest {
public:
    // Builds one side of a pair for the shared table. The members here are public because the
    // table works on the fixture from outside the class.
    Engine::GameObject* MakeRuleSide(const std::string& name, const RuleSide& side, float x) {
        const Kind kind = side.body == Engine::ContactRule::Body::None        ? Kind::Static
                          : side.body == Engine::ContactRule::Body::Kinematic ? Kind::Kinematic
                                                                              : Kind::Dynamic;
        // With onChild, a side called "A" gets a root "ABody" for the body and a child "A" for the
        // collider. The collider's object thus keeps the plain name in both layouts, and the other
        // side's log entries read the same.
        Engine::GameObject* root = Engine::GameObject::Create(side.onChild ? name + "Body" : name);
        root->GetTransform()->SetPosition({x, 0, 0});
        // Dynamic bodies float, so the pair stays where it was put.
        if (Engine::Rigidbody* rb = AddBody(root, kind)) rb->SetUseGravity(false);
        Engine::GameObject* holder = side.onChild ? Engine::GameObject::Create(name, root->GetTransform()) : root;
        holder->AddComponent<Engine::BoxCollider>()->SetIsTrigger(side.trigger);
        AddRuleRecorder(holder);
        // In the child layout both the collider's object and the body's object get a recorder, as
        // callbacks reach both of them.
        if (side.onChild) AddRuleRecorder(root);
        // The caller gets the root, which owns the body and, in the child layout, the collider's
        // object below it.
        return root;
    }
    void AddRuleRecorder(Engine::GameObject* go) {
        ContactRecorder* r = go->AddComponent<ContactRecorder>();
        r->Log = &RuleLog;
        // OnRuleCallback is looked up at each event rather than copied, so it can be set or
        // replaced after the sides are built. It is tested first because calling an empty
        // std::function throws.
        r->React = [this, go](const std::string&) {
            if (OnRuleCallback) OnRuleCallback(go);
        };
    }
    void RuleStep() { Step(); }

    std::vector<std::string> RuleLog;
    std::function<void(Engine::GameObject*)> OnRuleCallback;
};

TEST_F(Physics3DRuleTest, SharedContactRuleTable) {
    RunContactRuleTable(*this);
}

}  // namespace
}  // namespace Lumora::Testing
