#pragma once

#include "Engine/Core/Random.h"
#include "HotUpdate/Enlightenment/TextGames/TL_Item.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
}

// What the two reading games share besides the table and the arithmetic: the shuffle, the captions, the count line
// and the table and pool read from the scene's package.
class TextGameText {
public:
    TextGameText() = delete;

    // Shuffles in place and returns the list: with a fresh random source (seeded from the engine's), each position i in
    // turn swaps with a j drawn from 0 up to but not including count - 1 (0 for a list of one). The item that was last
    // therefore never ends last, and a list of two is always reversed.
    template <class T>
    static std::vector<T>& Outoforder(std::vector<T>& list) {
        Engine::RandomSource random(Engine::Random::NextU64());
        const int last = static_cast<int>(list.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            const int j = random.RangeExclusive(0, last);
            if (i != j) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }

    // "<set>~<difficulty>".
    static std::string Title(const std::string& set, const std::string& difficulty);
    // The explanation and source lines of a text of `set`: Chinese "解释：…" and "出处：…"; English "翻译：…" and
    // "原文：" with the word itself; other sets the bare texts. An empty source text shows nothing.
    static std::pair<std::string, std::string> Captions(int set, const TL_Item::Item& item);
    // "第<index + 1>关/总<total>关", and for the endless arithmetic "第<index + 1>关/无限关".
    static std::string CountLine(int index, int total);
    static std::string EndlessCountLine(int index);

    // The table "TL_Item.txt" of the scene's package; an empty table (logged) when it has none or it does not parse.
    static TL_Item TableOf(const Engine::Scene& scene);
    // The text "<name>.txt" of the scene's package, else `fallback`.
    static std::string TextOf(const Engine::Scene& scene, const std::string& name, const std::string& fallback);
};
