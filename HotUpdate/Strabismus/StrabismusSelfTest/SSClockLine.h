#pragma once

#include "Engine/Core/Math/Vector2.h"

#include <array>
#include <optional>
#include <vector>

// The 13 points of the degree stage on the clock diameter through an hour, in screen coordinates, from the hour
// opposite the marked one to the marked one. The frame is given by eight reference points: 0 the 12 o'clock mark
// (middle of the top edge), 2 the 3 o'clock mark, 4 the 6 o'clock mark, 6 the 9 o'clock mark, 3 the bottom-right,
// 5 the bottom-left and 7 the top-left corner (1 is not read). With the default divisors the marks of the other
// hours lie on the frame edges one fifth in from the nearer corner, and the end points sit half a marker inside.
class SSClockLine {
public:
    static constexpr int kPoints = 13;

    struct Frame {
        std::array<Engine::Vector2, 8> P{};
        // The size of one point marker.
        Engine::Vector2 Marker{};
        // Intervals between the points, parts of a frame edge, parts of an edge a slanted line crosses.
        int PosDuan = 12;
        int BianDuan = 5;
        int QuBianDuan = 3;
    };

    // Hours 1 to 6 run the lines 7-1, 8-2, 9-3, 10-4, 11-5 and 12-6 from their first hour, hours 7 to 12 the same
    // lines from their second hour; none for any other hour.
    static std::optional<std::vector<Engine::Vector2>> TimeOrNum(const Frame& frame, int hour);

    // Point i of a line, 0 at its first hour (7, 8, 9, 10, 11 or 12) and 12 at its second (1 to 6).
    static Engine::Vector2 Pos_7_1(const Frame& f, int i);
    static Engine::Vector2 Pos_8_2(const Frame& f, int i);
    static Engine::Vector2 Pos_9_3(const Frame& f, int i);
    static Engine::Vector2 Pos_10_4(const Frame& f, int i);
    static Engine::Vector2 Pos_11_5(const Frame& f, int i);
    static Engine::Vector2 Pos_12_6(const Frame& f, int i);
};
