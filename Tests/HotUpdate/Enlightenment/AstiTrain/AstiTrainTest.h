#pragma once

#include "Engine/Net/FakeHttpClient.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManager.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManagerVR.h"
#include "Tests/Support/ShellScreenTest.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

namespace AstiPaths {
inline const std::string Root = "AstiCanvas/AstiTrain";
inline const std::string Practice = Root + "/StartPractice";
inline std::string Angle(int angle) {
    return Root + "/PracticeObj/ToggleConent/" + std::to_string(angle);
}
inline std::string Picture(int k) {
    return Practice + "/CenterTran/Picture" + std::to_string(k);
}
}  // namespace AstiPaths

// Both forms of the training under the shell, with a scripted HTTP client for the raster layer's pictures.
class AstiTrainTest : public ShellScreenTest {
protected:
    AstiTrainTest();

    void SetUp() override;
    void TearDown() override;

    static AstiTrainManager& Manager();
    static AstiTrainManagerVR& ManagerVR();
    // Eye and type chosen, the angle toggle tapped (unless -1), "next".
    void Choose(int eye, int type, int angle);
    // ... and the training started.
    void Start(int eye, int type, int angle);
    // The pictures shown so far during a run, in the order they first appeared (their index in the scene).
    std::vector<int> RunThrough(double seconds);
    static int ShownPicture();

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

}  // namespace Lumora::Testing
