#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

class FatigueUIManager;

// A result card: both eyes' results with their marks, the test's conditions and the advice. The card made after a
// test compares the results with fixed thresholds by age on the first test and, by chart row, with the stored
// results of the previous test on later ones; then it stores the new results.
class FatigueResultData : public Engine::Component {
public:
    static constexpr const char* kLeftKey = "FatigueResultLeft";
    static constexpr const char* kRightKey = "FatigueResultRight";
    static inline const std::string suggestion1 = "眼视力存在视疲劳，建议进行视力训练缓解视疲劳，并定期做医学检查。";
    static inline const std::string suggestion2 =
        "眼视力退步明显，尽快进行视力训练，建议采取防控措施并定期做医学检查。";
    static inline const std::string suggestion3 =
        "您双眼视力状况良好，未见明显退步，请继续保持科学护眼，建议定期复查，有效预防视力问题。";

    Engine::Handle<FatigueUIManager> UIManager;
    std::shared_ptr<Engine::Sprite> BoySprite, GirlSprite, OtherSprite;
    Engine::Handle<Engine::Text> PhoneNumText, RightEyeText, LeftEyeText, TextTestTimeLeft, TextDistance, TextAge,
        TextGlass, TextBrightness, TextSuggestion, TextStartNum;
    Engine::Handle<Engine::Image> HeadImage;
    // Child 0 the good mark, child 1 the bad one.
    Engine::Handle<Engine::GameObject> LeftEye, RightEye2;
    int rightEyeResult = 0;
    int leftEyeResult = 0;

    // Fills the card after a test, writes the advice and stores the results.
    void ResultData();
    // The advice of a first test by age (3, 4, 5, or 6 for six and older); none for any other age and when neither
    // eye is low.
    std::optional<std::string> isFatigue(int age) const;
    // The advice of a later test against the stored results.
    std::optional<std::string> Compare(int storedLeft, int storedRight) const;
    // The chart row of a result.
    static int RowNum(int index);
    // The good mark for a full result (above 56), else the bad one.
    static void ShowMarks(Engine::GameObject* eye, int result);
    // The head picture: by sex below six, the other picture from six.
    void ShowHead(int age, bool boy);
    static std::string GlassText(bool withGlasses);
};
