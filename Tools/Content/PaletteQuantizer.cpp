/*
 * Reduces a histogram of colours to a small palette and maps colours to palette indices. The
 * constructor does the heavy work: it either takes the histogram as it is or splits it into boxes
 * of entries and averages them. IndexOf then answers from a lookup table that both share, and adds
 * to that table each colour it has to search for.
 */
#include "Tools/Content/PaletteQuantizer.h"

#include <algorithm>
#include <array>

namespace Lumora::Content {
namespace {

struct Entry {
    uint32_t rgb;
    uint64_t count;
};

int Channel(uint32_t rgb, int c) {
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xff);
}

// The channel with the widest range and that range.
std::pair<int, int> Widest(const std::vector<Entry>& box) {
    // The limits start crossed so that the first entry sets both; a box with one colour gives
    // range 0.
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    for (const Entry& e : box) {
        for (int c = 0; c < 3; ++c) {
            lo[static_cast<size_t>(c)] = std::min(lo[static_cast<size_t>(c)], Channel(e.rgb, c));
            hi[static_cast<size_t>(c)] = std::max(hi[static_cast<size_t>(c)], Channel(e.rgb, c));
        }
    }
    int best = 0;
    for (int c = 1; c < 3; ++c) {
        // The strict comparison keeps the earlier channel on a tie, so red wins over green and
        // green over blue.
        if (hi[static_cast<size_t>(c)] - lo[static_cast<size_t>(c)] >
            hi[static_cast<size_t>(best)] - lo[static_cast<size_t>(best)]) {
            best = c;
        }
    }
    return {best, hi[static_cast<size_t>(best)] - lo[static_cast<size_t>(best)]};
}

Engine::Color32 Average(const std::vector<Entry>& box) {
    uint64_t sum[3] = {0, 0, 0}, n = 0;
    for (const Entry& e : box) {
        for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(Channel(e.rgb, c)) * e.count;
        n += e.count;
    }
    if (n == 0) n = 1;
    // Adding half the divisor rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    auto avg = [n](uint64_t s) { return static_cast<uint8_t>((s + n / 2) / n); };
    return {avg(sum[0]), avg(sum[1]), avg(sum[2]), 255};
}

}  // namespace

PaletteQuantizer::PaletteQuantizer(const std::map<uint32_t, uint64_t>& histogram, int maxColours) {
    maxColours = std::clamp(maxColours, 1, 256);
    if (histogram.size() <= static_cast<size_t>(maxColours)) {
        // The map iterates in ascending colour order, which fixes the palette order, and the
        // filled lookup makes these colours exact hits.
        for (const auto& [rgb, count] : histogram) {
            _lookup[rgb] = static_cast<uint8_t>(_palette.size());
            _palette.push_back(
                {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255});
        }
        return;
    }
    std::vector<std::vector<Entry>> boxes(1);
    for (const auto& [rgb, count] : histogram) boxes[0].push_back({rgb, count});
    while (boxes.size() < static_cast<size_t>(maxColours)) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) continue;
            auto [channel, range] = Widest(boxes[i]);
            // Starting from range 0 leaves out boxes that cannot be divided, and the first of
            // equally wide boxes is taken.
            if (range > pickRange) {
                pick = static_cast<int>(i);
                pickRange = range;
                pickChannel = channel;
            }
        }
        if (pick < 0) break;
        std::vector<Entry>& box = boxes[static_cast<size_t>(pick)];
        std::sort(box.begin(), box.end(), [pickChannel](const Entry& a, const Entry& b) {
            const int ca = Channel(a.rgb, pickChannel), cb = Channel(b.rgb, pickChannel);
            return ca != cb ? ca < cb : a.rgb < b.rgb;
        });
        uint64_t total = 0;
        for (const Entry& e : box) total += e.count;
        uint64_t run = 0;
        size_t cut = 1;
        // Stopping before the last entry keeps the upper part from being empty. Counts 1, 1, 8
        // never reach half of 10 in time and cut at 2; counts 6, 2, 2 reach it at once and cut at
        // 1.
        for (size_t i = 0; i + 1 < box.size(); ++i) {
            run += box[i].count;
            cut = i + 1;
            if (run * 2 >= total) break;
        }
        // The upper part is copied out before the resize drops it. The push_back may move the
        // boxes, so the reference to this one must not be used after it.
        std::vector<Entry> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }
    for (const auto& box : boxes) _palette.push_back(Average(box));
}

uint8_t PaletteQuantizer::IndexOf(uint32_t rgb) {
    auto it = _lookup.find(rgb);
    if (it != _lookup.end()) return it->second;
    const int r = Channel(rgb, 0), g = Channel(rgb, 1), b = Channel(rgb, 2);
    size_t best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075.
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < _palette.size(); ++i) {
        const int dr = r - _palette[i].r, dg = g - _palette[i].g, db = b - _palette[i].b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    const auto index = static_cast<uint8_t>(best);
    _lookup.emplace(rgb, index);
    return index;
}

}  // namespace Lumora::Content
