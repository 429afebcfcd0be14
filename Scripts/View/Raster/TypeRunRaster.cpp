/*
 * Works out from a pattern name, a type and a speed how a raster moves, sets up the matching area
 * and then moves it frame by frame. InitSet stores the values, and StartInit tries IsSwitch,
 * IsUDLR and IsForwardReverse in that order until one accepts. The setup leaves its result in
 * _trageRect, _isPictureswitch and _isBGTypeId; Update reads the two flags to choose between
 * swinging the canvas scale and sliding or turning an area. Pictures are requested through
 * Manager, and PlayAnimation starts the timed switches that RasterSwitchAnimator then runs by
 * itself.
 */
#include "Scripts/View/Raster/TypeRunRaster.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Scripts/Model/SingletonManager/RasterAllManager.h"
#include "Scripts/View/Raster/RasterManager.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

using SportsType = RasterTypeConfig::SportsType;

constexpr std::string_view kEasyPrefix = "pictureswitch_easy_";
constexpr std::string_view kGeneralPrefix = "pictureswitch_general_";
constexpr std::string_view kDifferentPrefix = "pictureswitch_different_";
constexpr std::string_view kRotationPrefix = "rotationswitch_";
constexpr std::string_view kLightBall = "outerglowball";
// A name containing one of these gets two switch pictures besides its own; other names get one.
constexpr std::array<std::string_view, 5> kThreeColours{
    "redandwhiteandgreen", "redandwhiteandblack", "redandwhiteandblue", "redandblueandwhite", "redandblackandwhite",
};

struct Grade {
    std::string_view Prefix;
    float PixelsPerUnit;
};
// Fine to coarse; each prefix is dropped from the bundle name.
constexpr std::array<Grade, 4> kGrades{{
    {"minuteness_", 20.0f},
    {"blockette_", 40.0f},
    {"crude_", 80.0f},
    {"coarse_", 100.0f},
}};

constexpr float kDefaultPixelsPerUnit = 60.0f;
constexpr float kSwitchPixelsPerUnit = 100.0f;
// The scale swing of the zooming switches: from 20 up to 170 and back.
constexpr float kSwingLow = 20.0f;
constexpr float kSwingRange = 150.0f;
constexpr float kGeneralSwingSpeed = 10.0f;
constexpr float kDifferentSwingSpeed = 20.0f;
// The turning square is this much wider than the area, so its corners never show while it turns.
constexpr float kSquareMin = 1.2f;
constexpr float kSquareMax = 1.5f;
// A sliding edge snaps back after this many area sizes.
constexpr float kSlideLimit = 3.0f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Changes ASCII letters only, so the bytes of multi-byte characters pass through and the result
// does not depend on the locale.
std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

void TypeRunRaster::InitSet(const std::optional<RasterTypeConfig::OldRaster>& oldRaster) {
    if (oldRaster) {
        _textureName = oldRaster->RasterName;
        _bGTypeId = static_cast<int>(oldRaster->Type);
        _bGSpeed = oldRaster->Speed;
    }
    StartInit();
}

void TypeRunRaster::StartInit() {
    // Both flags are cleared first because Update acts on them: a swing left over from the
    // previous raster would make it return before any slide or turn.
    _isPictureswitch = false;
    _isBGTypeId = false;
    GetGameObject()->SetActive(true);
    // Every area is hidden here, and the branch that accepts the raster switches its own area back
    // on.
    for (const auto& area : TypeTransform) {
        if (area) area->GetGameObject()->SetActive(false);
    }
    if (IsSwitch()) return;
    // Has to come before IsForwardReverse: it runs IsGrade, which cuts the grade prefix from
    // _textureName, and both use what remains as the bundle name.
    if (IsUDLR()) return;
    IsForwardReverse();
}

