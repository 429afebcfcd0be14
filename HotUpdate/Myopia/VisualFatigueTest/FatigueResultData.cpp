/*
 * Fills the result card after a test and picks its advice text. ResultData is the entry point and
 * expects both eye results to be set already. It writes the texts and marks, asks isFatigue on a
 * first test or Compare on later ones, and only then overwrites the stored results. RowNum gives
 * Compare its coarse scale, so a small drop inside one chart row reads differently from a drop
 * across rows.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultData.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <array>
#include <utility>

namespace {

using StringUtility = UtilityTool::StringUtility;

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Counts how many row starts the result has reached, beginning at row 1. A result of 20 passes 2,
// 4, 7, 10, 14 and 19, which gives row 7; anything below 2 stays in row 1.
int FatigueResultData::RowNum(int index) {
    // The lowest result of rows 2 to 10; 57 alone is row 11, and anything above 57 counts as row 10.
    static constexpr std::array<int, 9> kRowFrom{2, 4, 7, 10, 14, 19, 25, 31, 43};
    if (index == 57) return 11;
    if (index > 57) return 10;
    int row = 1;
    for (const int from : kRowFrom) {
        if (index >= from) ++row;
    }
    return row;
}

void FatigueResultData::ShowMarks(Engine::GameObject* eye, int result) {
    // Both marks are fetched by child position, so an object with fewer than two children is left
    // alone.
    if (!eye || eye->GetTransform()->ChildCount() < 2) return;
    eye->GetTransform()->GetChild(0)->GetGameObject()->SetActive(result > 56);
    eye->GetTransform()->GetChild(1)->GetGameObject()->SetActive(result < 57);
}

std::string FatigueResultData::GlassText(bool withGlasses) {
    return StringUtility::Format("{0}视力", withGlasses ? "戴镜" : "裸眼");
}

void FatigueResultData::ShowHead(int age, bool boy) {
    Engine::Image* head = HeadImage.Get();
    if (!head) return;
    const auto& sprite = age < 6 ? (boy ? BoySprite : GirlSprite) : OtherSprite;
    // A sprite that is not assigned keeps the picture already shown.
    if (sprite) head->SetSprite(sprite);
}

// Thresholds are inclusive: at age 4 a result of 42 is low and 43 is not. For 5 and 6 the limit of
// 56 makes everything short of a full 57 low.
std::optional<std::string> FatigueResultData::isFatigue(int age) const {
    int threshold = 0;
    switch (age) {
        case 3:
            threshold = 30;
            break;
        case 4:
            threshold = 42;
            break;
        case 5:
        case 6:
            threshold = 56;
            break;
        default:
            return std::nullopt;
    }
    const bool leftLow = leftEyeResult <= threshold;
    const bool rightLow = rightEyeResult <= threshold;
    // suggestion1 and suggestion2 begin with the character for eye, so the prefix must end in the
    // word for both, left or right to form a sentence.
    if (leftLow && rightLow) return "您双" + suggestion1;
    if (leftLow || rightLow) return StringUtility::Format("您{0}{1}", leftLow ? "左" : "右", suggestion1);
    return std::nullopt;
}

// An eye counts as worse only when its result is below the stored one; the row then decides how
// serious that is. From a stored 30 (row 8), 26 is still row 8 and gives suggestion1, while 24 is
// row 7 and gives suggestion2.
std::optional<std::string> FatigueResultData::Compare(int storedLeft, int storedRight) const {
    const int L = leftEyeResult, R = rightEyeResult;
    const bool leftRowKept = RowNum(L) == RowNum(storedLeft);
    const bool rightRowKept = RowNum(R) == RowNum(storedRight);
    if (L < storedLeft && R < storedRight) {
        if (leftRowKept && rightRowKept) return "您双" + suggestion1;
        if (leftRowKept || rightRowKept)
            return StringUtility::Format("您{0}{1}", leftRowKept ? "左" : "右", suggestion1);
        return "您双" + suggestion2;
    }
    // Reached when at most one eye fell, so the first match names the only worse eye.
    if (L < storedLeft) return StringUtility::Format("您左{0}", leftRowKept ? suggestion1 : suggestion2);
    if (R < storedRight) return StringUtility::Format("您右{0}", rightRowKept ? suggestion1 : suggestion2);
    return suggestion3;
}

void FatigueResultData::ResultData() {
    const FatigueUIManager* ui = UIManager.Get();
    SetText(RightEyeText, std::to_string(rightEyeResult));
    SetText(LeftEyeText, std::to_string(leftEyeResult));
    ShowMarks(RightEye2.Get(), rightEyeResult);
    ShowMarks(LeftEye.Get(), leftEyeResult);
    SetText(TextTestTimeLeft, "检测时间：" + FatigueUIManager::LocalTimeText());

    const int age = ui ? ui->AgeNum : FatigueUIManager::kAgeDefault;
    std::optional<std::string> advice;
    // The left key alone marks an earlier test, because both keys are written together below.
    if (Engine::Prefs::HasKey(kLeftKey)) {
        advice = Compare(Engine::Prefs::GetInt(kLeftKey, 0), Engine::Prefs::GetInt(kRightKey, 0));
    } else {
        advice = isFatigue(age);
    }
    // No advice keeps the card's own text.
    if (advice) SetText(TextSuggestion, *advice);
    // Must come after the comparison; stored earlier, the new results would be compared with
    // themselves.
    Engine::Prefs::SetInt(kLeftKey, leftEyeResult);
    Engine::Prefs::SetInt(kRightKey, rightEyeResult);

    SetText(PhoneNumText, GameStatic::User_phone);
    if (ui && ui->TextCurrentDis) SetText(TextDistance, ui->TextCurrentDis->GetText() + "厘米");
    ShowHead(age, !ui || ui->SexNum == 1);
    SetText(TextAge, StringUtility::Format("{0}岁", age > 5 ? std::string("≥6") : std::to_string(age)));
    SetText(TextGlass, GlassText(!ui || ui->GlassNum == 1));
    const int brightness = static_cast<int>(Engine::Device::Current().Brightness() * 100.0f);
    SetText(TextBrightness, StringUtility::Format("{0}%", brightness));
    SetText(TextStartNum, StringUtility::Format("{0}", ui ? ui->StartNum : 0));
}
