/*
 * Turns the set-up choices into a list of timed steps and plays it in a loop. The set-up button
 * fixes the stage, the points of the three lines and the trips per line; the hint page's button
 * then requests the skin pictures, and their arrival fetches the stage's rests and builds the
 * steps. From then on each step goes to the moving picture, which calls back when its rest is
 * over. The order matters, because building steps reads the lines, rests and pictures stored
 * before it.
 */
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_GameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_item.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <string>

namespace {

using Engine::Vector2;
using Format = UtilityTool::StringUtility;

// Each name gives two opposite clock hours; the first is where the line's formula starts, at n =
// 0.
enum Diameter { L7_1, L8_2, L9_3, L10_4, L11_5 };

// Lines A, B, C of each eye and direction, and whether they start from their second hour.
struct Choice {
    Diameter A, B, C;
    bool FromSecondHour;
};
// One row per direction. The flag reverses all three lines, so {L7_1, L8_2, L9_3, true} runs from
// 1 to 7, 2 to 8 and 3 to 9.
constexpr Choice kRight[] = {{L11_5, L10_4, L9_3, false}, {L10_4, L9_3, L8_2, false}, {L7_1, L8_2, L9_3, false},
                             {L7_1, L8_2, L9_3, true},    {L8_2, L9_3, L10_4, true},  {L11_5, L10_4, L9_3, true}};
constexpr Choice kLeft[] = {{L7_1, L8_2, L9_3, true},    {L8_2, L9_3, L10_4, true},  {L9_3, L10_4, L11_5, true},
                            {L11_5, L10_4, L9_3, false}, {L10_4, L9_3, L8_2, false}, {L7_1, L8_2, L9_3, false}};
constexpr int kDirections = 6;

// A missing dropdown counts as option 0, just like choosing the first entry.
int Value(const Engine::Handle<Engine::Dropdown>& dropdown) {
    return dropdown ? dropdown->Value() : 0;
}

}  // namespace

void ST_GameManager::Start() {
    Picker.Dropdown = Dropdowns[1];
    Picker.Fill();
}

void ST_GameManager::But_StartGame() {
    const int eye = Value(Dropdowns[0]), skin = Value(Dropdowns[1]), direction = Value(Dropdowns[2]),
              stage = Value(Dropdowns[3]);
    // The skin number is read for this log line only; the picker stores the choice itself.
    Engine::Log::Info(Format::Format("眼睛：{0} 皮肤：{1} 方向：{2} 阶段：{3}", eye, skin, direction, stage));
    _trai = stage;
    Picker.StoreChoice();
    InitFromData(eye, direction);
    if (PanelMain) PanelMain->SetActive(false);
    if (PanelHint) PanelHint->SetActive(true);
}

void ST_GameManager::InitFromData(int eye, int from) {
    // An invalid eye or direction leaves this map empty, which is what makes ImageCreate refuse to
    // play.
    _threeLineData.clear();
    if (eye == 1 || eye == 0) {
        if (ImgTrainLR[0]) ImgTrainLR[0]->SetActive(eye == 0);
        if (ImgTrainLR[1]) ImgTrainLR[1]->SetActive(eye == 1);
    }
    int row = 0;
    if ((eye == 1 || eye == 0) && from >= 0 && from < kDirections) {
        const Choice& c = (eye == 1 ? kRight : kLeft)[from];
        int id = 0;
        for (const Diameter line : {c.A, c.B, c.C}) {
            switch (line) {
                case L7_1:
                    _threeLineData[id] = Pos_7_1_Pos(c.FromSecondHour);
                    break;
                case L8_2:
                    _threeLineData[id] = Pos_8_2_Pos(c.FromSecondHour);
                    break;
                case L9_3:
                    _threeLineData[id] = Pos_9_3_Pos(c.FromSecondHour);
                    break;
                case L10_4:
                    _threeLineData[id] = Pos_10_4_Pos(c.FromSecondHour);
                    break;
                case L11_5:
                    _threeLineData[id] = Pos_11_5_Pos(c.FromSecondHour);
                    break;
            }
            ++id;
        }
        row = eye == 1 ? from : from + kDirections;
    }
    if (static_cast<size_t>(row) < sT_Connets.size()) _sTConnet = sT_Connets[static_cast<size_t>(row)];
}

void ST_GameManager::BtnEyeStart() {
    // The pictures may arrive after this component is gone, so the callback holds a handle and
    // tests it before use.
    Picker.SkinBundleRequest([self = Engine::Handle<ST_GameManager>(this)](SkinPicker::Pictures pictures) {
        if (self) self->SkinBundleLoaded(std::move(pictures));
    });
}

