#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"

#include <string>
#include <utility>

class ArcadeBestScore;
class CourseStartFlag;

namespace Engine {
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// The skeleton of the short games a course card opens. Each game keeps one manager whose handlers the scene's
// buttons call; what they share is here:
//
// - Course difficulty and level tag. At scene start the manager keeps `CourseDifficulty()` (the process-wide
//   GameStatic::GameTrainDifficulty, 0 from every course) and calls `ShowLevelTag(group, d)`. A difficulty the course
//   fixes (`FixesDifficulty`, below 3) shows tag d and Play starts at d at once; 3 or more shows no tag and Play opens
//   the game's chooser (or, in the text games, the level dropdown decides).
//
//     _diff = CourseGame::CourseDifficulty();
//     CourseGame::ShowLevelTag(LeftTopLevelGroup.Get(), _diff);
//     void OnPlayBtnOnClick() { if (CourseGame::FixesDifficulty(_diff)) StartGame(_diff); else OpenChooser(); }
//
// - Direct start and reloads. Games that read GameStatic::IsGameMain stay on their start panel when it holds and go
//   straight into play when it does not; their reload handler sets it and reloads the active scene
//   (`ReloadActive(isMain)`). Games with a start flag of their own (CourseStartFlag) reload a scene of a fixed name
//   (`ReloadScene(flag, value, name)`). Reloads go straight through the engine: volume and time scale stay as the
//   game left them.
// - Music toggle: sets the global volume, nothing stored. Most games read "on" as sound; a few as mute.
// - Pause: while the settings panel is shown in the hierarchy, clocks and movements stand still (`IsPaused`).
// - Colours for coloured glasses: pure red against pure green, a fair coin per object or per pair (`CoinColor`,
//   `OppositePair`).
// - Best score: a fixed key, stored only when strictly greater (`BestScore`, ArcadeBestScore underneath).
class CourseGame {
public:
    CourseGame() = delete;

    // Difficulties a course can fix; 3 and more leave the choice to the player.
    static constexpr int kChosenByPlayer = 3;
    static constexpr int kLevelTags = 3;

    static constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

    enum class MusicSense {
        OnIsSound,  // on: volume 1, off: 0
        OnIsMute,   // on: volume 0, off: 1
    };

    static int CourseDifficulty();
    static bool FixesDifficulty(int difficulty) { return difficulty < kChosenByPlayer; }
    // Shows child `difficulty` of the group and hides the others; a difficulty of 3 or more (or below 0) shows none.
    static void ShowLevelTag(Engine::Transform* group, int difficulty);

    // GameStatic::IsGameMain = isMain, then the active scene is reloaded at the end of the frame.
    static void ReloadActive(bool isMain);
    // The game's own flag set to `value`, then `sceneName` loaded at the end of the frame.
    static void ReloadScene(CourseStartFlag& flag, bool value, const std::string& sceneName);

    static float Volume(bool toggleOn, MusicSense sense);
    // The toggle handler: the global volume from the toggle's state; a null toggle does nothing.
    static void OnMusicToggle(const Engine::Toggle* toggle, MusicSense sense);

    // The settings panel is shown in the hierarchy.
    static bool IsPaused(const Engine::Handle<Engine::GameObject>& settingsPanel);
    // A panel or piece shown or hidden; a missing one is left alone.
    static void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown);
    // Shown in the hierarchy; a missing one is not.
    static bool IsShown(const Engine::Handle<Engine::GameObject>& object);
    // A text set; a missing one is left alone.
    static void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value);

    // Red or green by a fair coin.
    static Engine::Color CoinColor();
    // Two opposite colours by one fair coin: (red, green) or (green, red).
    static std::pair<Engine::Color, Engine::Color> OppositePair();
    // The same for the red/blue glasses games.
    static Engine::Color RedOrBlue();
    static std::pair<Engine::Color, Engine::Color> RedBluePair();

    // The best-score rule of these games: greater scores only, the best shown after `label`.
    static ArcadeBestScore BestScore(const std::string& key, const std::string& label = kBestLabel);
    static constexpr const char* kBestLabel = "历史最佳：";
};
