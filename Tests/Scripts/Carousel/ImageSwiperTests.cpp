/*
 * Drives a picture carousel with injected touches and simulated time, then checks which picture
 * fills the view, where the strip lies and how the indicators look. Start loads a scene that Build
 * lays out from the stored setup, and the readers look at it through the Swiper handle. Each Start
 * loads the scene afresh, so a test can loop over cases. Timing rests on two numbers, five seconds
 * between advances and a half-second glide, and most waits are chosen to fall clear of both.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scripts/View/Common/ImageSwiper.h"
#include "Scripts/View/Common/TipNode.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

// A 200 x 200 carousel in the middle of the screen whose pictures (named A, B, C, ...) are as large as the view, with
// no spacing or padding, and a row of indicators below it (renamed Tip0, Tip1, ... once set up).
class ImageSwiperTest : public Lumora::Testing::SceneTest {
protected:
    // Also the distance between neighbouring slots, so the strip rests at 0, -200 or -400 when it
    // shows the first, second or third slot.
    static constexpr float kSide = 200.0f;

    ImageSwiperTest() : SceneTest({.Width = 1280, .Height = 720}) {}

    struct Setup {
        SwipeDir dir = SwipeDir::RightToLeft;
        std::vector<bool> active = {true, true, true};
        bool enbaleDrag = true;
    };

    // Builds the scene and runs its first frame, where the carousel sets itself up.
    ImageSwiper* Start(const Setup& setup) {
        // Stored before the load, because Build runs during it and reads the setup from here.
        _setup = setup;
        Engine::SceneRegistry::Register("Carousel", "Scenes/Tests/Carousel.scene", [this](Engine::Scene&) { Build(); });
        EXPECT_TRUE(Rt().LoadSceneNow("Carousel"));
        Step();
        // The indicators are copies of one template and exist only after the first frame. Distinct
        // names let a test tap one by its path.
        for (size_t i = 0; i < Swiper->tipList.size(); ++i) {
            Swiper->tipList[i]->GetGameObject()->SetName("Tip" + std::to_string(i));
        }
        return Swiper.Get();
    }

    RectTransform* Content() const { return Swiper->scrollrect->Content(); }
    float ContentX() const { return Content()->AnchoredPosition().x; }
    // The handle may refer to nothing, as when no picture is active, so it is tested before the
    // name is read.
    std::string Current() const { return Swiper->nowCenterNode.Alive() ? Swiper->nowCenterNode->Name() : ""; }
    // Sibling order in the strip, which changes as the carousel loops: "BCA" means A has been
    // moved behind the others.
    std::string Order() const {
        std::string names;
        for (Engine::Transform* child : Content()->Children()) names += child->Name();
        return names;
    }
    // The active picture that exactly covers the view, "" when none does.
    std::string InView() const {
        // Moving or hiding a picture can leave the layout out of date until the next pass, so it
        // is brought up to date before any corner is read.
        Engine::Canvas::ForceUpdateCanvases();
        const auto view = Engine::RectTransform::FromTransform(Swiper->GetTransform())->GetWorldCorners();
        for (Engine::Transform* child : Content()->Children()) {
            if (!child->GetGameObject()->ActiveSelf()) continue;
            const auto corners = Engine::RectTransform::FromTransform(child)->GetWorldCorners();
            // Corners 0 and 2 are opposite, so matching both fixes place and size. In mid-glide no
            // picture passes and the result is empty.
            if ((corners[0] - view[0]).Magnitude() < 0.5f && (corners[2] - view[2]).Magnitude() < 0.5f) {
                return child->Name();
            }
        }
        return "";
    }
    // Per indicator: S selected (selImg shown at full size, unselImg hidden), u unselected (the other way round),
    // - hidden, ? anything in between.
    std::string Looks() const {
        std::string looks;
        for (const auto& tip : Swiper->tipList) {
            if (!tip->GetGameObject()->ActiveSelf()) {
                looks += '-';
                continue;
            }
            // An indicator caught while its image is still scaling fails this test and shows up as
            // '?'.
            auto full = [](const Engine::Handle<GameObject>& g) {
                return g->ActiveSelf() && (g->GetTransform()->LocalScale() - Engine::Vector3::one).Magnitude() < 1e-4f;
            };
            if (full(tip->selImg) && !tip->unselImg->ActiveSelf()) {
                looks += 'S';
            } else if (full(tip->unselImg) && !tip->selImg->ActiveSelf()) {
                looks += 'u';
            } else {
                looks += '?';
            }
        }
        return looks;
    }
    Vector2 Centre() const { return Ui().ScreenCenterOf("Canvas/Swiper"); }

    Engine::Handle<ImageSwiper> Swiper;

private:
    void Build() {
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        const bool vertical = _setup.dir == SwipeDir::BottomToTop || _setup.dir == SwipeDir::TopToBottom;

        GameObject* swiper = GameObject::CreateWith<RectTransform>("Swiper", canvas->GetTransform());
        static_cast<RectTransform*>(swiper->GetTransform())->SetSizeDelta({kSide, kSide});
        swiper->AddComponent<Engine::Image>();
        auto* scroll = swiper->AddComponent<Engine::ScrollRect>();
        scroll->Horizontal = !vertical;
        scroll->Vertical = vertical;
        // Unrestricted movement without inertia leaves the strip exactly where the finger drops
        // it, even past its ends. The drag cases that end at 100 and -500 depend on this.
        scroll->Movement = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->Inertia = false;

        GameObject* content = GameObject::CreateWith<RectTransform>("Content", swiper->GetTransform());
        auto* contentRect = static_cast<RectTransform*>(content->GetTransform());
        // With anchor and pivot at the top left, x = 0 puts the first slot in view and moving
        // forward makes x negative.
        contentRect->SetAnchors({0, 1}, {0, 1});
        contentRect->SetPivot({0, 1});
        contentRect->SetAnchoredPosition({0, 0});
        int shown = 0;
        // The layout group gives inactive children no room, so the length counts active pictures
        // only: three out of four make 600.
        for (bool on : _setup.active) shown += on ? 1 : 0;
        const float length = kSide * static_cast<float>(shown);
        contentRect->SetSizeDelta(vertical ? Vector2{kSide, length} : Vector2{length, kSide});
        Engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (vertical) {
            group = content->AddComponent<Engine::VerticalLayoutGroup>();
        } else {
            group = content->AddComponent<Engine::HorizontalLayoutGroup>();
        }
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        scroll->SetContent(contentRect);
        for (size_t i = 0; i < _setup.active.size(); ++i) {
            GameObject* picture = GameObject::CreateWith<RectTransform>(std::string(1, static_cast<char>('A' + i)),
                                                                        content->GetTransform());
            static_cast<RectTransform*>(picture->GetTransform())->SetSizeDelta({kSide, kSide});
            picture->AddComponent<Engine::Image>();
            picture->SetActive(_setup.active[i]);
        }

        GameObject* tips = GameObject::CreateWith<RectTransform>("Tips", canvas->GetTransform());
        auto* tipsRect = static_cast<RectTransform*>(tips->GetTransform());
        tipsRect->SetSizeDelta({400, 40});
        tipsRect->SetAnchoredPosition({0, -200});
        auto* row = tips->AddComponent<Engine::HorizontalLayoutGroup>();
        row->SetSpacing(10);
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        GameObject* tip = GameObject::CreateWith<RectTransform>("Tip", tips->GetTransform());
        static_cast<RectTransform*>(tip->GetTransform())->SetSizeDelta({30, 30});
        tip->AddComponent<Engine::Image>();
        tip->AddComponent<Engine::Button>();
        auto* node = tip->AddComponent<TipNode>();
        // Both looks are built the same way; the conditional at the end of the loop picks the
        // field that receives the object.
        for (const char* look : {"Sel", "Unsel"}) {
            GameObject* g = GameObject::CreateWith<RectTransform>(look, tip->GetTransform());
            static_cast<RectTransform*>(g->GetTransform())->SetSizeDelta({30, 30});
            g->AddComponent<Engine::Image>();
            (std::string(look) == "Sel" ? node->selImg : node->unselImg) = g;
        }

        // Added after the pictures and the template exist. The carousel sets itself up in the
        // first frame, not inside AddComponent, so the fields assigned below are in place by then.
        auto* component = swiper->AddComponent<ImageSwiper>();
        component->swipeDir = _setup.dir;
        component->enbaleDrag = _setup.enbaleDrag;
        component->tipMod = node;
        Swiper = component;
    }

    Setup _setup;
};

TEST_F(ImageSwiperTest, AdvancesEveryFiveSecondsWithAHalfSecondGlide) {
    Start({});
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(InView(), "A");
    RunFor(4.9);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(ContentX(), 0.0f);
    // At 5.1 s the glide has just begun: B already counts as current although the strip is still
    // on its way.
    RunFor(0.2);
    EXPECT_EQ(Current(), "B");
    EXPECT_LT(ContentX(), 0.0f);
    RunFor(0.2);
    // At 5.3 s the strip is still short of its slot; by 5.7 s it has come to rest there.
    EXPECT_GT(ContentX(), -kSide);
    RunFor(0.4);
    EXPECT_EQ(ContentX(), -kSide);
    EXPECT_EQ(InView(), "B");
    RunFor(4.2);
    EXPECT_EQ(InView(), "B");
    // This reaches 10.7 s, past the second advance at 10 s and its glide.
    RunFor(0.8);
    EXPECT_EQ(InView(), "C");
}

TEST_F(ImageSwiperTest, ATouchHoldsTheAdvanceAndReleasingSchedulesTheNextFiveSecondsLater) {
    for (bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "drag allowed" : "drag off");
        Start({.enbaleDrag = drag});
        RunFor(3.0);
        auto& input = Rt().GetInput();
        input.InjectTouch(Lumora::Testing::UiDriver::kFinger, Engine::TouchPhase::Began, Centre());
        Step();
        // The scroll rect is switched on for the length of a touch, and only if dragging is
        // allowed.
        EXPECT_EQ(Swiper->scrollrect->Enabled(), drag);
        // Seven seconds have now passed, so the advance due at five was held back by the finger.
        RunFor(4.0);
        EXPECT_EQ(Current(), "A");
        EXPECT_EQ(ContentX(), 0.0f);
        input.InjectTouch(Lumora::Testing::UiDriver::kFinger, Engine::TouchPhase::Ended, Centre());
        Step();
        EXPECT_FALSE(Swiper->scrollrect->Enabled());
        // The wait starts anew at the release: nothing at 4.9 s, and by 5.7 s the advance and its
        // glide are done.
        RunFor(4.9);
        EXPECT_EQ(Current(), "A");
        RunFor(0.8);
        EXPECT_EQ(InView(), "B");
    }
}

TEST_F(ImageSwiperTest, ADragSnapsToTheNearestSlotWithHalvesGoingToTheEvenOne) {
    struct Case {
        float dx;
        bool drag;
        float x;              // where the content ends up
        const char* current;  // the picture the carousel counts as current
    };
    // The slot is 1 - x / 200 with x where the finger leaves the strip, so -260 gives 2.3 and
    // snaps to slot 2, at -200. If the rounded slot holds no picture, the strip stays where it was
    // dropped and the current picture does not change.
    const std::vector<Case> cases = {
        {-60, true, 0, "A"},      // slot 1.3
        {-100, true, -200, "B"},  // slot 1.5: to 2
        {-260, true, -200, "B"},  // slot 2.3
        {-300, true, -200, "B"},  // slot 2.5: to 2
        {-340, true, -400, "C"},  // slot 2.7
        {-500, true, -500, "A"},  // slot 3.5 to 4: no fourth picture, the strip stays
        {100, true, 100, "A"},    // slot 0.5 to 0: no picture before the first
        {-260, false, 0, "A"},    // cannot be dragged: snaps back to where it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << (c.drag ? "" : " (drag off)"));
        Start({.enbaleDrag = c.drag});
        EXPECT_TRUE(Ui().Drag("Canvas/Swiper", {c.dx, 0}));
        // Long enough for the snap to finish and well short of the next timed advance.
        RunFor(0.6);
        EXPECT_NEAR(ContentX(), c.x, 0.01f);
        EXPECT_EQ(Current(), c.current);
    }
}

TEST_F(ImageSwiperTest, LoopsEndlesslyInEveryDirectionWithoutAJump) {
    struct Case {
        SwipeDir dir;
        std::vector<std::string> shows;  // first the picture at start, then one per advance
    };
    // For the two reversed directions the carousel starts on the last picture and walks back. Six
    // entries take it round the loop once and on through a second round.
    const std::vector<Case> cases = {
        {SwipeDir::RightToLeft, {"A", "B", "C", "A", "B", "C"}},
        {SwipeDir::BottomToTop, {"A", "B", "C", "A", "B", "C"}},
        {SwipeDir::LeftToRight, {"C", "B", "A", "C", "B", "A"}},
        {SwipeDir::TopToBottom, {"C", "B", "A", "C", "B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        Start({.dir = c.dir});
        RunFor(1.0);
        EXPECT_EQ(InView(), c.shows[0]);
        for (size_t i = 1; i < c.shows.size(); ++i) {
            SCOPED_TRACE(i);
            const std::string before = c.shows[i - 1];
            // Stops as soon as the current picture changes, the moment at which a jump would show.
            ASSERT_TRUE(Rt().RunUntil([&] { return Current() != before; }, 400));
            // The advance has moved a picture and shifted the content back, but the glide has not begun: the
            // picture on screen is still the one it was.
            EXPECT_EQ(InView(), before);
            RunFor(0.6);
            EXPECT_EQ(InView(), c.shows[i]);
            EXPECT_EQ(Current(), c.shows[i]);
        }
    }
}

TEST_F(ImageSwiperTest, AnInactivePictureIsSkippedAndItsIndicatorHidden) {
    Start({.active = {true, true, false, true}});
    RunFor(1.0);
    EXPECT_EQ(Looks(), "Su-u");
    std::string seen;
    // The samples fall at 6, 11, 16 and 21 s, each a second after an advance and so after its
    // glide. C is inactive, so D follows B.
    for (int i = 0; i < 4; ++i) {
        RunFor(5.0);
        seen += InView();
    }
    EXPECT_EQ(seen, "BDAB");
    // The hidden indicator keeps its place, so position still matches picture: B is selected and
    // C's stays hidden.
    EXPECT_EQ(Looks(), "uS-u");
}

TEST_F(ImageSwiperTest, TappingAnIndicatorRestoresTheOrderAndGlidesToItsPicture) {
    Start({});
    // Two advances and the second glide are over by 10.5 s. A has gone to the end of the strip by
    // then, which puts C in the second slot.
    RunFor(10.7);
    ASSERT_EQ(InView(), "C");
    ASSERT_EQ(Order(), "BCA");
    EXPECT_EQ(Looks(), "uuS");

    EXPECT_TRUE(Ui().Click("Canvas/Tips/Tip0"));
    // The order is put back by the tap itself, before the glide has had time to run.
    EXPECT_EQ(Order(), "ABC");
    RunFor(0.6);
    EXPECT_EQ(InView(), "A");
    EXPECT_EQ(Looks(), "Suu");

    // A copied indicator answers for its own picture, not the template's.
    EXPECT_TRUE(Ui().Click("Canvas/Tips/Tip1"));
    RunFor(0.6);
    EXPECT_EQ(InView(), "B");
    EXPECT_EQ(Looks(), "uSu");
}

TEST_F(ImageSwiperTest, WithoutAnActivePictureNothingIsCurrentAndEveryIndicatorIsHidden) {
    Start({.active = {false, false, false}});
    // Past the moment when an advance and its glide would have finished; with nothing to show the
    // strip has not moved.
    RunFor(5.6);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(Looks(), "---");
    EXPECT_EQ(ContentX(), 0.0f);
}

}  // namespace
