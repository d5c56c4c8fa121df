/*
 * Switches the road theme on a tap and hides the change behind a fade. OnClick flips the theme,
 * blocks taps and then either runs FadeOut, which has the road dressed again while the mask is
 * opaque, or goes directly to Finish. Each tap carries its own hold through the tween callbacks,
 * and Release ends that hold, called from Finish or OnDestroy, whichever comes first.
 * SceneUnlockView separately shows one bar segment per passed game.
 */
#include "core/ExchangeScene.h"

#include <algorithm>

#include "core/GameMode.h"
#include "core/SceneUnlockMgr.h"
#include "core/UIEventManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "monetisation/AdsShowManager.h"
#include "passmode/PMRoadMgr.h"
#include "road/RoadManager.h"

void ExchangeScene::Awake() {
    eng::Ref<ExchangeScene> self(this);
    UIEventManager::Get(gameObject())->OnClick = [self](eng::GameObject*) {
        if (self) self->OnClick();
    };
}

void ExchangeScene::OnEnable() {
    ShowTheme();
}

void ExchangeScene::ShowTheme() {
    bool farm = SceneUnlockMgr::Instance().SelectedScene() == SelectedScene::Farm;
    if (CityScene) CityScene->SetActive(!farm);
    if (FarmScene) FarmScene->SetActive(farm);
}

void ExchangeScene::OnClick() {
    SceneUnlockMgr::Instance().ExchangeScene();
    ShowTheme();
    UIMaskManager::RequestMask();
    Hold hold = std::make_shared<bool>(true);
    // Kept in the list as well as in the callbacks, so OnDestroy can release a hold whose fade has
    // not finished.
    holds_.push_back(hold);
    if (FadeMask) {
        FadeMask->SetAlpha(0.0f);
        FadeMask->gameObject()->SetActive(true);
    }
    // With no mask or in another mode there is no fade to wait for, so the hold is let go within
    // this same call.
    if ((GameMode::IsNormal() || GameMode::IsMonster() || GameMode::IsPass()) && FadeMask)
        FadeOut(hold);
    else
        Finish(hold);
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

void ExchangeScene::FadeOut(Hold hold) {
    eng::Ref<ExchangeScene> self(this);
    eng::Ref<eng::CanvasGroup> mask = FadeMask;
    // Called with the screen covered. The delay keeps it covered a little longer: 0.15 s after
    // ResetRoads, which takes no end callback, and none after Init, which reports its own end.
    auto fadeBack = [self, mask, hold](float delay) {
        if (!self || !mask) return;
        eng::Tweens::DOFade(mask.get(), 0.0f, kFadeTime).SetDelay(delay).OnComplete([self, hold] {
            if (self) self->Finish(hold);
        });
    };
    eng::Tweens::DOFade(FadeMask.get(), 1.0f, kFadeTime).OnComplete([self, hold, fadeBack] {
        if (!self) return;
        if (GameMode::IsNormal() || GameMode::IsMonster()) {
            // The rebuild reports its end once; without a road to rebuild the fade comes back at once.
            auto reported = std::make_shared<bool>(false);
            auto rebuilt = [reported, fadeBack] {
                if (*reported) return;
                *reported = true;
                fadeBack(0.0f);
            };
            if (GameRoad::RoadManager* road = GameRoad::RoadManager::Instance())
                road->Init(rebuilt);
            else
                rebuilt();
            return;
        }
        if (PMRoadMgr* road = PMRoadMgr::Instance()) road->ResetRoads();
        fadeBack(kPassFadeBackDelay);
    });
}

void ExchangeScene::Finish(const Hold& hold) {
    if (FadeMask) FadeMask->gameObject()->SetActive(false);
    Release(hold);
}

void ExchangeScene::Release(const Hold& hold) {
    // The flag pairs one CancelMask with each RequestMask even if Finish and OnDestroy both arrive
    // with the same hold.
    if (!*hold) return;
    *hold = false;
    UIMaskManager::CancelMask();
    std::erase(holds_, hold);
}

void ExchangeScene::OnDestroy() {
    // A button that goes away mid-switch takes its fades with it; it must not leave taps blocked.
    auto holds = holds_;
    // The loop walks a copy because Release erases from holds_, which would invalidate iterators
    // into it.
    for (const Hold& hold : holds)
        Release(hold);
}

void SceneUnlockView::OnEnable() {
    if (!SceneBarContent) return;
    int passed = SceneUnlockMgr::Instance().PassedGameTimes();
    // With 3 games passed, segments 0, 1 and 2 show; a count above the number of children shows
    // them all.
    for (int i = 0; i < SceneBarContent->childCount(); ++i)
        SceneBarContent->GetChild(i)->gameObject()->SetActive(i < passed);
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<ExchangeScene>("ExchangeScene")
        .Field("CityScene", &ExchangeScene::CityScene)
        .Field("FarmScene", &ExchangeScene::FarmScene)
        .Field("FadeMask", &ExchangeScene::FadeMask);
    eng::ComponentRegistry::Type<SceneUnlockView>("SceneUnlockView")
        .Field("SceneBarContent", &SceneUnlockView::SceneBarContent);
}
