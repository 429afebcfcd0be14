/*
 * Drives the code button's countdown and the small dropdown and sprite helpers on real engine
 * objects. SetUp builds a panel holding a button that holds a text, and the panel's component runs
 * the countdown coroutine. Deactivating the panel is therefore what interrupts it.
 */
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/UIUtility.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

struct Screen : Engine::Component {};

class UIUtilityTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = Engine::GameObject::Create("Panel")->AddComponent<Screen>();
        button = Engine::GameObject::CreateWith<Engine::RectTransform>("Code", owner->GetTransform())
                     ->AddComponent<Engine::Button>();
        text = Engine::GameObject::CreateWith<Engine::RectTransform>("Text", button->GetTransform())
                   ->AddComponent<Engine::Text>();
    }
    Screen* owner = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(UIUtilityTest, CountdownReadsSixtyDownToOneThenGivesTheButtonBack) {
    owner->StartCoroutine(UtilityTool::UIUtility::CodeCountdown(button, text));
    // No time has passed yet: the coroutine runs to its first wait inside StartCoroutine.
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(text->GetText(), "60");
    std::vector<std::string> seen{text->GetText()};
    for (int s = 0; s < 60; ++s) {
        RunFor(1.0);
        seen.push_back(text->GetText());
    }
    // One entry from before the loop plus 60 from it, so seen[n] is the text after n seconds.
    ASSERT_EQ(seen.size(), 61u);
    EXPECT_EQ(seen[1], "59");
    EXPECT_EQ(seen[59], "1");
    EXPECT_EQ(seen[60], "获取验证码");
    EXPECT_TRUE(button->Interactable());
}

TEST_F(UIUtilityTest, CountdownStandsStillAtTimeScaleZeroAndHidingItsOwnerGivesTheButtonBack) {
    owner->StartCoroutine(UtilityTool::UIUtility::CodeCountdown(button, text));
    RunFor(5.0);
    EXPECT_EQ(text->GetText(), "55");
    Engine::Time::SetTimeScale(0.0f);
    RunFor(3.0);
    // The three seconds at scale zero do not count, so the wait follows scaled time.
    EXPECT_EQ(text->GetText(), "55");
    Engine::Time::SetTimeScale(1.0f);
    // Interrupted with 55 seconds left, so the button and label cannot come back by the count
    // running out.
    owner->GetGameObject()->SetActive(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(text->GetText(), "获取验证码");
}

TEST_F(UIUtilityTest, DropdownAndSpriteHelpers) {
    auto* dd = Engine::GameObject::CreateWith<Engine::RectTransform>("Dd")->AddComponent<Engine::Dropdown>();
    // This entry must vanish: two options afterwards, not three, show that SetDropdown replaces
    // the list.
    dd->AddOptions(std::vector<std::string>{"old"});
    UtilityTool::UIUtility::SetDropdown(dd, {"小猫", "小狗"});
    ASSERT_EQ(dd->Options().size(), 2u);
    EXPECT_EQ(dd->Options()[1].Text, "小狗");
    auto sprite = UtilityTool::UIUtility::TextureToSprite(Engine::Texture2D::Create(64, 32));
    EXPECT_EQ(sprite->TextureRect().width, 64.0f);
    EXPECT_EQ(sprite->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
}

}  // namespace