// Matches on a lowercased copy, so the case of the name does not matter and the bundle name passed
// on is lowercase: "PictureSwitch_Easy_RedAndWhiteAndBlue" yields "redandwhiteandblue". The prefix
// is cut by its length from the start, so it has to lead the name. The raster's type plays no part
// here.
bool TypeRunRaster::IsSwitch() {
    _trageRect = Area(kSwitchArea);
    const std::string name = AsciiLower(_textureName);
    std::string text;
    if (Contains(name, kEasyPrefix)) {
        _isPictureswitch = false;
        SetReferencePixelsPerUnit(kSwitchPixelsPerUnit);
        text = name.substr(kEasyPrefix.size());
    } else if (Contains(name, kGeneralPrefix)) {
        _isPictureswitch = true;
        // No fixed scale is set in this branch, since Update rewrites the scale each frame while
        // _isPictureswitch is set.
        _canvasScalerSpeed = kGeneralSwingSpeed;
        text = name.substr(kGeneralPrefix.size());
    } else if (Contains(name, kDifferentPrefix)) {
        _isPictureswitch = true;
        _canvasScalerSpeed = kDifferentSwingSpeed;
        text = name.substr(kDifferentPrefix.size());
    } else {
        return false;
    }
    PlayPictureSwitch(text);
    return true;
}

bool TypeRunRaster::IsUDLR() {
    IsGrade();
    // Relies on the four sliding types being numbered no higher than Right and the two turning
    // types above it.
    if (_bGTypeId > static_cast<int>(SportsType::Right)) return false;
    _isBGTypeId = true;
    _trageRect = Area(kSlideArea);
    Engine::RectTransform* area = _trageRect.Get();
    if (!area) {
        Engine::Log::Warning("光栅缺少滑动区域");
        // True means that the type was a sliding one, even if there is no area to slide, so the
        // turning setup is not tried.
        return true;
    }
    area->GetGameObject()->SetActive(true);
    Request(area->GetGameObject()->GetComponent<Engine::Image>(), _textureName);
    // Zero offsets fit the stretched pattern to the raster area again and undo how far an earlier
    // raster had slid.
    area->SetOffsetMin(Engine::Vector2::zero);
    area->SetOffsetMax(Engine::Vector2::zero);
    // Tiles start at the rect's lower-left corner, and only a moving tile origin moves the pattern. Up and Right grow
    // the upper or right edge, so they flip the rect to put the origin on that edge.
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    if (_bGTypeId == static_cast<int>(SportsType::Up)) scale = {1.0f, -1.0f, 1.0f};
    if (_bGTypeId == static_cast<int>(SportsType::Right)) scale = {-1.0f, 1.0f, 1.0f};
    area->SetLocalScale(scale);
    return true;
}

// Sets the default scale first and lets a prefix override it: "crude_oblique_blackandwhite"
// becomes "oblique_blackandwhite" at 80, and a name without a prefix stays at 60. The loop goes on
// with the shortened name, so a second prefix further down the table would be cut as well and its
// scale would win. Unlike IsSwitch, this match is case-sensitive.
void TypeRunRaster::IsGrade() {
    SetReferencePixelsPerUnit(kDefaultPixelsPerUnit);
    for (const Grade& grade : kGrades) {
        if (!Contains(_textureName, grade.Prefix)) continue;
        _textureName = _textureName.substr(grade.Prefix.size());
        SetReferencePixelsPerUnit(grade.PixelsPerUnit);
    }
}

bool TypeRunRaster::IsForwardReverse() {
    if (_bGTypeId != static_cast<int>(SportsType::Clockwise) &&
        _bGTypeId != static_cast<int>(SportsType::InverseTime)) {
        return false;
    }
    _isBGTypeId = true;
    _trageRect = Area(kRotateArea);
    if (Engine::RectTransform* square = _trageRect.Get()) {
        const float width = RasterRectTransform ? RasterRectTransform->SizeDelta().x : 0.0f;
        // The factor is drawn anew at each setup: a width of 1000 gives a side between 1200 and
        // 1500.
        const float side = width * Engine::Random::Range(kSquareMin, kSquareMax);
        square->SetSizeDelta({side, side});
    } else {
        Engine::Log::Warning("光栅缺少旋转区域");
    }
    if (Contains(_textureName, kRotationPrefix)) {
        // Has to be false for the square to turn while its pictures switch, because Update returns
        // before the turning when it is set.
        _isPictureswitch = false;
        SetReferencePixelsPerUnit(kSwitchPixelsPerUnit);
        PlayPictureSwitch(_textureName.substr(kRotationPrefix.size()));
    } else {
        Request(ChildImage(0), _textureName);
        PlayAnimation("RotationSwitch");
    }
    return true;
}

