/*
 * Runs one drill over a list of acuity lines. StartGameTran loads the lines, the pictures and the
 * first record; after that each turn goes through DownOrTopOnClick, called by Update's timer, by
 * the page buttons or after an answer, and ends in ShowPicture. The position is the pair _line and
 * index, and DataDic gathers one record per line visited. OnDisable writes those records to the
 * history. The panel must be active before StartGameTran runs, because OnEnable clears DataDic.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_DrillPanel.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Tool.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void QH_DrillPanel::OnEnable() {
    timer = 0.0f;
    DataDic.clear();
    // Becoming active starts in automatic mode, looking like it.
    SetAutomatic(true);
}

void QH_DrillPanel::OnDisable() {
    // Opening and closing the panel without a started drill leaves DataDic empty and the history
    // untouched.
    if (!DataDic.empty()) {
        QH_Response response;
        for (const auto& [caption, record] : DataDic) response.Datas.push_back(record);
        Engine::Log::Info("远视量化" + response.ToJson());
        QH_Tool::SetHistoryData(response.Datas);
    }
    BundleManager::GetInstance().UnloadBundle();
}

// The search is linear and gives null for a line not shown yet. The pointer goes into DataDic's
// vector, so adding a record may invalidate it.
QH_Data* QH_DrillPanel::Record(const std::string& caption) {
    for (auto& [name, record] : DataDic) {
        if (name == caption) return &record;
    }
    return nullptr;
}

void QH_DrillPanel::StartGameTran(int v, const QH_Data& da, const std::vector<std::string>& pl) {
    Versio = v;
    PlaneList = pl;
    data = da;
    index = 0;
    _line = 0;
    DataDic.clear();
    data.DateTime = QH_Tool::GetDateTime();
    // The first record is filed under the start caption, which must equal pl[0] for later Record
    // lookups to find it.
    DataDic.emplace_back(data.PlanDropdown, data);
    SkinsList = v >= 0 && static_cast<size_t>(v) < Skins.size() ? Skins[static_cast<size_t>(v)].Sprites
                                                                : std::vector<std::shared_ptr<Engine::Sprite>>{};
    if (Engine::Text* title = Title.Get()) title->SetText("请保持" + data.EyeDistanceDropdown + "距离");
    if (Engine::Image* image = OnlyImage.Get()) {
        const float side = QH_Tool::GetEyeSizeTexture(data);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(image->GetTransform())) rect->SetSizeDelta({side, side});
        if (SkinsList.size() > 1) image->SetSprite(SkinsList[1]);
    }
}

void QH_DrillPanel::SetAutomatic(bool automatic) {
    _automatic = automatic;
    // A switch to automatic waits a full interval before the first turn.
    if (automatic) timer = 0.0f;
    if (Engine::Text* text = Text_Self.Get()) text->SetText(automatic ? "自动" : "手动");
    if (Engine::Image* icon = Img_Self.Get(); icon && OnlyImageSprites.size() > 1) {
        icon->SetSprite(OnlyImageSprites[automatic ? 1 : 0]);
    }
    for (const auto* button : {&But_Top, &But_Down, &But_True, &But_False}) Show(*button, !automatic);
}

void QH_DrillPanel::ButtonSelfOnClick() {
    SetAutomatic(!_automatic);
}

void QH_DrillPanel::Update() {
    if (!_automatic || PlaneList.empty()) return;
    timer += Engine::Time::DeltaTime();
    const float interval = QH_Tool::GetSkinTime(Versio);
    if (timer > interval) {
        Engine::Log::Info(std::to_string(static_cast<int>(interval)));
        timer = 0.0f;
        DownOrTopOnClick(true);
    }
}

void QH_DrillPanel::DownOrTopOnClick(bool isAction) {
    if (PlaneList.empty()) return;
    const auto lineCount = static_cast<int>(PlaneList.size());
    // Counted against the line being left, before _line can change, and just in manual mode.
    if (!_automatic) {
        if (QH_Data* record = Record(PlaneList[static_cast<size_t>(_line)])) ++record->TextureCount;
    }
    const int c = static_cast<int>(SkinsList.size());
    const auto changeLine = [&](int step) {
        if (lineCount <= 1) return;
        _line = (_line + step + lineCount) % lineCount;
        const std::string& caption = PlaneList[static_cast<size_t>(_line)];
        if (!Record(caption)) {
            QH_Data fresh;
            fresh.VersionDropdown = data.VersionDropdown;
            fresh.DistanceDropdown = data.DistanceDropdown;
            fresh.PlanDropdown = caption;
            fresh.EyeDropdown = data.EyeDropdown;
            fresh.EyeDistanceDropdown = data.EyeDistanceDropdown;
            fresh.DateTime = QH_Tool::GetDateTime();
            DataDic.emplace_back(caption, fresh);
        }
    };
    if (isAction) {
        const int n = QH_Tool::GeTLoadNumber(PlaneList[static_cast<size_t>(_line)]);
        // A line ends at the smaller of the pictures available and its own number: with c = 4 and
        // n = 6, index 3 becomes 4 and the next line starts at 0.
        if (++index >= c || index >= n) {
            index = 0;
            changeLine(1);
        }
    } else if (--index < 0) {
        // The line changes first, because the last index depends on the new line: c = 4 and n = 2
        // give 1.
        changeLine(-1);
        const int n = QH_Tool::GeTLoadNumber(PlaneList[static_cast<size_t>(_line)]);
        // An empty chart or line has no last picture: the first stands for it.
        index = std::max(std::min(c, n) - 1, 0);
    }
    if (QH_Data* record = Record(PlaneList[static_cast<size_t>(_line)])) data = *record;
    // The list is replaced before each draw, so index names a position in it and not a fixed
    // picture.
    SkinsList = UtilityTool::StashUtility::RandomSortA(SkinsList);
    ShowPicture();
}

void QH_DrillPanel::ShowPicture() {
    const std::string& caption = PlaneList[static_cast<size_t>(_line)];
    if (Engine::Image* image = OnlyImage.Get()) {
        QH_Data sized = data;
        sized.PlanDropdown = caption;
        const float side = QH_Tool::GetEyeSizeTexture(sized);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(image->GetTransform())) rect->SetSizeDelta({side, side});
        if (static_cast<size_t>(index) < SkinsList.size()) image->SetSprite(SkinsList[static_cast<size_t>(index)]);
    }
    if (Engine::Text* tip = Text_Tip.Get()) {
        tip->SetText("图片序号：" + std::to_string(index + 1) + "       目前视力：" + caption);
    }
}

void QH_DrillPanel::TrueOrFalseOnClick(bool isAction) {
    if (PlaneList.empty()) return;
    // The answer is counted first, since the turn below may move to another line. In manual mode
    // that turn also adds one to TextureCount.
    if (QH_Data* record = Record(PlaneList[static_cast<size_t>(_line)])) {
        if (isAction) {
            ++record->TrueCount;
        } else {
            ++record->FalseCount;
        }
    }
    DownOrTopOnClick(true);
}
