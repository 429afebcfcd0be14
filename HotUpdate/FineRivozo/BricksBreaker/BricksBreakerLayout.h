#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

// Where things sit in the game's world (world units, y up) and what each scene shows. The ball's start heights,
// the laser height and the paddle widths come with the game's rules; the rest is placed around them: a field of
// 4.4 units between the side walls, the paddle just under the ball's start, the bottom wall just below the screen.
class BricksBreakerLayout {
public:
    BricksBreakerLayout() = delete;

    // An orthographic camera of this half-height shows the field on a portrait phone.
    static constexpr float kCameraSize = 4.5f;

    static constexpr float kWallThickness = 0.2f;
    static constexpr float kSideWallX = 2.3f;
    static constexpr float kSideWallLength = 9.2f;
    static constexpr float kTopWallY = 3.75f;
    static constexpr float kBottomWallY = -4.6f;
    static constexpr float kEndWallLength = 4.8f;

    // The paddle's picture and box in its own space; its x scale is its width rule (0.35 normal).
    static constexpr Engine::Vector2 kPaddleLocalSize{4.0f, 0.6f};
    static constexpr Engine::Vector2 kPaddlePosition{0.0f, -2.95f};
    static constexpr float kPaddleScaleY = 0.35f;

    // A ball is a unit circle scaled to 0.2.
    static constexpr float kBallLocalDiameter = 1.0f;
    static constexpr Engine::Vector2 kLaserLocalSize{0.1f, 0.5f};
    static constexpr Engine::Vector2 kDropSize{0.8f, 0.4f};
    // Pick-ups fall at this speed, stopped with the balls at pause.
    static constexpr float kDropFallSpeed = 2.5f;

    static constexpr Engine::Vector2 kBrickSize{0.64f, 0.38f};
    static constexpr Engine::Vector2 kBrickPitch{0.72f, 0.44f};
    static constexpr int kColumns = 6;
    static constexpr float kFirstRowY = 3.2f;

    enum class Piece { None, Brick, Bridge };

    // One row of text per brick row, top first: '#' a brick, 'b' a bridge, '.' a gap.
    static const std::vector<std::string>& LevelRows(int level);
    static Piece PieceAt(int level, int row, int column);
    static Engine::Vector2 PiecePosition(int row, int column);
    static int PieceCount(int level);

    // What a scene shows: its title, the pictures of its bricks and bridges, and the plain colours of the rows.
    struct Theme {
        std::string Title;
        std::string Hint;
        std::string BrickAsset;
        std::string BridgeAsset;
    };
    static Theme ThemeOf(std::string_view sceneName);
    // The scene's own colours (the coloured modes paint over them).
    static Engine::Color RowColor(int row);
    static Engine::Color BridgeColor();
    static Engine::Color BackgroundColor(bool coloured);
};
