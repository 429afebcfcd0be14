#pragma once

#include "Scripts/Tools/ComponentSingleton.h"

// The two runner games share one design: the same services, views and managers in the same roles. Each game's
// classes are the templates of this folder set by the game's rules, which hold everything the two games do
// differently. A game names its classes after the templates:
//
//   using B_S_CoinManager = Felmoor::RunnerCoinManager<Felmoor::ZeviroZiridRules>;
//   using H_S_CoinManager = Felmoor::RunnerCoinManager<Felmoor::DozedizEruvorRules>;
//
// | point                         | ZeviroZirid (B_S_)                          | DozedizEruvor (H_S_) |
// |-------------------------------|---------------------------------------------|-----------------------------------------|
// | stored total coins            | "B_S_TOTALCOINS", 500 when absent           | "H_S_FELMOOR_TOTAL_COINS",
// initialCoins | | sound and music switches      | "B_S_SOUND_KEY", "B_S_MUSIC_KEY" as mutes   | none: both always play
// | | start music                   | nothing while switched off; else 0 -> 0.3   | play, 0 -> 0.3 | | stop music |
// stops at once, the volume then runs to 0    | fades to 0, then stops                  | | pause / resume music | at
// once, no fade                            | fade to 0 then pause / continue, 0->0.3 | | counter values between frames
// | toward zero                                 | nearest, halves to even                 | | single-instance managers
// | the newest is Instance                      | the newest destroys a live older one    |
namespace Felmoor {

enum class CounterRounding { TowardZero, HalfToEven };

// How the music source is started, stopped, paused and resumed.
enum class MusicStyle {
    CutThenFade,  // stop and pause act at once (a stop then runs the volume down); play and resume need the switch
    FadeThenAct,  // stop and pause fade out first and act at the end; resume fades back in
};

struct ZeviroZiridRules {
    static constexpr const char* kTotalCoinsKey = "B_S_TOTALCOINS";
    static constexpr int kInitialCoins = 500;
    static constexpr const char* kSoundKey = "B_S_SOUND_KEY";
    static constexpr const char* kMusicKey = "B_S_MUSIC_KEY";
    static constexpr MusicStyle kMusic = MusicStyle::CutThenFade;
    static constexpr CounterRounding kRounding = CounterRounding::TowardZero;
    static constexpr SingletonCreation kSingleton = SingletonCreation::StoreSelf;
};

struct DozedizEruvorRules {
    static constexpr const char* kTotalCoinsKey = "H_S_FELMOOR_TOTAL_COINS";
    static constexpr int kInitialCoins = 0;
    static constexpr const char* kSoundKey = nullptr;
    static constexpr const char* kMusicKey = nullptr;
    static constexpr MusicStyle kMusic = MusicStyle::FadeThenAct;
    static constexpr CounterRounding kRounding = CounterRounding::HalfToEven;
    static constexpr SingletonCreation kSingleton = SingletonCreation::ReplaceLive;
};

// The loudest the music services set.
constexpr float kMusicVolume = 0.3f;
// The length of every count animation.
constexpr float kCountTime = 0.5f;

}  // namespace Felmoor
