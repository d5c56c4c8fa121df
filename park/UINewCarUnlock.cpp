#include "park/UINewCarUnlock.h"

#include <any>
#include <vector>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/PopupKit.h"

namespace {
constexpr float kBannerHideEvery = 0.5f;
}

int UINewCarUnlock::LastUnlockCarLvForAds() {
    return eng::PlayerPrefs::GetInt("LastUnlockCarLvForAds", 1);
}

void UINewCarUnlock::SetLastUnlockCarLvForAds(int value) {
    eng::PlayerPrefs::SetInt("LastUnlockCarLvForAds", value);
}

void UINewCarUnlock::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UINewCarUnlock::ReceiveMessage() {
    ReceiveMsg("NewCarUnlock", [this](const MessageKeyValue& kv) {
        if (kv.key != "CarInfo") return;
        const auto* info = kv.Get<std::vector<std::any>>();
        const std::string* id = info && info->size() == 3 ? std::any_cast<std::string>(&(*info)[0]) : nullptr;
        const int* lv = id ? std::any_cast<int>(&(*info)[1]) : nullptr;
        if (!lv) {
            eng::Log::Error("the new-car pop-up got a car it cannot read");
            return;
        }
        ShowCar(*id, *lv);
    });
}

void UINewCarUnlock::OnFocused() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowMrecOnly(true);
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::PopIn(root);
    PopupKit::Sound("PopUp_1");
    rotate = 0;
    if (eng::Transform* rays = PopupKit::TransformOf(*this, "Guang")) rays->SetLocalEulerAngles({0, 0, 0});
    ClockTime = kBannerHideEvery;
    // The first merge's car gets the hand that points at the claim button.
    PopupKit::SetShown(*this, "ClaimHandTip", MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() == 2);
}

void UINewCarUnlock::ShowCar(const std::string& carId, int carLv) {
    CarId = carId;
    CarLv = carLv;
    if (eng::Image* icon = PopupKit::Picture(*this, "UnlockCarIcon"))
        icon->SetSprite(CarsIconMgr::Instance().GetCarIcon("H300", CarId));
    // The same coin bonus for every car: the income step per level of the best car.
    PopupKit::SetText(*this, "FuelInfoText",
                      PopupKit::Percent(RemoteConfigMgr::Instance().cfg_coins_perCar_up()));
    std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(CarLv);
    if (!buff) {
        eng::Log::Error("the level table has no row for car level " + std::to_string(CarLv));
        buff = LvBuff{};
    }
    PopupKit::SetText(*this, "BloodInfoText", std::to_string(static_cast<int>(buff->Durability)));
    PopupKit::SetText(*this, "OfflineInfoText", PopupKit::Percent(buff->Offline));
}

void UINewCarUnlock::Update() {
    rotate += 1;
    if (eng::Transform* rays = PopupKit::TransformOf(*this, "Guang"))
        rays->SetLocalEulerAngles({0, 0, -rotate});
    ClockTime += eng::Time::deltaTime();
    if (ClockTime >= kBannerHideEvery) {
        ClockTime = 0;
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
    }
    if (PopupKit::IsShown(*this, "Close") && eng::Input::GetKeyDown(eng::KeyCode::Escape))
        UIManager::HideUI(UITagType::UINewCarUnlock);
}

void UINewCarUnlock::OnClose() {
    UIManager::HideUI(UITagType::UINewCarUnlock);
    if (LastUnlockCarLvForAds() >= CarLv) return;
    SetLastUnlockCarLvForAds(CarLv);
    PopupKit::RequestInterstitial();
}

void UINewCarUnlock::OnHide() {
    UIBase::OnHide();
    PopupKit::Sound("PopUp_2");
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideMrecOnly();
}

CARLOT_REGISTER_PANEL(UINewCarUnlock)
