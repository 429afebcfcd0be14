/*
 * Runs the acuity test as a loop of showing an E and judging the answer. StartTest resets the
 * counters and shows level 0; BtnSelectDir counts the answer, moves the row or level on, and calls
 * ShowE again or End. End hides the panel and passes the result to the result panel.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestPanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestUIMgr.h"

#include <algorithm>

// Leaves currentDir alone: ShowE picks the direction before it activates the panel, and a reset
// here could undo it.
void VisualTestPanel::OnEnable() {
    currentIndex = 0;
    rowIndex = 0;
    correctNum = 0;
    wrongNum = 0;
}

void VisualTestPanel::StartTest() {
    currentIndex = 0;
    rowIndex = 0;
    correctNum = 0;
    wrongNum = 0;
    if (TestData.VisualTestDataList.empty()) return;
    ShowE(0);
}

float VisualTestPanel::SideOf(int level, int row) const {
    const auto& multiple = TestData.VisualTestDataList[static_cast<size_t>(level)].Multiple;
    // Rows past the list reuse its last size. With SFZWidth 540, a size of 27 and a distance of
    // 50, the side is 540 / 2 / 10 = 27.
    const float m = multiple[static_cast<size_t>(std::min(row, static_cast<int>(multiple.size()) - 1))];
    const VisualTestUIMgr* ui = UIMgr.Get();
    // The card picture's width stands for 54 mm; the sizes are for 500 cm, scaled to the viewing distance.
    return ui ? ui->SFZWidth / (54.0f / m) / (500.0f / ui->CurrentDis) : 0.0f;
}

void VisualTestPanel::ShowE(int index) {
    const auto& level = TestData.VisualTestDataList[static_cast<size_t>(index)];
    if (Engine::Text* text = TextCurrentNum.Get()) text->SetText("目前视力：" + Engine::Format::Shortest(level.Value));
    // Gives 0 to 3, the same numbers the answer buttons send, and each step turns the E by 90
    // degrees.
    currentDir = Engine::Random::RangeExclusive(0, 4);
    if (Engine::Image* e = EImage.Get()) {
        const float side = SideOf(index, rowIndex);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(e->GetTransform())) rect->SetSizeDelta({side, side});
        e->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(currentDir) * 90.0f});
    }
    GetGameObject()->SetActive(true);
}

void VisualTestPanel::BtnSelectDir(int dir) {
    if (TestData.VisualTestDataList.empty()) return;
    // Handled before the comparison, so it ends the test at once instead of counting as one wrong
    // answer.
    if (dir == kCannotSee) {
        End();
        return;
    }
    if (dir == currentDir) {
        Play(CorrectClip);
        // The two right answers need not be consecutive: right, wrong, right passes the level,
        // while wrong, right, wrong ends the test.
        if (++correctNum >= 2) {
            rowIndex = 0;
            correctNum = 0;
            wrongNum = 0;
            ++currentIndex;
            if (static_cast<size_t>(currentIndex) >= TestData.VisualTestDataList.size()) {
                End();
                return;
            }
        } else {
            ++rowIndex;
        }
        ShowE(currentIndex);
        return;
    }
    Play(WrongClip);
    ++rowIndex;
    if (++wrongNum >= 2) {
        End();
        return;
    }
    ShowE(currentIndex);
}

void VisualTestPanel::End() {
    GetGameObject()->SetActive(false);
    const int last = static_cast<int>(TestData.VisualTestDataList.size()) - 1;
    // currentIndex is the level not passed, so the one before it counts: failing at 3 gives 2, and
    // failing at 0 is clamped to 0. After the last level it equals the list size, which gives the
    // last level. The list is not empty here, as both callers make sure.
    const int result = std::clamp(currentIndex - 1, 0, last);
    const VisualTestUIMgr* ui = UIMgr.Get();
    if (VisualTestResult* panel = ResultPanel.Get()) {
        panel->ShowResult(ui ? ui->Eye : 0, TestData.VisualTestDataList[static_cast<size_t>(result)].Value);
    }
}

void VisualTestPanel::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = AudioSource.Get(); source && clip) source->PlayOneShot(clip);
}
