#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Model/Tables/RasterReceiveData.h"
#include "Scripts/Model/Tables/RasterTypeConfig.h"
#include "Scripts/View/Loaders/LoadBundleUrl.h"
#include "Scripts/View/Raster/AnimatedRasterPlayer.h"
#include "Scripts/View/Raster/TypeRunRaster.h"

#include <string>
#include <vector>

// The raster layer of a training scene, on the layer's canvas. On its first frame it turns the raster the user
// picked (GameStatic::RasterCNName) into a raster for TypeRun: a single row of the raster text, or a playlist
// ("光栅组合") whose entries take turns. Its pictures are raster bundles from the content server.
class RasterManager : public Engine::Component {
public:
    static constexpr int kFrontSortingOrder = 50;
    static constexpr int kBackSortingOrder = -50;
    static constexpr float kFrontAlpha = 0.48f;

    Engine::Handle<TypeRunRaster> TypeRun;
    // Seconds left of the current playlist entry.
    float TypeRunOrderTime = 0.0f;
    Engine::Handle<AnimatedRasterPlayer> AnimatedPlayer;
    // Its width scales the animated player.
    Engine::Handle<Engine::RectTransform> RasterCanvasRect;
    // Set by scenes that put their own pictures on the layer: the layer then chooses no raster.
    bool IsSuperimposed = false;

    // In front of the scene's other canvases (translucent) or behind them (opaque).
    void RasterLocation(bool isForm);
    // Loads the picture of bundle `abName` onto `image`.
    void RasterBundleRequest(Engine::Image* image, const std::string& abName);
    void InitRaster();
    void SetTypeRunInit();
    void SetTypeRunOrderInit();
    void GetRasterText();
    void SetRasterJson(const std::string& json);

    bool IsTypeRunOrder() const { return _isTypeRunOrder; }
    int RasterOrderIndex() const { return _rasterOrderindex; }
    const std::vector<RasterTypeConfig::OldRaster>& OrderList() const { return _nameFindOldRasterOrder; }
    const RasterReceiveData& RasterConfig() const { return _rasterConfig; }
    LoadBundleUrl* BundleLoader() const { return _loadBundleUrl.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HandOver(const RasterTypeConfig::OldRaster& raster);
    // A single raster of the raster text.
    void ShowRow(const RasterReceiveData& row);

    std::vector<RasterTypeConfig::OldRaster> _nameFindOldRasterOrder;
    int _rasterOrderindex = 0;
    RasterReceiveData _rasterConfig;
    Engine::Handle<LoadBundleUrl> _loadBundleUrl;
    std::vector<Engine::Handle<Engine::RawImage>> _rasterRaw;
    std::vector<Engine::Handle<Engine::Image>> _rasterImg;
    bool _isTypeRunOrder = false;
};