// Fills the children of the area in _trageRect, which the caller must have set. Child 0 gets the
// named picture itself. For "redandwhiteandblue", child 1 gets "redandwhiteandblue_switch1", child
// 2 gets "redandwhiteandblue_switch2", and the state is PictureSwitchAnimations. A name without
// three colours, such as "blackandwhite", fills only child 1 with "blackandwhite_switch" and plays
// PictureSwitchAnimation.
bool TypeRunRaster::PlayPictureSwitch(const std::string& textName) {
    Request(ChildImage(0), textName);

    bool threeColours = false;
    for (std::string_view word : kThreeColours) threeColours = threeColours || Contains(textName, word);
    const bool lightBall = Contains(textName, kLightBall);
    std::optional<RasterTypeConfig::OutergBallRaster> ball;
    if (lightBall) {
        ball = RasterAllManager::GetInstance().NameFindOutergBallRaster(textName);
        if (!ball) Engine::Log::Warning("光球光栅没有切换图片配置:" + textName);
    }
    // The bundle of switch picture `index`. A light ball without enough configured pictures shows its own picture
    // in that step, so the switch steadies instead of flashing a blank rect.
    auto switchPicture = [&](size_t index, const std::string& suffix) -> std::string {
        if (!lightBall) return textName + suffix;
        if (ball && index < ball->RasterNames.size()) return ball->RasterNames[index];
        if (ball) {
            Engine::Log::Warning("光球光栅切换图片不足:" + textName + "缺少第" + std::to_string(index + 1) + "张");
        }
        return textName;
    };

    std::string animation;
    if (threeColours) {
        Request(ChildImage(1), switchPicture(0, "_switch1"));
        Request(ChildImage(2), switchPicture(1, "_switch2"));
        animation = "PictureSwitchAnimations";
    } else {
        Request(ChildImage(1), switchPicture(0, "_switch"));
        animation = "PictureSwitchAnimation";
    }
    PlayAnimation(animation);
    return true;
}

void TypeRunRaster::PlayAnimation(const std::string& name) {
    Engine::RectTransform* area = _trageRect.Get();
    if (!area) {
        Engine::Log::Warning("光栅缺少动画区域:" + name);
        return;
    }
    // Comes before the animator lookup, so an area without an animator still appears, just without
    // switching.
    area->GetGameObject()->SetActive(true);
    _switchAnimator = area->GetGameObject()->GetComponent<RasterSwitchAnimator>();
    RasterSwitchAnimator* animator = _switchAnimator.Get();
    if (!animator) {
        Engine::Log::Warning("光栅区域没有动画:" + area->Name());
        return;
    }
    animator->SetSpeed(AnimatorSpeedFor(_bGSpeed));
    animator->Play(name);
}

// The comparisons can be exact because a float holds 250 and 400 without rounding. A speed of 3
// gives 3, 250 gives 1, 400 gives 2, and the default _bGSpeed of 100 gives 0.1.
float TypeRunRaster::AnimatorSpeedFor(float rasterSpeed) {
    if (rasterSpeed <= 5.0f) return rasterSpeed;
    if (rasterSpeed == 250.0f) return 1.0f;
    if (rasterSpeed == 400.0f) return 2.0f;
    return 0.1f;
}

void TypeRunRaster::SetColorA(float a) {
    for (const auto& handle : ImagePosteriors) {
        if (Engine::Image* image = handle.Get()) {
            Engine::Color c = image->Color();
            c.a = a;
            image->SetColor(c);
        }
    }
}

