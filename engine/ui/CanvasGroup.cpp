/*
 * Works out what the groups on an object and its ancestors say together, walking up towards the
 * root on each call with nothing cached. A disabled group is skipped. The two setters that affect
 * pointer hits tell Graphic when the value really changes, since EventSystem keeps a resting
 * mouse's hit while Graphic's raycast version stands.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1.0f;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha_;
            // Its own alpha has already counted: 0.5 here under a parent's 0.5 gives 0.5, not
            // 0.25.
            if (g->ignoreParentGroups_) return alpha;
        }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before the ignore flag, so a group that ignores its parents can still refuse
            // for itself.
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) return true;
        }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts_) return false;
            if (g->ignoreParentGroups_) return true;
        }
    return true;
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts_ != value) Graphic::RaycastTargetsChanged();
    blocksRaycasts_ = value;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ != value) Graphic::RaycastTargetsChanged();
    ignoreParentGroups_ = value;
}

}  // namespace eng
