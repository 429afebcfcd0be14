/*
 * Checks the coin total, the reward count-up and the music fades on a small scene built in code.
 * The fixture registers that scene with one object carrying the hub and its services, and enters
 * it before each test. The tests then reach the services through the hub's static instance, start
 * a timed change and step the clock through it. Checks in the middle of a change matter as much as
 * those at its end, since they show when the change starts and how it moves.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kProbe = "H_S_ServicesProbe";

// The highway game's services on a hub of their own, the way its scenes place them.
class DozedizEruvorServicesTest : public SceneTest {
protected:
    // The scene is built by this callback, so the handles between hub and services are wired here
    // by hand. Nothing is added to the character container, which the index test relies on.
    DozedizEruvorServicesTest()
        : SceneTest({.Register = [] {
              Engine::SceneRegistry::Register(kProbe, "Scenes/Tests/H_S_ServicesProbe.scene", [](Engine::Scene&) {
                  Engine::GameObject* go = Engine::GameObject::Create("Services");
                  auto* hub = go->AddComponent<H_S_ServicesManager>();
                  auto* coins = go->AddComponent<H_S_CoinManager>();
                  // Every expected total below starts from this 500.
                  coins->initialCoins = 500;
                  hub->coinManager = Engine::Handle<H_S_CoinManager>(coins);
                  auto* sound = go->AddComponent<H_S_SoundManager>();
                  auto* effects = go->AddComponent<Engine::AudioSource>();
                  auto* music = go->AddComponent<Engine::AudioSource>();
                  sound->soundSource = Engine::Handle<Engine::AudioSource>(effects);
                  sound->musicSource = Engine::Handle<Engine::AudioSource>(music);
                  // Silent clips have a length and can be played, so sounds can be counted and
                  // music can fade without any audio asset. The button slot holds the longer clip
                  // because the fade test plays it as its music.
                  sound->rewarded = Engine::AudioClip::CreateSilent("rewarded", 0.3f);
                  sound->button = Engine::AudioClip::CreateSilent("music", 2.0f);
                  hub->soundManager = Engine::Handle<H_S_SoundManager>(sound);
                  hub->rewardCoinManager =
                      Engine::Handle<H_S_RewardCoinManager>(go->AddComponent<H_S_RewardCoinManager>());
                  hub->characterContainer =
                      Engine::Handle<H_S_CharacterContainer>(go->AddComponent<H_S_CharacterContainer>());
              });
          }}) {}
    // The base set-up runs first; the scene is entered after it, so the hub's instance exists when
    // a test body begins.
    void SetUp() override {
        SceneTest::SetUp();
        Enter(kProbe);
    }
    static H_S_ServicesManager& Hub() { return *H_S_ServicesManager::Instance.Get(); }
    static int Total() { return Hub().CoinManager()->TotalCoins(); }
    static Engine::AudioSource& Music() { return *Hub().SoundManager()->musicSource.Get(); }
};

TEST_F(DozedizEruvorServicesTest, TheTotalStartsAtInitialCoinsAndTheCharacterIndexIsClamped) {
    EXPECT_EQ(Total(), 500);
    // Index 4 points past an empty list, so the clamp has to settle on 0 and not on a last index
    // of -1.
    Engine::Prefs::SetInt("H_S_FELMOOR_CURRENT_CHARACTER_INDEX", 4);
    EXPECT_EQ(Hub().CharacterContainer()->SelectedCharacterIndex(), 0) << "no characters: position 0";
}

// Each frame shows the nearest whole coin of 500 + 20 x ease-out, halves to the even neighbour.
TEST_F(DozedizEruvorServicesTest, RewardCountsUpRoundingToTheNearestAndEndsExactly) {
    const size_t rewarded = Heard("rewarded");
    // The sound comes with the call, while the count waits out the 0.3 s delay: 0.25 s later the
    // total is still 500. The count itself then takes 0.5 s.
    Hub().RewardCoinManager()->RewardTotalCoins(20, 0.3f);
    EXPECT_EQ(Heard("rewarded"), rewarded + 1);
    Rt().RunFor(0.25);
    EXPECT_EQ(Total(), 500);
    float elapsed = 0.0f;
    bool roundedUp = false;
    while (Total() == 500) Step();
    // The first frame that shows a new total is taken as the first of the count, one frame time
    // in. At 1/60 s the exact value is then about 501.3, already enough to show 501.
    elapsed = Engine::Time::DeltaTime();
    for (int i = 0; i < 40 && elapsed < 0.5f; ++i) {
        // At 0.05 s, p is 0.1 and the exact value is 500 + 20 x 0.1 x 1.9 = 503.8, so the total
        // must read 504.
        const float p = elapsed / 0.5f;
        const float exact = 500.0f + 20.0f * p * (2.0f - p);
        EXPECT_EQ(Total(), static_cast<int>(std::nearbyint(exact))) << elapsed;
        // Remembers that some frame had a fraction above one half and showed the higher coin.
        // Without such a frame, cutting off the fraction would pass just as well.
        roundedUp |= exact - std::floor(exact) > 0.5f && Total() == static_cast<int>(std::ceil(exact));
        Step();
        elapsed += Engine::Time::DeltaTime();
    }
    Step();
    EXPECT_EQ(Total(), 520);
    EXPECT_TRUE(roundedUp);
}

TEST_F(DozedizEruvorServicesTest, RemovingTotalCoinsCountsDown) {
    Hub().RewardCoinManager()->RemoveTotalCoins(120, 0.0f);
    // The committed total is 500 - 120 = 380 at once, while the shown total takes time to get
    // there.
    EXPECT_EQ(Hub().RewardCoinManager()->CommittedTotal(), 380);
    Rt().RunFor(0.6);
    EXPECT_EQ(Total(), 380);
}

TEST_F(DozedizEruvorServicesTest, MusicFadesOutBeforeItStopsOrPausesAndFadesBackIn) {
    H_S_SoundManager& sound = *Hub().SoundManager();
    sound.PlayMusic(sound.Button(), 0.5f);
    Rt().RunFor(0.6);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);

    sound.PauseMusic(0.5f);
    // Halfway through the 0.5 s fade the music must still be playing, only quieter. The next wait
    // brings the time to 0.6 s, past its end.
    Rt().RunFor(0.25);
    EXPECT_TRUE(Music().IsPlaying()) << "still fading";
    EXPECT_LT(Music().Volume(), 0.3f);
    Rt().RunFor(0.35);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f) << "the volume is put back when it pauses";

    sound.ResumeMusic(0.5f);
    // No frame is stepped between the call and these checks, so the call itself must lift the
    // pause and start from a lowered volume.
    EXPECT_FALSE(Music().IsPaused());
    EXPECT_LT(Music().Volume(), 0.3f);
    Rt().RunFor(0.6);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);

    sound.StopMusic(0.5f);
    Rt().RunFor(0.25);
    EXPECT_TRUE(Music().IsPlaying());
    Rt().RunFor(0.35);
    EXPECT_FALSE(Music().IsPlaying());
}

}  // namespace
}  // namespace Lumora::Testing
