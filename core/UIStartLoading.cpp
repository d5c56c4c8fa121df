/*
 * Starts the main scene's load and, separately, the fade to black that permits its activation.
 * Both begin in OnFocused, and the load's callback swaps this panel for the loading one. With no
 * loader in the scene, neither begins.
 */
#include "core/UIStartLoading.h"

#include "core/GameLogEventMgr.h"
#include "core/SceneLoadMgr.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

void UIStartLoading::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    Root = Child("Root");
    eng::GameObject* mask = Child("BlackMask");
    BlackMask = mask ? mask->GetComponent<eng::CanvasGroup>() : nullptr;
}

void UIStartLoading::OnFocused() {
    SceneLoadMgr* loader = SceneLoadMgr::Instance();
    if (!loader) {
        eng::Log::Error("UIStartLoading: the first scene has no SceneLoadMgr; the main scene cannot load");
        return;
    }
    // The main scene may show itself only once the screen is black.
    if (BlackMask) {
        // Completes 2.5 + 0.75 = 3.25 seconds after focus. The loader is looked up again then,
        // because it may no longer exist.
        eng::Tweens::DOFade(BlackMask.get(), 1.0f, kMaskFade).SetDelay(kMaskDelay).OnComplete([] {
            if (SceneLoadMgr* l = SceneLoadMgr::Instance()) l->SetAllowNextSceneActive(true);
        });
    } else {
        // With no mask there is no fade to wait for, so permission is given at once.
        loader->SetAllowNextSceneActive(true);
    }
    GameLogEventMgr::Instance().OnFirstOpenBeforeLoad();
    loader->ChangeScene(
        "MainScene",
        [] {
            UIManager::HideUI(UITagType::UIStartLoading);
            UIManager::ShowUI(UITagType::UILoading);
        },
        true, false);
}

CARLOT_REGISTER_PANEL(UIStartLoading)
