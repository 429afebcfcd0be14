/*
 * Decides which raster the layer shows and passes it to the motion component, once or in turns
 * from a playlist. Start enters InitRaster, which branches on GameStatic::RasterCNName into a
 * single row or a playlist; both ways end in HandOver, which calls InitSet on TypeRun. For a
 * playlist, Update counts TypeRunOrderTime down and hands over the next entry. Pictures go the
 * other way round: TypeRunRaster calls back into RasterBundleRequest with the image to fill.
 */
#include "Scripts/View/Raster/RasterManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/BundleFolder.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Scripts/Model/SingletonManager/RasterAllManager.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Tools/UtilityTool.h"

namespace {

constexpr const char* kPlaylistMark = "光栅组合";
// The animated player is laid out for a canvas this wide.
constexpr float kAnimatedReferenceWidth = 1536.0f;

}  // namespace

void RasterManager::Awake() {
    _loadBundleUrl = GetGameObject()->AddComponent<LoadBundleUrl>();
    // RasterLocation recolours the handles collected here, so an image added to the layer later
    // keeps its own colour.
    _rasterImg.clear();
    _rasterRaw.clear();
    for (Engine::Image* image : GetComponentsInChildren<Engine::Image>(true)) _rasterImg.emplace_back(image);
    for (Engine::RawImage* raw : GetComponentsInChildren<Engine::RawImage>(true)) _rasterRaw.emplace_back(raw);
}

void RasterManager::Start() {
    if (!IsSuperimposed) InitRaster();
}

void RasterManager::Update() {
    if (!_isTypeRunOrder || _nameFindOldRasterOrder.empty()) return;
    TypeRunOrderTime -= Engine::Time::DeltaTime();
    if (TypeRunOrderTime > 0.0f) return;
    // Wraps to the first entry after the last: with 3 entries, index 2 goes to (2 + 1) % 3 = 0.
    // The empty check above also keeps this from dividing by zero.
    _rasterOrderindex = (_rasterOrderindex + 1) % static_cast<int>(_nameFindOldRasterOrder.size());
    const RasterTypeConfig::OldRaster& entry = _nameFindOldRasterOrder[static_cast<size_t>(_rasterOrderindex)];
    HandOver(entry);
    // Restarts from the full Timer, so any overrun is dropped: with 0.01 s left and a frame of
    // 0.03 s, the 0.02 s too many are lost. An entry with a Timer of 0 or less lasts one frame.
    TypeRunOrderTime = entry.Timer;
}

void RasterManager::InitRaster() {
    const std::string& name = GameStatic::RasterCNName;
    Engine::Log::Warning("光栅配置:" + name);
    if (!name.empty() && name.find(kPlaylistMark) != std::string::npos) {
        SetTypeRunOrderInit();
        return;
    }
    if (RasterAllManager::GetInstance().IsOldAllRaster()) {
        SetTypeRunInit();
    } else {
        GetRasterText();
    }
}

void RasterManager::GetRasterText() {
    const std::string& path = PathStatic::Resources::OLDALLRASTERDATA();
    if (auto text = ResourcesManager::GetInstance().Load<std::string>(path)) {
        RasterAllManager::GetInstance().InitOldAllRaster(*text);
    } else {
        Engine::Log::Error("光栅配置文本缺失:" + path);
    }
    // Runs after a failed load too, so the layer still gets whatever row RasterAllManager returns
    // without the text.
    SetTypeRunInit();
}

void RasterManager::SetTypeRunInit() {
    const std::string& name = GameStatic::RasterCNName;
    auto& manager = RasterAllManager::GetInstance();
    // An empty name asks for a random row. A name that is not found can only be told by the
    // returned row carrying another name, hence the comparison below; that row is shown all the
    // same.
    const RasterReceiveData row = name.empty() ? manager.RandomRaster() : manager.FindCNNameRaster(name);
    if (!name.empty() && row.RasterCNName != name) {
        Engine::Log::Warning("光栅配置中没有" + name + "，显示默认光栅");
    }
    ShowRow(row);
}

void RasterManager::SetTypeRunOrderInit() {
    const std::string& name = GameStatic::RasterCNName;
    _nameFindOldRasterOrder = RasterAllManager::GetInstance().NameFindOldRasterOrder(name);
    if (_nameFindOldRasterOrder.empty()) {
        Engine::Log::Warning("没有光栅组合" + name + "或组合为空，显示默认光栅");
        _isTypeRunOrder = false;
        ShowRow(RasterAllManager::AcquiesceRaster());
        return;
    }
    // Only the starting point is random, the rest follows in list order: with 4 entries, a start
    // at 2 plays 2, 3, 0, 1.
    _rasterOrderindex = Engine::Random::RangeExclusive(0, static_cast<int>(_nameFindOldRasterOrder.size()));
    _isTypeRunOrder = true;
    const RasterTypeConfig::OldRaster& entry = _nameFindOldRasterOrder[static_cast<size_t>(_rasterOrderindex)];
    TypeRunOrderTime = entry.Timer;
    HandOver(entry);
}

// Repacks a table row as an OldRaster, so single rows and playlist entries share HandOver. Only
// this path updates _rasterConfig; playlist entries leave it as it was.
void RasterManager::ShowRow(const RasterReceiveData& row) {
    _rasterConfig = row;
    RasterTypeConfig::OldRaster raster;
    raster.Name = row.RasterCNName;
    raster.RasterName = row.RasterName;
    raster.Type = static_cast<RasterTypeConfig::SportsType>(row.RasterTypeID);
    raster.Speed = row.RasterSpeed;
    HandOver(raster);
}

void RasterManager::HandOver(const RasterTypeConfig::OldRaster& raster) {
    TypeRunRaster* typeRun = TypeRun.Get();
    if (!typeRun) {
        Engine::Log::Error("光栅层缺少运动组件，无法显示:" + raster.RasterName);
        return;
    }
    typeRun->InitSet(raster);
}

void RasterManager::RasterBundleRequest(Engine::Image* image, const std::string& abName) {
    // A layer whose object was inactive when the scene was built has not made its loader yet.
    if (!_loadBundleUrl) _loadBundleUrl = GetGameObject()->AddComponent<LoadBundleUrl>();
    const std::string url = BundleManager::BundleUrl(HttpsConfig::ResourceUrl, BundleFolder::Common,
                                                     UtilityTool::PlatformUtility::GetPlatform(), abName);
    _loadBundleUrl->LoadABImage(abName, url, image);
}

void RasterManager::RasterLocation(bool isForm) {
    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        canvas->SortingOrder = isForm ? kFrontSortingOrder : kBackSortingOrder;
    }
    // The colour is replaced, not multiplied, so a tint an image had before is lost.
    const Engine::Color colour = Engine::Color::white.WithAlpha(isForm ? kFrontAlpha : 1.0f);
    for (const auto& image : _rasterImg) {
        if (image) image->SetColor(colour);
    }
    for (const auto& raw : _rasterRaw) {
        if (raw) raw->SetColor(colour);
    }
}

void RasterManager::SetRasterJson(const std::string& json) {
    AnimatedRasterPlayer* player = AnimatedPlayer.Get();
    if (!player) {
        Engine::Log::Warning("光栅层没有动画播放器");
        return;
    }
    const float width = RasterCanvasRect ? RasterCanvasRect->Rect().width : 0.0f;
    const float s = width / kAnimatedReferenceWidth;
    // A canvas 768 wide gives s = 768 / 1536 = 0.5. The negative y mirrors the player vertically.
    player->GetTransform()->SetLocalScale({s, -s, 0.0f});
    player->InitPlayer("新的动画光栅", json);
}
