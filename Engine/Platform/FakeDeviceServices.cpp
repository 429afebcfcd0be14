/*
 * Implements the recording half of the fake device: each request updates the current state, the
 * history, or both. Links and orientations go through the shared DeviceServices rules.
 */
#include "Engine/Platform/FakeDeviceServices.h"

#include <tuple>

namespace Engine {

void FakeDeviceServices::SetScreenSize(int width, int height) {
    _width = width;
    _height = height;
}

void FakeDeviceServices::SetOrientation(ScreenOrientation orientation) {
    _orientation = orientation;
    _orientationHistory.push_back(orientation);
    std::tie(_width, _height) = FitToOrientation(_width, _height, orientation);
}

void FakeDeviceServices::SetResolution(int width, int height, bool fullScreen) {
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
}

bool FakeDeviceServices::OpenUrl(const std::string& url) {
    // Recorded before classification, so refused links show up in OpenUrlCalls but not in
    // OpenedUrls.
    _openUrlCalls.push_back(url);
    UrlKind kind = ClassifyUrl(url);
    if (kind != UrlKind::Web && kind != UrlKind::Mail) return false;
    _openedUrls.push_back(url);
    return true;
}

void FakeDeviceServices::Quit() {
    _quitRequested = true;
    ++_quitCount;
}

void FakeDeviceServices::SetBrightness(float brightness) {
    _brightness = ClampBrightness(brightness);
    // The history keeps the raw argument: 1.5 is recorded as 1.5 while Brightness returns 1.
    _brightnessHistory.push_back(brightness);
}

}  // namespace Engine
