/*
 * Holds the stateless rules that device implementations share: sorting links, fitting sizes to
 * orientations, clamping brightness and checking text values. The functions keep nothing between
 * calls and report bad input through their return values. OpenUrl and SetOrientation in the
 * implementations depend on them, so a change here alters both the real and the fake device.
 */
#include "Engine/Platform/DeviceServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 0x7f may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

UrlKind DeviceServices::ClassifyUrl(std::string_view url) {
    // Control characters never belong in a link and could confuse whatever parses it next.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return UrlKind::Refused;
    }
    size_t colon = url.find(':');
    // Refusing an empty scheme here also guarantees that scheme[0] exists below.
    if (colon == std::string_view::npos || colon == 0) return UrlKind::Refused;
    std::string scheme = Lower(url.substr(0, colon));
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return UrlKind::Refused;
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.size() < 3 || rest.substr(0, 2) != "//") return UrlKind::Refused;
        char first = rest[2];
        if (first == '/' || first == '?' || first == '#') return UrlKind::Refused;
        return UrlKind::Web;
    }
    if (scheme == "mailto") return rest.empty() ? UrlKind::Refused : UrlKind::Mail;
    if (scheme == "market") return UrlKind::Store;
    return UrlKind::Refused;
}

std::pair<int, int> DeviceServices::FitToOrientation(int width, int height, ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            // 1280x720 becomes 720x1280; a square or already upright size stays as it is.
            if (width > height) std::swap(width, height);
            break;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            if (height > width) std::swap(width, height);
            break;
        case ScreenOrientation::AutoRotation:
            break;
    }
    return {width, height};
}

float DeviceServices::ClampBrightness(float brightness) {
    // NaN compares false with both bounds, so std::clamp would let it through; it becomes full
    // brightness instead.
    if (std::isnan(brightness)) return 1.0f;
    return std::clamp(brightness, 0.0f, 1.0f);
}

std::optional<NetworkReachability> DeviceServices::ParseReachability(std::string_view text) {
    std::string value = Lower(text);
    if (value == "none") return NetworkReachability::NotReachable;
    if (value == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (value == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

bool DeviceServices::IsValidUniqueId(std::string_view id) {
    // Uppercase hex digits fail, matching the lowercase output of sodium_bin2hex.
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

}  // namespace Engine
