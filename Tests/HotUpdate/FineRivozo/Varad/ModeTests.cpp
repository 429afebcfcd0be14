/*
 * Runs one set of checks over the three game scenes, whose table rows say which colours a scene
 * paints with and whether its lasers are painted too. An instanced material on a renderer is the
 * sign that it was painted; its colour must then be red or the row's second colour. A last test
 * covers the menus and a scene whose name is not in the table, which must stay unpainted and
 * return to itself.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/Varad/VaradSceneBuilder.h"
#include "Tests/HotUpdate/FineRivozo/Varad/VaradTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Lumora::Testing {
namespace {

using Ostrovane::OQVGameController;

// An empty Second means that the scene paints nothing, so PaintsLasers may be true only in a row
// that has a colour.
struct ModeCase {
    const char* Game;
    const char* Menu;
    std::optional<Engine::Color> Second;
    bool PaintsLasers;
};

// GoogleTest finds this by argument lookup and prints the scene's name for a failing case instead
// of the raw bytes. It has to stay in the namespace of ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.Game;
}

const ModeCase kModes[] = {
    {"OstrovaneGame", "OstrovaneMenu", std::nullopt, false},
    {"VaradGame", "VaradMenu", ArcadeColors::Blue, false},
    {"RainNightGame", "RainNightMenu", ArcadeColors::Green, true},
};

class VaradModeTest : public VaradTest, public ::testing::WithParamInterface<ModeCase> {};

// Every direct child with a mesh renderer, each for itself; never the root or deeper parts.
void ExpectPaint(const Engine::GameObject* root, const ModeCase& c, bool painted) {
    const Engine::Transform* t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        const Engine::GameObject* child = t->GetChild(i)->GetGameObject();
        const auto* renderer = child->GetComponent<Engine::MeshRenderer>();
        if (!renderer) continue;
        // The trace lasts for one pass of the loop and names the child in any failure within it.
        SCOPED_TRACE(child->Name());
        EXPECT_EQ(renderer->HasInstancedMaterial(), painted);
        // Second is read only for painted children, so a caller that expects no paint may pass a
        // row without a colour.
        if (painted) {
            EXPECT_TRUE(IsRedOr(renderer->SharedMaterial()->Color(), *c.Second));
        }
    }
}

TEST_P(VaradModeTest, EachGameScenePaintsItsCraftAndSpawnsByItsRuleAndLeadsBackToItsMenu) {
    const ModeCase& c = GetParam();
    Enter(c.Game);
    Quiet();
    const auto* craft = Craft().GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(craft->HasInstancedMaterial(), c.Second.has_value());
    if (c.Second) {
        EXPECT_TRUE(IsRedOr(craft->SharedMaterial()->Color(), *c.Second));
    }

    // Spawned the way the game spawns them, many times, so both colours come up.
    int seconds = 0;
    // DoorPanel serves as the sample. Of 20 doors, 5 to 19 must show the second colour, which
    // proves that both colours come up without asking for an even split.
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject* door = Engine::Instantiate(*Game().doorArrayRight.front().Get());
        OQVGameController::ChangeAllChildColor(door);
        ExpectPaint(door, c, c.Second.has_value());
        if (c.Second)
            seconds += door->GetTransform()
                           ->Find("DoorPanel")
                           ->GetGameObject()
                           ->GetComponent<Engine::MeshRenderer>()
                           ->SharedMaterial()
                           ->Color() == *c.Second;
        // No frame runs inside this loop, so the doors are removed at once instead of piling up
        // until a later one.
        Engine::DestroyImmediate(door);
    }
    if (c.Second) {
        EXPECT_GT(seconds, 4);
        EXPECT_LT(seconds, 20);
    }

    // A laser is painted only where the name holds "RainNight".
    OQVGameController::cloneInterval = 0.3f;
    // Doors and lasers follow different rules: "VaradGame" paints its doors but must leave its
    // lasers plain.
    Game().createLaser = true;
    RunFor(34.0, 0.1);
    ASSERT_FALSE(Copies("Laser").empty());
    ExpectPaint(Copies("Laser").front(), c, c.PaintsLasers);

    Game().ClickOnMenuButton();
    RunFrames(2);
    // The way out and back is checked as a pair, since the menu's start button has to lead to the
    // same game again.
    EXPECT_EQ(Active(), c.Menu);
    ASSERT_TRUE(Ui().Click("UICanvas/BtnStart"));
    RunFrames(2);
    EXPECT_EQ(Active(), c.Game);
}

// The scene names serve as test names, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, VaradModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.Game); });

TEST_F(VaradTest, TheMenusPaintNothingAndANameOutsideTheTableIsPlainAndComesBackToItself) {
    for (const char* menu : {"OstrovaneMenu", "VaradMenu", "RainNightMenu"}) {
        Enter(menu);
        const auto* craft = Ui().Find("Player")->GetComponent<Engine::MeshRenderer>();
        EXPECT_FALSE(craft->HasInstancedMaterial()) << menu;
        EXPECT_EQ(OQVGameController::GetSceneName(true, false), menu) << "a menu is no game scene";
        EXPECT_EQ(OQVGameController::GetSceneName(true, true), menu);
    }
    // The last menu of the loop is still active, so the answer is the game that belongs to
    // "RainNightMenu".
    EXPECT_EQ(OQVGameController::GetSceneName(false, true), "RainNightGame");

    // The scene is built like a game scene under an unknown name, so any difference in behaviour
    // comes from the name alone.
    Engine::SceneRegistry::Register("OstrovaneTrial", "HotUpdate/FineRivozo/Varad/OstrovaneTrial.scene",
                                    VaradSceneBuilder::BuildGame);
    Enter("OstrovaneTrial");
    Quiet();
    EXPECT_FALSE(Craft().GetComponent<Engine::MeshRenderer>()->HasInstancedMaterial());
    Engine::GameObject* door = Engine::Instantiate(*Game().TwinDoorArray.front().Get());
    OQVGameController::ChangeAllChildColor(door);
    // The first row merely fills the parameter, as its colour is not read when no paint is
    // expected.
    ExpectPaint(door, kModes[0], false);
    for (const bool restart : {false, true}) {
        // Both buttons end in the scene they started from, so the active name cannot show that
        // anything happened; the old controller's death does.
        const Engine::Handle<OQVGameController> before(&Game());
        if (restart) {
            Game().ClickOnRestartButton();
        } else {
            Game().ClickOnMenuButton();
        }
        RunFrames(2);
        EXPECT_EQ(Active(), "OstrovaneTrial");
        EXPECT_FALSE(before.Alive()) << "reloaded";
    }
}

}  // namespace
}  // namespace Lumora::Testing
