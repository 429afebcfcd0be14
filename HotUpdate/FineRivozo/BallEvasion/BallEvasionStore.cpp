/*
 * Keeps the selected skin, the coins and the unlocked list in the preferences store. Each access
 * builds its key at the moment of the call, so the scene active then decides whose values are read
 * or written. The unlocked list is stored as plain text, which ParseUnlocked turns into indices
 * and JoinUnlocked turns back.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionStore.h"

#include "Engine/Platform/Prefs.h"
#include "Scripts/Tools/UtilityTool.h"

#include <charconv>

namespace Corvath {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string BallEvasionStore::Key(const char* suffix) {
    return UtilityTool::ScenesUtility::GetActiveScene() + suffix;
}

int BallEvasionStore::CurrentPlayerIndex(int skinCount) {
    const int stored = Engine::Prefs::GetInt(Key(kCurrentPlayerIndex), 0);
    // The fallback is only returned, not written back, and a skinCount of 0 gives 0 as well.
    return stored >= 0 && stored < skinCount ? stored : 0;
}

void BallEvasionStore::SetCurrentPlayerIndex(int index) {
    Engine::Prefs::SetInt(Key(kCurrentPlayerIndex), index);
}

float BallEvasionStore::DropsCollected() {
    return Engine::Prefs::GetFloat(Key(kDropsCollected), 0.0f);
}

void BallEvasionStore::SetDropsCollected(float coins) {
    Engine::Prefs::SetFloat(Key(kDropsCollected), coins);
}

std::string BallEvasionStore::UnlockedText() {
    return Engine::Prefs::GetString(Key(kUnlockedPlayerInfos), "");
}

void BallEvasionStore::SetUnlockedText(const std::string& text) {
    Engine::Prefs::SetString(Key(kUnlockedPlayerInfos), text);
}

// With five skins, "0; 2;x;;7" gives {0, 2}: "x" is no number, the empty entry is skipped and 7 is
// out of range. Order and duplicates are kept.
std::vector<int> BallEvasionStore::ParseUnlocked(std::string_view text, int skinCount) {
    std::vector<int> out;
    for (;;) {
        const size_t cut = text.find(kListSeparator);
        const std::string_view part = Trim(text.substr(0, cut));
        if (!part.empty()) {
            int value = -1;
            const char* end = part.data() + part.size();
            const auto [ptr, ec] = std::from_chars(part.data(), end, value);
            // The ptr test rejects trailing characters, as in "2a"; a number too large for int
            // sets ec and is skipped too.
            if (ec == std::errc() && ptr == end && value >= 0 && value < skinCount) out.push_back(value);
        }
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return out;
}

std::string BallEvasionStore::JoinUnlocked(const std::vector<int>& indices) {
    std::string text;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) text += kListSeparator;
        text += std::to_string(indices[i]);
    }
    return text;
}

}  // namespace Corvath
