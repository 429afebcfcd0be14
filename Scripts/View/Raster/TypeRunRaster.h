#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Model/Tables/RasterTypeConfig.h"
#include "Scripts/View/Raster/RasterSwitchAnimator.h"

#include <optional>
#include <string>
#include <vector>

class RasterManager;

// Moves the raster the layer chose: a tiled pattern sliding in one of four directions (area [0]), a square
// turning about the view axis (area [1]) or pictures taking turns (area [2], or [1] while it turns). The pattern
// name says which: a grade prefix sets the pattern scale, a switch prefix picks the picture switching.
class TypeRunRaster : public Engine::Component {
public:
    // Indices of TypeTransform.
    static constexpr int kSlideArea = 0;
    static constexpr int kRotateArea = 1;
    static constexpr int kSwitchArea = 2;

    Engine::Handle<RasterManager> Manager;
    // The images SetColorA fades.
    std::vector<Engine::Handle<Engine::Image>> ImagePosteriors;
    // The layer canvas's scaler: its reference pixels per unit scale the tiled patterns.
    Engine::Handle<Engine::CanvasScaler> RasterCanvas;
    // The raster area (not stretched); its size delta bounds the motion.
    Engine::Handle<Engine::RectTransform> RasterRectTransform;
    // [0] the sliding pattern (stretched over the area, with its own image), [1] the turning square and [2] the
    // switch area, each with up to three child images and a switch animator.
    std::vector<Engine::Handle<Engine::RectTransform>> TypeTransform;

    // Takes the raster's pattern name, type and speed when one is given, then sets the raster up.
    void InitSet(const std::optional<RasterTypeConfig::OldRaster>& oldRaster);
    void StartInit();
    bool IsSwitch();
    bool IsUDLR();
    void IsGrade();
    bool IsForwardReverse();
    bool PlayPictureSwitch(const std::string& textName);
    void PlayAnimation(const std::string& name);
    // Sets the alpha of every image in ImagePosteriors, keeping their colour.
    void SetColorA(float a);

    const std::string& TextureName() const { return _textureName; }
    int BGTypeId() const { return _bGTypeId; }
    float BGSpeed() const { return _bGSpeed; }
    float CanvasScalerSpeed() const { return _canvasScalerSpeed; }
    bool IsPictureswitch() const { return _isPictureswitch; }
    bool IsBGTypeId() const { return _isBGTypeId; }
    Engine::RectTransform* TrageRect() const { return _trageRect.Get(); }
    RasterSwitchAnimator* SwitchAnimator() const { return _switchAnimator.Get(); }

    // Animator speed for a raster speed: small speeds are taken as they are, the table's medium and fast speeds
    // map to 1 and 2, every other speed plays slowly.
    static float AnimatorSpeedFor(float rasterSpeed);

    void Update() override;

private:
    Engine::RectTransform* Area(int index) const;
    // The index-th child image of the active target area; none (with a warning) when the area has no such child.
    Engine::Image* ChildImage(int index) const;
    void SetReferencePixelsPerUnit(float value) const;
    void Request(Engine::Image* image, const std::string& abName) const;
    void Slide(float d) const;

    Engine::Handle<RasterSwitchAnimator> _switchAnimator;
    std::string _textureName = "oblique_blackandwhite";
    int _bGTypeId = 0;
    float _bGSpeed = 100.0f;
    float _canvasScalerSpeed = -1.0f;
    Engine::Handle<Engine::RectTransform> _trageRect;
    bool _isPictureswitch = false;
    bool _isBGTypeId = false;
};
