#pragma once

#include "Engine/UI/UIBehaviour.h"

namespace Engine {

class GameObject;

// Alpha, interactable and blocks-raycasts for a whole subtree. Effective values multiply (alpha) or AND together
// down the hierarchy through every enabled group, up to and including the first group that ignores its parents.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() { AddRole(kCanvasGroup); }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void NotifySubtree();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