void ST_GameManager::SkinBundleLoaded(SkinPicker::Pictures pictures) {
    _skinList = std::move(pictures);
    Engine::Log::Info("皮肤图片数量：" + std::to_string(_skinList.size()));
    if (PanelHint) PanelHint->SetActive(false);
    // A stage without a table entry leaves the rests empty, and ImageCreate then stops with a
    // warning.
    if (static_cast<size_t>(_trai) < sT_Times.size()) _times = sT_Times[static_cast<size_t>(_trai)].times;
    ImageCreate();
}

int ST_GameManager::Is_CreatST_item_count() const {
    return static_cast<int>(std::count(_times.begin(), _times.end(), 0));
}

void ST_GameManager::ImageCreate() {
    // An eye or direction out of range chose no lines, and a stage needs a rest for every point: nothing to play.
    if (_threeLineData.size() < 3 || _times.size() < static_cast<size_t>(kLinePoints)) {
        Engine::Log::Warning("斜视训练没有可用的路线或阶段");
        return;
    }
    std::shared_ptr<Engine::AudioClip> none;
    // A missing clip yields a null pointer, so the line simply starts without a voice.
    auto voice = [&](size_t i) { return i < SoundClips.size() ? SoundClips[i] : none; };
    CreatST_item(0, _sTConnet.ACount, "ACount", voice(0));
    CreatST_item(1, _sTConnet.BCount, "BCount", voice(1));
    CreatST_item(2, _sTConnet.CCount, "CCount", voice(2));
    XiYiGe();
}

// Appends one line's steps: the start point with its voice, then count trips out and back. With
// two trips, an ordinary stage gives 1 + 2 * (11 + 10) + 1 = 44 steps. Rests of {0, 0, 2, ...} in
// the skipping stage make k = 2, so the trips cover points 3 to 11 and back to 3, giving 1 + 2 *
// (9 + 8) + 1 + 1 = 37 steps.
void ST_GameManager::CreatST_item(int id, int count, const std::string& str, std::shared_ptr<Engine::AudioClip> audio) {
    const bool skipping = _trai == kSkippingStage;
    // The number of zeros serves as the index of the first point used, so the zeros must lead the
    // table. The cap keeps k a valid point even if all twelve are zero.
    const int k = skipping ? std::min(Is_CreatST_item_count(), kLinePoints - 1) : 0;
    const auto rest = SoundClips.size() > 3 ? SoundClips[3] : nullptr;
    CreatItem(id, k, str, std::move(audio), _times[static_cast<size_t>(k)]);
    const int from = skipping ? k + 1 : 1;
    for (int r = 0; r < count; ++r) {
        for (int i = from; i < kLinePoints; ++i) CreatItem(id, i, str, nullptr, -1);
        // The way back starts one short of the far end, so that point is not shown twice, and
        // stops before the start point, which is added separately below.
        for (int i = kLinePoints - 2; i >= from; --i) CreatItem(id, i, str, nullptr, -1);
        if (r + 1 < count) {
            CreatItem(id, k, str, rest, kRestSeconds);
        } else if (skipping) {
            // Only the skipping stage returns to its start after the last trip; in other stages
            // the last step is point 1 and the next line follows directly.
            CreatItem(id, k, str, nullptr, _times[static_cast<size_t>(k)]);
        }
    }
}

void ST_GameManager::CreatItem(int id, int index, const std::string& str, std::shared_ptr<Engine::AudioClip> audio,
                               int t) {
    Engine::Log::Warning(std::to_string(index));
    StItem item;
    item.audioClip = std::move(audio);
    // The skin must hold 12 pictures; a shorter one leaves the last points without.
    if (static_cast<size_t>(index) < _skinList.size()) item.sp = _skinList[static_cast<size_t>(index)];
    item.index = index;
    // -1 asks for the stage's own rest at this point; any other value is the rest in seconds.
    item.time = t == -1 ? _times[static_cast<size_t>(index)] : t;
    item.v2 = _threeLineData[id][static_cast<size_t>(index)];
    item.name = str + ":第" + std::to_string(id) + "轮" + std::to_string(index) + "序列";
    item.gameManage = Engine::Handle<ST_GameManager>(this);
    _stItems.push_back(std::move(item));
}

