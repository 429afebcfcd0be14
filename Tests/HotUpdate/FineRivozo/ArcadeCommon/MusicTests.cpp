/*
 * Checks how ArcadeMusic ties a music toggle, the listener's volume and a stored preference
 * together. One direction is the player's change, where OnToggle sets the volume and stores the
 * setting if it is given a key. The other is the scene start, where SetAudio reads the stored
 * value and applies it to toggle and volume. The fixture loads a named scene first, because the
 * preference key is made from the active scene's name.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using Read = ArcadeMusic::Read;
using WhenOn = ArcadeMusic::WhenOn;
// Marks a preference that is not stored. It also serves as the fallback for GetInt, so it must
// differ from each value the cases really store (0, 1 and 7).
constexpr int kAbsent = -1;

class ArcadeMusicTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneRegistry::Register("RescueOperation", "Scenes/Tests/RescueOperation.scene", [](Engine::Scene&) {});
        ASSERT_TRUE(Rt().LoadSceneNow("RescueOperation"));
        _toggle = Engine::GameObject::Create("MusicToggle")->AddComponent<Engine::Toggle>();
        // Counts notifications only, so a test can tell whether the toggle was changed with or
        // without notifying its listeners.
        _toggle->OnValueChanged.Add([this](bool) { ++_handlerCalls; });
    }

    Engine::Toggle* _toggle = nullptr;
    int _handlerCalls = 0;
};

TEST_F(ArcadeMusicTest, TheToggleHandlerSetsTheVolumeAndStoresOnlyWithAKey) {
    EXPECT_EQ(ArcadeMusic::SceneAudioKey(), "RescueOperationAudio");
    ArcadeMusic::OnToggle(false);
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey("RescueOperationAudio"));
    ArcadeMusic::OnToggle(true);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);

    // This form of OnToggle takes the on state from the toggle itself, so the toggle must be set
    // before the call.
    _toggle->SetIsOnWithoutNotify(false);
    ArcadeMusic::OnToggle(_toggle, ArcadeMusic::SceneAudioKey());
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(Engine::Prefs::GetInt("RescueOperationAudio", kAbsent), 0);
    _toggle->SetIsOnWithoutNotify(true);
    ArcadeMusic::OnToggle(_toggle, ArcadeMusic::SceneAudioKey());
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(Engine::Prefs::GetInt("RescueOperationAudio", kAbsent), 1);
    // With no toggle there is no state to store, so the key stays absent even though one was
    // given.
    ArcadeMusic::OnToggle(nullptr, "Elsewhere");
    EXPECT_FALSE(Engine::Prefs::HasKey("Elsewhere"));
}

TEST_F(ArcadeMusicTest, SceneStartAppliesTheStoredSettingByTheGamesRule) {
    struct Case {
        const char* what;
        int stored;
        Read read;
        WhenOn whenOn;
        bool toggleBefore;
        bool on;
        bool toggleAfter;
        float volumeAfter;
    };
    // The volume starts at 0.5 so every case shows whether it was touched.
    const Case cases[] = {
        {"never written counts as on", kAbsent, Read::ZeroIsOff, WhenOn::ToggleOn, false, true, true, 0.5f},
        {"0 is off", 0, Read::ZeroIsOff, WhenOn::ToggleOn, true, false, false, 0.0f},
        {"1 is on", 1, Read::ZeroIsOff, WhenOn::ToggleAndVolumeOn, false, true, true, 1.0f},
        {"any other value is on", 7, Read::ZeroIsOff, WhenOn::ToggleOn, false, true, true, 0.5f},
        {"on leaves both as they are", 1, Read::ZeroIsOff, WhenOn::LeaveAsIs, false, true, false, 0.5f},
        {"0 still turns both off", 0, Read::ZeroIsOff, WhenOn::LeaveAsIs, true, false, false, 0.0f},
        {"only 1 is on: 1", 1, Read::OnlyOneIsOn, WhenOn::ToggleAndVolumeOn, false, true, true, 1.0f},
        {"only 1 is on: 7", 7, Read::OnlyOneIsOn, WhenOn::ToggleAndVolumeOn, true, false, false, 0.0f},
        {"only 1 is on: never written", kAbsent, Read::OnlyOneIsOn, WhenOn::ToggleOn, false, true, true, 0.5f},
    };
    const std::string key = ArcadeMusic::SceneAudioKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one key, so an absent value has to be made by deleting what the case
        // before it stored.
        if (c.stored == kAbsent) {
            Engine::Prefs::DeleteKey(key);
        } else {
            Engine::Prefs::SetInt(key, c.stored);
        }
        // Set without notifying, otherwise the test's own preparation would raise the handler
        // count that is checked after the loop.
        _toggle->SetIsOnWithoutNotify(c.toggleBefore);
        Engine::AudioListener::SetVolume(0.5f);
        EXPECT_EQ(ArcadeMusic::SetAudio(_toggle, key, c.read, c.whenOn), c.on);
        EXPECT_EQ(_toggle->IsOn(), c.toggleAfter);
        EXPECT_EQ(Engine::AudioListener::Volume(), c.volumeAfter);
        EXPECT_EQ(Engine::Prefs::GetInt(key, kAbsent), c.stored) << "applying the setting never stores it";
    }
    EXPECT_EQ(_handlerCalls, 0) << "the toggle's bound handler does not run while the setting is applied";

    // The last case left the key deleted, which counts as on, so 0 is stored again to have an off
    // setting to apply.
    Engine::Prefs::SetInt(key, 0);
    Engine::AudioListener::SetVolume(1.0f);
    EXPECT_FALSE(ArcadeMusic::SetAudio(nullptr, key, Read::ZeroIsOff, WhenOn::ToggleOn));
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f) << "without a toggle the volume still follows the setting";
}

}  // namespace
