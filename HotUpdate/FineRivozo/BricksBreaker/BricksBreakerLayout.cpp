/*
 * Answers where a level's bricks sit, what they are and how the scene is coloured, from two text
 * maps and fixed palettes. LevelRows picks the map, PieceAt reads one cell of it, and PieceCount
 * walks the cells through PieceAt, so a count and a built level agree on what a piece is. Nothing
 * here changes state, so the calls can come in any order.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerLayout.h"

#include "Scripts/View/UiKit.h"

#include <array>

namespace {

using UiKit::Rgb;

// Each level holds more pieces than its largest quota (level 1: 33, level 2: 38), so a level can always be won.
// clang-format off
const std::vector<std::string> kLevel1 = {
    "######",
    "##bb##",
    "######",
    "######",
    "######",
    "######",
};

const std::vector<std::string> kLevel2 = {
    "######",
    "#b##b#",
    "######",
    "##bb##",
    "######",
    "######",
    "#.##.#",
};
// clang-format on

constexpr std::array<unsigned, 7> kRowColors = {0xFF8A80, 0xFFB74D, 0xFFE082, 0xA5D6A7, 0x81D4FA, 0x9FA8DA, 0xCE93D8};

}  // namespace

// Level 2 and above share the second map; anything lower, zero included, gets the first.
const std::vector<std::string>& BricksBreakerLayout::LevelRows(int level) {
    return level >= 2 ? kLevel2 : kLevel1;
}

BricksBreakerLayout::Piece BricksBreakerLayout::PieceAt(int level, int row, int column) {
    const auto& rows = LevelRows(level);
    // Cells outside the map read as gaps, and the column is checked against this row's own length,
    // so a short row is allowed.
    if (row < 0 || row >= static_cast<int>(rows.size())) return Piece::None;
    const std::string& line = rows[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(line.size())) return Piece::None;
    switch (line[static_cast<size_t>(column)]) {
        case '#':
            return Piece::Brick;
        case 'b':
            return Piece::Bridge;
        default:
            return Piece::None;
    }
}

// Centres the six columns on x = 0: firstX is -0.72 * 5 * 0.5 = -1.8, so column 5 lands on 1.8.
// Row 2 lies at 3.2 - 0.88 = 2.32.
Engine::Vector2 BricksBreakerLayout::PiecePosition(int row, int column) {
    const float firstX = -kBrickPitch.x * static_cast<float>(kColumns - 1) * 0.5f;
    return {firstX + kBrickPitch.x * static_cast<float>(column), kFirstRowY - kBrickPitch.y * static_cast<float>(row)};
}

int BricksBreakerLayout::PieceCount(int level) {
    int count = 0;
    const auto& rows = LevelRows(level);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < kColumns; ++c) count += PieceAt(level, r, c) != Piece::None ? 1 : 0;
    }
    return count;
}

BricksBreakerLayout::Theme BricksBreakerLayout::ThemeOf(std::string_view sceneName) {
    if (sceneName == "PickingPeach") {
        return {"摘桃子", "用挡板接住小球，把桃子都摘下来！", "Peach", "GoldPeach"};
    }
    if (sceneName == "CatExterminateRat") {
        return {"猫捉老鼠", "用挡板接住小球，把老鼠都赶走！", "Mouse", "MouseKing"};
    }
    return {"打砖块", "用挡板接住小球，把砖块都打碎！", "Brick", "GoldBrick"};
}

// The seven colours repeat: row 7 takes the first one again. The row must not be negative.
Engine::Color BricksBreakerLayout::RowColor(int row) {
    return Rgb(kRowColors[static_cast<size_t>(row) % kRowColors.size()]);
}

Engine::Color BricksBreakerLayout::BridgeColor() {
    return Rgb(0xFFD54F);
}

Engine::Color BricksBreakerLayout::BackgroundColor(bool coloured) {
    // Behind glasses a dark ground keeps each painted object to the one eye whose filter passes it.
    return coloured ? Rgb(0x0B0F1A) : Rgb(0xEAF4FF);
}
