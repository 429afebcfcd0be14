#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace VideoFixtures {

using Rgb = std::array<uint8_t, 3>;

// A test pattern that survives lossy coding: the top half of frame i is Colour(i), the bottom half grey at
// Grey(i), so a decoded picture tells its orientation and its frame index.
struct Spec {
    int Width = 64;
    int Height = 48;
    int FrameRate = 15;
    int Frames = 30;
    bool FastStart = true;
    // A 440 Hz tone over the whole clip when > 0.
    int AudioRate = 0;
};

Rgb Colour(int frame);
int Grey(int frame);
// The frame index a grey level stands for (-1 when it is none of them).
int FrameOfGrey(int grey);

// False and a reason when the encoder fails.
bool Write(const std::filesystem::path& path, const Spec& spec, std::string* error);
// Keeps the first `fraction` of the file.
void Truncate(const std::filesystem::path& path, double fraction);

}  // namespace VideoFixtures
