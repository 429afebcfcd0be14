#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include <memory>

// One small picture of a training picture: shown (1), dimmed (0.5) or hidden (0) through its canvas group.
class AstiTrainItem : public Engine::Component {
public:
    Engine::Handle<Engine::Image> ImageIcon;
    Engine::Handle<Engine::CanvasGroup> CanvasGroup;

    void InitItem(std::shared_ptr<Engine::Sprite> sprite) {
        if (Engine::Image* image = ImageIcon.Get()) image->SetSprite(std::move(sprite));
    }
    void SetCanvasGroup(float alpha) {
        if (Engine::CanvasGroup* group = CanvasGroup.Get()) group->SetAlpha(alpha);
    }
    float Alpha() const { return CanvasGroup.Alive() ? CanvasGroup->Alpha() : 0.0f; }
};
