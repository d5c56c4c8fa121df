/*
 * Keeps the top bar of the result screen current. A FinishInfo message brings reward and stars and
 * sets the coin counter, the unlock view and the finish effect, while Update follows the gem
 * balance and the banner state every frame. Focus asks the ads manager for the banner and its
 * background.
 */
#include "road/UIFinishTop.h"

#include "core/MusicManager.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/SceneUnlockMgr.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/AdsShowManager.h"
#include "park/EconomyMath.h"
#include "park/PanelParts.h"

void UIFinishTop::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("SetBtn"), [] {
        UIManager::ShowUI("UISetting");
        MusicManager::Instance().PlayShotMusic("click");
    });
    PanelParts::OnClick(Child("PlayerDiamond"), [] { UIManager::ShowUI("UIGetMoreGems"); });
}

void UIFinishTop::ReceiveMessage() {
    ReceiveMsg(tag_, [this](const MessageKeyValue& kv) {
        if (kv.key != "FinishInfo") return;
        const auto* info = kv.Get<std::vector<int>>();
        // The message carries the reward first and the stars second; a shorter list or another
        // payload type is ignored.
        if (!info || info->size() < 2) return;
        OnFinishInfo((*info)[0], (*info)[1]);
    });
}

void UIFinishTop::OnFocused() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->ShowBannerBG();
        ads->StartBanner(true);
    }
}

void UIFinishTop::Update() {
    AdsShowManager* ads = AdsShowManager::adsMgr;
    const bool banner = ads && ads->EnableShowBanner();
    if (eng::GameObject* strip = Child("BottomBG"))
        if (auto* rect = dynamic_cast<eng::RectTransform*>(strip->transform())) {
            // Only the height changes; the strip keeps its own x.
            eng::Vector2 p = rect->anchoredPosition();
            rect->SetAnchoredPosition({p.x, banner ? kStripWithBanner : kStripWithoutBanner});
        }
    PanelParts::SetText(Child("DiamondText"), std::to_string(PlayerPrefsManager::Instance().PlayerDiamond()));
}

void UIFinishTop::OnFinishInfo(int reward, int stars) {
    GetedCoinCount = reward;
    // The saved balance already holds the reward, so it is taken off for display: 5000 saved with
    // a reward of 1000 shows 4000. Widening before the negation keeps even the lowest int from
    // overflowing.
    const int before = EconomyMath::Add(PlayerPrefsManager::Instance().PlayerCoin(), -int64_t{reward});
    eng::GameObject* counter = Child("PlayerCoin");
    if (auto* coin = counter ? counter->GetComponent<PlayerCoin>() : nullptr) coin->UpdateCoin(before);
    PanelParts::SetShown(Child("SceneUnlockView"), !SceneUnlockMgr::Instance().UnlockedFarmScene());
    // A run with zero stars leaves the effect unplayed.
    if (stars > 0)
        if (eng::GameObject* effect = Child("FinishEffect"))
            if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
}

CARLOT_REGISTER_PANEL(UIFinishTop)
