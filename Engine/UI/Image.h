#pragma once

#include "Engine/Core/Math/Rect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"

#include <memory>

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, by fill method (the value of Image::FillOrigin).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite drawn in a rect, tinted by the colour. Without a sprite it is a plain coloured rect. Filled images
// show FillAmount (0..1) of the sprite, swept from FillOrigin as FillMethod says.
class Image : public Graphic, public ILayoutElement {
public:
    ILayoutElement* AsLayoutElement() override { return this; }

    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    Engine::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(Engine::FillMethod method);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // Sprite pixels per canvas unit: the sprite's own, relative to the canvas's reference pixels per unit.
    float PixelsPerUnit() const;
    // Sizes the rect to the sprite's pixel size (anchors collapsed to the lower-left anchor).
    void SetNativeSize();
    // Where the sprite lands inside the rect, in local space: the rect, or the largest centred part of it with the
    // sprite's aspect when PreserveAspect is on (Simple and Filled).
    Engine::Rect DrawingRect() const;

    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }

private:
    std::shared_ptr<Engine::Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    Engine::FillMethod _fillMethod = Engine::FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
};

}  // namespace Engine
