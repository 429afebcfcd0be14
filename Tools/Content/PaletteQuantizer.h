#pragma once

#include "Engine/Core/Math/Color32.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace Lumora::Content {

// A palette of at most `maxColours` opaque colours from counted colours: the colours themselves when they fit,
// otherwise median cut (split the box with the widest channel range at its weighted median, average each box).
// Deterministic: ties are broken by channel and colour value, never by hash or address order.
class PaletteQuantizer {
public:
    // Colours as 0xRRGGBB with their pixel counts.
    PaletteQuantizer(const std::map<uint32_t, uint64_t>& histogram, int maxColours);

    const std::vector<Engine::Color32>& Palette() const { return _palette; }
    // The index of the nearest palette colour (squared RGB distance, lowest index on a tie).
    uint8_t IndexOf(uint32_t rgb);

private:
    std::vector<Engine::Color32> _palette;
    std::unordered_map<uint32_t, uint8_t> _lookup;
};

}  // namespace Lumora::Content
