#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvath {

// The keys ball evasion keeps in the preferences store, each the active scene's name followed by a suffix, so every
// mode has its own skin, coins and best. What comes back from the store is read tolerantly: a list entry that is not
// a skin index, and a selected index outside the skin list, never reach the skin list.
class BallEvasionStore {
public:
    BallEvasionStore() = delete;

    static constexpr const char* kCurrentPlayerIndex = "CurrentPlayerIndex";
    static constexpr const char* kHighScore = "HighScore";
    static constexpr const char* kDropsCollected = "DropsCollected";
    static constexpr const char* kUnlockedPlayerInfos = "UnlockedPlayerInfos";
    static constexpr char kListSeparator = ';';

    // The active scene's name + suffix.
    static std::string Key(const char* suffix);

    // The selected skin; 0 when nothing is stored or the stored index lies outside 0..skinCount-1 (a skin taken out
    // of the list, a damaged store), since skin 0 is the one every player owns.
    static int CurrentPlayerIndex(int skinCount);
    static void SetCurrentPlayerIndex(int index);

    // Coins owned (stored as a float).
    static float DropsCollected();
    static void SetDropsCollected(float coins);

    static std::string UnlockedText();
    static void SetUnlockedText(const std::string& text);
    // The skin indices in a stored list ("0;2;3"): entries are trimmed of spaces; empty entries, entries that are not
    // whole decimal numbers and indices outside 0..skinCount-1 are skipped.
    static std::vector<int> ParseUnlocked(std::string_view text, int skinCount);
    // Indices joined by the separator.
    static std::string JoinUnlocked(const std::vector<int>& indices);
};

}  // namespace Corvath