void TypeRunRaster::Update() {
    if (_isPictureswitch) {
        // PingPong runs from 0 to 150 and back, so at speed 10 the scale climbs from 20 to 170 in
        // 15 s and falls again in 15 s; at speed 20 each way takes 7.5 s. The phase follows the
        // overall game time, so a new raster can start in the middle of a swing.
        const float t = Engine::Time::GameTime() * _canvasScalerSpeed;
        SetReferencePixelsPerUnit(kSwingLow + Engine::Mathf::PingPong(t, kSwingRange));
        return;
    }
    if (!_isBGTypeId || _bGTypeId > static_cast<int>(SportsType::InverseTime)) return;
    const float d = _bGSpeed * Engine::Time::DeltaTime();
    switch (static_cast<SportsType>(_bGTypeId)) {
        case SportsType::Up:
        case SportsType::Down:
        case SportsType::Left:
        case SportsType::Right:
            Slide(d);
            break;
        case SportsType::Clockwise:
            // A negative turn about the view axis is clockwise on screen.
            if (Engine::RectTransform* square = Area(kRotateArea)) square->Rotate(Engine::Vector3{0.0f, 0.0f, -d});
            break;
        case SportsType::InverseTime:
            if (Engine::RectTransform* square = Area(kRotateArea)) square->Rotate(Engine::Vector3{0.0f, 0.0f, d});
            break;
        default:
            break;
    }
}

// Pulls one edge of the pattern outwards while the opposite edge stays at 0. At speed 100 and a
// frame of 0.02 s, d is 2 and the edge moves by 4.
void TypeRunRaster::Slide(float d) const {
    Engine::RectTransform* area = Area(kSlideArea);
    if (!area) return;
    Engine::Vector2 min = area->OffsetMin();
    Engine::Vector2 max = area->OffsetMax();
    switch (static_cast<SportsType>(_bGTypeId)) {
        case SportsType::Up:
            max.y += 2.0f * d;
            area->SetOffsetMax(max);
            break;
        case SportsType::Down:
            min.y -= 2.0f * d;
            area->SetOffsetMin(min);
            break;
        case SportsType::Left:
            min.x -= 2.0f * d;
            area->SetOffsetMin(min);
            break;
        case SportsType::Right:
            max.x += 2.0f * d;
            area->SetOffsetMax(max);
            break;
        default:
            return;
    }
    const Engine::Vector2 size = RasterRectTransform ? RasterRectTransform->SizeDelta() : Engine::Vector2::zero;
    const float limitX = kSlideLimit * size.x;
    const float limitY = kSlideLimit * size.y;
    // Testing all four offsets is enough for every direction, as only the moving edge leaves zero.
    // With a width of 1000, the Right edge returns once it reaches 3000. A size delta of zero on
    // either axis makes that limit zero, so the offsets are reset each frame and the pattern
    // stands still.
    if (std::fabs(min.x) >= limitX || std::fabs(max.x) >= limitX || std::fabs(min.y) >= limitY ||
        std::fabs(max.y) >= limitY) {
        area->SetOffsetMin(Engine::Vector2::zero);
        area->SetOffsetMax(Engine::Vector2::zero);
    }
}

// Null for an index outside the list as well as for an empty handle. It logs nothing, since Update
// comes through here each frame; the setup methods give their own warnings.
Engine::RectTransform* TypeRunRaster::Area(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= TypeTransform.size()) return nullptr;
    return TypeTransform[static_cast<size_t>(index)].Get();
}

Engine::Image* TypeRunRaster::ChildImage(int index) const {
    Engine::RectTransform* area = _trageRect.Get();
    if (!area || index >= area->ChildCount()) {
        Engine::Log::Warning("光栅区域缺少第" + std::to_string(index + 1) + "张图片");
        return nullptr;
    }
    return area->GetChild(index)->GetGameObject()->GetComponent<Engine::Image>();
}

void TypeRunRaster::SetReferencePixelsPerUnit(float value) const {
    Engine::CanvasScaler* scaler = RasterCanvas.Get();
    if (!scaler) return;
    scaler->ReferencePixelsPerUnit = value;
    scaler->UpdateCanvas();
}

void TypeRunRaster::Request(Engine::Image* image, const std::string& abName) const {
    // Skipped without a message, so callers can pass on the result of ChildImage unchecked; it has
    // already warned about a missing child.
    if (!image) return;
    RasterManager* manager = Manager.Get();
    if (!manager) {
        Engine::Log::Warning("光栅图片没有管理器:" + abName);
        return;
    }
    manager->RasterBundleRequest(image, abName);
}
