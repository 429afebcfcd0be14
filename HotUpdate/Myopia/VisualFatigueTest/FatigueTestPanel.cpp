/*
 * Runs one eye's test as a loop of showing an E and judging the direction pressed. ShowE draws a
 * step with a random direction, and ButtonSelectDir either moves a step on, asks for a confirming
 * answer at the same size, or calls Finish. currentIndex carries the progress, and Finish turns it
 * into the result for the result panel.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultPanel.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"

#include <string>

void FatigueTestPanel::OnEnable() {
    currentIndex = 0;
    isValidate = Validate != 1;
}

float FatigueTestPanel::SideOf(int index) const {
    const FatigueUIManager* ui = UIManager.Get();
    if (!ui || index < 0 || static_cast<size_t>(index) >= ui->FatigueVisualData.size()) return 0.0f;
    const float t = ui->FatigueVisualData[static_cast<size_t>(index)];
    // Same as width * t / (54 * divisor). A card width of 540, t of 5.4 and a divisor of 10 give a
    // side of 5.4.
    return ui->SFZWidth / (54.0f / t) / static_cast<float>(ui->Divisor());
}

void FatigueTestPanel::ShowE(int index) {
    const FatigueUIManager* ui = UIManager.Get();
    if (!ui) return;
    if (Engine::Text* text = TextCurrentNum.Get()) text->SetText(std::to_string(ui->StartNum - index));
    // Drawn anew on each call, so the same direction can come twice in a row.
    currentDir = Engine::Random::RangeInclusive(0, 3);
    if (Engine::Image* e = EImage.Get()) {
        const float side = SideOf(index);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(e->GetTransform())) rect->SetSizeDelta({side, side});
        e->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(currentDir) * 90.0f});
    }
}

void FatigueTestPanel::ButtonSelectDir(int dir) {
    const FatigueUIManager* ui = UIManager.Get();
    if (!ui) return;
    const bool right = dir == currentDir;
    if (Engine::GameObject* mark = CorrectImage.Get()) mark->SetActive(right);
    if (Engine::GameObject* mark = WrongImage.Get()) mark->SetActive(!right);
    if (!right) {
        // Mode 2 asks for confirmation again after each mistake; in the other modes the flag stays
        // as it was.
        if (Validate == 2) isValidate = true;
        // A wrong answer at the last step ends the test there too.
        if (currentIndex + 1 >= ui->StartNum) {
            Finish();
            return;
        }
        currentIndex += 1;
        ShowE(currentIndex);
        return;
    }
    if (!isValidate) {
        Finish();
        return;
    }
    // The first right answer only uses up the flag; the step stays, and the next right answer ends
    // the test.
    isValidate = false;
    ShowE(currentIndex);
}

void FatigueTestPanel::Finish() {
    // Step 0 gives the full 57, and step 10 gives 47.
    if (FatigueResultPanel* result = ResultPanel.Get()) result->ShowResult(FatigueUIManager::kSteps - currentIndex);
}