void ST_GameManager::XiYiGe() {
    if (_stItems.empty() || !STItem) return;
    const StItem& step = _stItems[static_cast<size_t>(_index)];
    // The position moves on before the step is shown, so the callback after the rest finds the
    // next one. The modulo leads from the last step of line C back to line A.
    _index = (_index + 1) % static_cast<int>(_stItems.size());
    STItem->InitSet(step);
}

void ST_GameManager::LoadScene() {
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

// Samples a line's formula at n = 0 to 11. With isNoFrom the order is turned round, so item 0 is
// the point for n = 11 and the line starts at its second hour.
template <class Point>
std::vector<Vector2> ST_GameManager::Line(bool isNoFrom, Point point) const {
    auto at = [&](size_t i) {
        // A missing reference point counts as the origin rather than stopping the calculation.
        if (i >= UICanvasPos.size() || !UICanvasPos[i]) return Vector2{};
        const Engine::Vector3 p = UICanvasPos[i]->Position();
        return Vector2{p.x, p.y};
    };
    Vector2 size{};
    if (STItem) {
        if (auto* rect = STItem->GetComponent<Engine::RectTransform>()) size = rect->Rect().Size();
    }
    const Vector2 c2 = at(2), c3 = at(3), c5 = at(5), c6 = at(6), c7 = at(7);
    // P is the number of gaps between points, so it must equal kLinePoints - 1 for n = 11 to land
    // on the line's end. B and Q place the slanted lines' ends: they start 1/5 along a side and
    // cover 3/5 of it. P and B are divisors and must not be zero.
    struct Frame {
        Vector2 c2, c3, c5, c6, c7;
        float w, h, P, B, Q, W, H;
    } f{c2,
        c3,
        c5,
        c6,
        c7,
        size.x,
        size.y,
        static_cast<float>(PosDuan),
        static_cast<float>(BianDuan),
        static_cast<float>(QuBianDuan),
        c3.x - c7.x,
        c7.y - c3.y};
    std::vector<Vector2> points;
    for (int n = 0; n < kLinePoints; ++n)
        points.push_back(point(f, static_cast<float>(isNoFrom ? kLinePoints - 1 - n : n)));
    return points;
}

// The width and height of the drawing area are taken as differences of its corners, so the lines are the clock
// diameters wherever the area lies.
std::vector<Vector2> ST_GameManager::Pos_7_1_Pos(bool isNoFrom) const {
    // Rises from the bottom edge to the top. With W = 1500, H = 860 and h = 100, x goes from 300
    // to 1200 and y from 50 to 810, measured from the bottom-left corner; the half height keeps
    // the picture inside the edges.
    return Line(isNoFrom, [](const auto& f, float n) {
        return Vector2{f.W / f.B + f.c5.x + n * (f.W / f.B) * f.Q / f.P, f.c5.y + f.h / 2 + n * (f.H - f.h) / f.P};
    });
}

std::vector<Vector2> ST_GameManager::Pos_8_2_Pos(bool isNoFrom) const {
    // Rises from the left edge at H/5 to the right edge at 4H/5, inset by half the picture's width
    // at both ends.
    return Line(isNoFrom, [](const auto& f, float n) {
        return Vector2{f.c5.x + f.w / 2 + n * (f.W - f.w) / f.P, f.H / f.B + f.c5.y + n * (f.H / f.B) * f.Q / f.P};
    });
}

std::vector<Vector2> ST_GameManager::Pos_9_3_Pos(bool isNoFrom) const {
    // Runs level at the height of the left edge's middle, so only x changes with n.
    return Line(isNoFrom, [](const auto& f, float n) {
        return Vector2{f.c6.x + f.w / 2 + n * (f.c2.x - f.c6.x - f.w) / f.P, f.c6.y};
    });
}

std::vector<Vector2> ST_GameManager::Pos_10_4_Pos(bool isNoFrom) const {
    // Falls from H/5 below the top at the left edge to 4H/5 below it at the right, mirroring the
    // 8-2 line.
    return Line(isNoFrom, [](const auto& f, float n) {
        return Vector2{f.c7.x + f.w / 2 + n * (f.W - f.w) / f.P, f.c7.y - f.H / f.B - n * (f.H / f.B) * f.Q / f.P};
    });
}

std::vector<Vector2> ST_GameManager::Pos_11_5_Pos(bool isNoFrom) const {
    // Falls from the top edge at W/5 to the bottom edge at 4W/5, mirroring the 7-1 line.
    return Line(isNoFrom, [](const auto& f, float n) {
        return Vector2{f.c7.x + f.W / f.B + n * (f.W / f.B) * f.Q / f.P, f.c7.y - f.h / 2 - n * (f.H - f.h) / f.P};
    });
}
