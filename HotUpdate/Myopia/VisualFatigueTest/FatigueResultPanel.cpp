/*
 * Moves the test from the right eye to the left and on to the final card. The test panel reports
 * each eye through ShowResult, and the manager's isRightEye tells which eye it was. A right result
 * is parked in the card and starts Countdown, which calls RestartTest for the left eye; a left
 * result completes the card and has it filled.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultData.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

void FatigueResultPanel::ShowResult(int result) {
    FatigueUIManager* ui = UIManager.Get();
    FatigueResultData* card = ResultData.Get();
    if (!ui) return;
    if (ui->TestPanel) ui->TestPanel->SetActive(false);
    if (!ui->isRightEye) {
        if (card) {
            card->leftEyeResult = result;
            // Fills the card from both fields, so the left result has to be set first; the right
            // one was set when that eye finished.
            card->ResultData();
        }
        if (ui->TwoEyeResultPanel) ui->TwoEyeResultPanel->SetActive(true);
        return;
    }
    if (card) card->rightEyeResult = result;
    if (Engine::Text* text = ui->TextRightResult.Get()) text->SetText(std::to_string(result));
    FatigueResultData::ShowMarks(ui->RightEye1.Get(), result);
    if (Engine::Text* text = ui->TextTestTimeRight.Get())
        text->SetText("检测时间：" + FatigueUIManager::LocalTimeText());
    if (ui->OneEyeResultPanel) ui->OneEyeResultPanel->SetActive(true);
    // The handle is kept so that RestartTest can stop the countdown when the user does not wait
    // for it.
    _routine = StartCoroutine(Countdown());
}

Engine::Routine FatigueResultPanel::Countdown() {
    _counting = true;
    for (int s = kCountFrom; s >= 1; --s) {
        if (FatigueUIManager* ui = UIManager.Get(); ui && ui->TextCountDown)
            ui->TextCountDown->SetText(UtilityTool::StringUtility::Format("继续测试左眼 {0}s", s));
        co_await Engine::Seconds(1.0);
    }
    // Cleared before the restart so that RestartTest does not try to stop the routine it is being
    // called from.
    _counting = false;
    RestartTest(0);
}

void FatigueResultPanel::RestartTest(int isRight) {
    FatigueUIManager* ui = UIManager.Get();
    if (!ui) return;
    ui->InitData();
    // InitData switches back to the right eye, so the chosen eye has to be set after it and before
    // ButtonStartTest picks the title.
    ui->isRightEye = isRight != 0;
    if (_counting) {
        StopCoroutine(_routine);
        _counting = false;
    }
    ui->ButtonStartTest();
}
