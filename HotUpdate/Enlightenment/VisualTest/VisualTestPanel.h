#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestData.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestResult.h"

#include <memory>

class VisualTestUIMgr;

// The test itself: a tumbling E level by level; two answers of one kind decide a level, so a level takes at most
// three. The result is the last level passed (level 0 when none was).
class VisualTestPanel : public Engine::Component {
public:
    static constexpr int kCannotSee = 4;

    Engine::Handle<VisualTestUIMgr> UIMgr;
    Engine::Handle<VisualTestResult> ResultPanel;
    VisualTestData TestData;
    Engine::Handle<Engine::Text> TextCurrentNum;
    Engine::Handle<Engine::Image> EImage;
    Engine::Handle<Engine::AudioSource> AudioSource;
    std::shared_ptr<Engine::AudioClip> CorrectClip;
    std::shared_ptr<Engine::AudioClip> WrongClip;
    int currentDir = 0;
    int currentIndex = 0;
    int correctNum = 0;
    int wrongNum = 0;
    int rowIndex = 0;

    void OnEnable() override;

    void StartTest();
    void ShowE(int index);
    // 0-3: the direction of the E; 4: the E cannot be seen.
    void BtnSelectDir(int dir);
    // The side of the E, in interface units, for the level and row.
    float SideOf(int level, int row) const;

private:
    void End();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
};
