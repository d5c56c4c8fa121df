/*
 * Gives a panel's host object the shared promotion while it is enabled. Awake decides whether the
 * host is active at all, OnEnable starts a showing, Update retries while none is running, and
 * OnDisable hides the promotion again. The drop and slide moves all work from the position saved
 * in Awake.
 */
#include "monetisation/OnAdContentEnable.h"

#include "core/AndroidBase.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIEventManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "monetisation/CrossPromotionMgr.h"

namespace {
bool PlayerIsAdsFree() {
    return PlayerPrefsManager::Instance().AdsFree() == 1;
}
}  // namespace

void OnAdContentEnable::Awake() {
    OriPosition = transform()->localPosition();
    // Only 0 turns the host off here, while InitShow needs exactly 1, so with any other value the
    // host stays active without a promotion.
    AdsFree = PlayerIsAdsFree() || RemoteConfigMgr::Instance().CrossPromationEnable() == 0;
    gameObject()->SetActive(!AdsFree);
}

void OnAdContentEnable::Start() {
    // The flag is static, so the first host to start sets the handler and later ones leave it
    // alone.
    if (AddedClickCallback) return;
    AddedClickCallback = true;
    CrossPromotionMgr::SetOnAdClicked([](const std::string&) {});
}

void OnAdContentEnable::OnEnable() {
    InShowing = true;
    InitShow();
}

void OnAdContentEnable::InitShow() {
    // This return leaves InShowing as OnEnable set it, so Update does not ask again every frame.
    if (PlayerIsAdsFree() || RemoteConfigMgr::Instance().CrossPromationEnable() != 1) return;
    AdsFree = false;
    CrossPromotionMgr* mgr = CrossPromotionMgr::Instance();
    if (!mgr) {
        InShowing = false;
        return;
    }
    mgr->SetParent(transform(), 0, 0, 0, 1);
    // The callbacks may run after this host is destroyed, so they hold a Ref and check it rather
    // than use a bare this.
    eng::Ref<OnAdContentEnable> self(this);
    // A false result makes Update call InitShow again on the next frame.
    InShowing = mgr->ShowOnce(
        [self] {
            if (auto* host = self.get()) host->OnAdStart();
        },
        [self] {
            if (auto* host = self.get()) host->OnAdCompleted();
        });
}

void OnAdContentEnable::Update() {
    // Catches a player who becomes ads-free while the panel is open.
    if (!AdsFree && PlayerIsAdsFree()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!InShowing) InitShow();
}

void OnAdContentEnable::OnAdStart() {
    if (!AdMask) return;
    AdMask->SetActive(false);
    AdMask->transform()->SetAsFirstSibling();
}

void OnAdContentEnable::OnDisable() {
    OnHide();
}

void OnAdContentEnable::OnHide() {
    if (CrossPromotionMgr* mgr = CrossPromotionMgr::Instance()) mgr->Hide();
    if (AdMask) AdMask->SetActive(false);
}

void OnAdContentEnable::ShowAni_DropDown() {
    // Starts 200 above the resting place and drops onto it: with a saved y of 30 it moves from 230
    // to 30.
    transform()->SetLocalPosition(OriPosition + eng::Vector3(0, 200, 0));
    eng::Tweens::DOLocalMove(transform(), OriPosition, 0.55f);
}

void OnAdContentEnable::ShowAni_SliderUp() {
    transform()->SetLocalPosition(OriPosition - eng::Vector3(0, 50, 0));
    eng::Tweens::DOLocalMove(transform(), OriPosition, 0.35f);
}

void OnAdContentEnable::HideAni_DropUp(std::function<void()> completedAct) {
    // The target is counted from the saved position, not the current one, so repeated hides do not
    // drift upwards.
    eng::Tweens::DOLocalMove(transform(), OriPosition + eng::Vector3(0, 200, 0), 0.55f).OnComplete(std::move(completedAct));
}

void OnAdContentEnable::HideAni_SliderUp(std::function<void()> completedAct) {
    eng::Tweens::DOLocalMove(transform(), OriPosition + eng::Vector3(0, 50, 0), 0.35f).OnComplete(std::move(completedAct));
}

void OnAdClicked::Start() {
    eng::Ref<OnAdClicked> self(this);
    UIEventManager::Get(gameObject())->OnClick = [self](eng::GameObject*) {
        OnAdClicked* button = self.get();
        if (button && !button->GamePkg.empty()) AndroidBase::JumpToMarketByPackageName(button->GamePkg, true);
    };
}

CARLOT_REGISTER_COMPONENT(OnAdContentEnable, .Field("CanvasGroup", &OnAdContentEnable::CanvasGroup)
                                                 .Field("AdMask", &OnAdContentEnable::AdMask)
                                                 .Field("ShowAni", &OnAdContentEnable::ShowAni))
CARLOT_REGISTER_COMPONENT(OnAdClicked, .Field("GamePkg", &OnAdClicked::GamePkg))
