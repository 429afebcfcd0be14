/*
 * Formats the captions and count lines, and loads package texts. TableOf builds on TextOf and
 * TL_Item::FromJson, and falls back to an empty table so that callers get a usable value either
 * way.
 */
#include "HotUpdate/Enlightenment/TextGames/TextGameText.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

namespace {

// Without text the label goes too, so no bare heading is left on screen.
std::string Labelled(const char* label, const std::string& text) {
    return text.empty() ? std::string() : label + text;
}

}  // namespace

std::string TextGameText::Title(const std::string& set, const std::string& difficulty) {
    return set + "~" + difficulty;
}

std::pair<std::string, std::string> TextGameText::Captions(int set, const TL_Item::Item& item) {
    if (set == TL_Item::kChinese) return {Labelled("解释：", item.connet), Labelled("出处：", item.provenance)};
    // English entries show the word itself as the source line; their provenance is not used.
    if (set == TL_Item::kEnglish) return {Labelled("翻译：", item.connet), Labelled("原文：", item.name)};
    return {item.connet, item.provenance};
}

std::string TextGameText::CountLine(int index, int total) {
    // The index counts from 0 and the line from 1: index 0 of 10 gives "第1关/总10关".
    return "第" + std::to_string(index + 1) + "关/总" + std::to_string(total) + "关";
}

std::string TextGameText::EndlessCountLine(int index) {
    return "第" + std::to_string(index + 1) + "关/无限关";
}

std::string TextGameText::TextOf(const Engine::Scene& scene, const std::string& name, const std::string& fallback) {
    if (const Engine::IAssetSource* assets = scene.Assets()) {
        // The fallback is for a failed read only; a file that exists but is empty returns an empty
        // string.
        if (const auto bytes = assets->Read(name + ".txt")) return std::string(bytes->begin(), bytes->end());
    }
    return fallback;
}

TL_Item TextGameText::TableOf(const Engine::Scene& scene) {
    // With an empty fallback, a missing file and an empty one look alike and both end in the
    // warning; text that won't parse is logged as an error.
    const std::string text = TextOf(scene, "TL_Item", {});
    if (text.empty()) {
        Engine::Log::Warning("scene " + scene.Name() + " has no text table: only the arithmetic has texts");
    } else if (auto table = TL_Item::FromJson(text)) {
        return *table;
    } else {
        Engine::Log::Error("scene " + scene.Name() + ": TL_Item.txt is not a text table");
    }
    return {};
}
