#pragma once

#include <string_view>

// How a game compares the active scene's name with a word of its mode table: containing it, or being equal to it.
// Which one applies is part of each game's contract with its scenes ("BallEvasionHard" is still plain ball evasion,
// while bricks breaker only knows its exact names).
enum class ArcadeNameTest { Contains, Equals };

inline bool ArcadeNameMatches(ArcadeNameTest test, std::string_view sceneName, std::string_view word) {
    return test == ArcadeNameTest::Equals ? sceneName == word : sceneName.find(word) != std::string_view::npos;
}
