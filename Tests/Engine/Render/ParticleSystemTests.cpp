#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

// 10 particles a second (one every fifth 20 ms frame) living a little over 2 s, so no death falls on a frame
// edge: at a whole second the particles born in the last 2 s, both ends included, are alive.
class ParticleSystemTest : public Lumora::Testing::EngineTest {
protected:
    ParticleSystem* Make(bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Sparks");
        go->GetTransform()->SetPosition({0, 1, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->PlayOnAwake = playOnAwake;
        ps->EmissionRate = 10;
        ps->StartLifetime = 2.01f;
        ps->Duration = 5;
        return ps;
    }
};

TEST_F(ParticleSystemTest, CountGrowsWithTheRateAndLevelsOffAtRateTimesLifetime) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->IsStopped());
    Step();
    EXPECT_TRUE(ps->IsPlaying());
    RunFrames(49);
    EXPECT_EQ(ps->ParticleCount(), 10);
    RunFor(1.0);
    EXPECT_EQ(ps->ParticleCount(), 20);
    // From 2 s on, as many die as are born (the loop of 5 s keeps it going).
    for (int second = 3; second <= 8; ++second) {
        RunFor(1.0);
        EXPECT_EQ(ps->ParticleCount(), 21) << second << " s";
    }
    EXPECT_TRUE(ps->IsPlaying());
    // Particles move along the system's forward axis from its position.
    for (const Particle& p : ps->Particles()) {
        EXPECT_GT(p.Velocity.z, 4.5f);
        EXPECT_NEAR(p.Position.z, p.Velocity.z * p.Age, 1e-3f);
        EXPECT_LT(p.Age, p.Lifetime);
    }
}

TEST_F(ParticleSystemTest, ClearEmptiesAndTheSystemRefills) {
    ParticleSystem* ps = Make();
    RunFor(1.0);
    ASSERT_EQ(ps->ParticleCount(), 10);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    RunFor(0.5);
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Restart();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(ps->PlaybackTime(), 0.0f);
    RunFor(0.3);
    EXPECT_EQ(ps->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesDie) {
    ParticleSystem* ps = Make();
    RunFor(1.0);
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_FALSE(ps->IsPlaying());
    RunFor(1.5);
    EXPECT_EQ(ps->ParticleCount(), 6);  // born at 0.5 .. 1.0 s live on
    RunFor(1.0);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    RunFor(1.0);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseAndTimeScaleZeroFreezeTheCount) {
    ParticleSystem* ps = Make();
    RunFor(1.0);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    RunFor(3.0);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    RunFor(0.5);
    EXPECT_EQ(ps->ParticleCount(), 15);
    Time::SetTimeScale(0);
    RunFor(3.0);
    EXPECT_EQ(ps->ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsByItselfWhenItsLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->Loop = false;
    ps->Duration = 1;
    // 1 s of emission, then the tail: still playing until the last particle's time is up.
    RunFor(3.0);
    EXPECT_EQ(ps->ParticleCount(), 1);
    EXPECT_TRUE(ps->IsPlaying());
    RunFor(0.1);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());

    ParticleSystem* burst = Make();
    burst->Loop = false;
    burst->Duration = 1;
    RunFor(1.5);
    EXPECT_EQ(burst->ParticleCount(), 10);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(burst->IsEmitting());
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlayAndMaxParticlesCaps) {
    ParticleSystem* ps = Make(false);
    RunFor(1.0);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
    ps->MaxParticles = 7;
    ps->Play();
    RunFor(1.5);
    EXPECT_EQ(ps->ParticleCount(), 7);
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, PlayTakesRoomForMaxParticlesSoEmittingNeverMovesTheParticles) {
    ParticleSystem* ps = Make(false);
    ps->MaxParticles = 40;
    ps->Play();
    ps->Emit(1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle* first = ps->Particles().data();
    ps->Emit(39);
    EXPECT_EQ(ps->ParticleCount(), 40);
    EXPECT_EQ(ps->Particles().data(), first) << "the storage taken at Play held them all";
}

}  // namespace
