/*
 * Presents a newly owned car, in the two flavours that NewCarPanelConfig describes. A message on
 * the configured channel carries the car and fills picture and texts through ShowCar, while
 * OnFocused separately plays the entry. With withAdsAndRays the panel can be closed at once, and
 * Update turns the rays and keeps the banner away. Without it StagedEntry holds EnableClose false
 * until the close hint has risen. OnClose compares the shown level with the saved one and asks for
 * an interstitial only for a new highest level.
 */
#include "park/UINewCarUnlock.h"

#include <any>
#include <utility>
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
// The Monster pop-up's close hint rises this far once the pop-in has ended.
constexpr float kCloseTipDrop = 150.0f;
constexpr float kCloseTipRise = 0.35f;
}  // namespace

NewCarPanel::NewCarPanel(NewCarPanelConfig config) : config_(std::move(config)) {}

// With nothing saved this gives 1, so closing the pop-up of a level 1 car asks for no
// interstitial, while a level 2 car does.
int NewCarPanel::LastUnlockCarLvForAds() const {
    return eng::PlayerPrefs::GetInt(config_.lastLvKey, 1);
}

void NewCarPanel::SetLastUnlockCarLvForAds(int value) {
    eng::PlayerPrefs::SetInt(config_.lastLvKey, value);
}

void NewCarPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void NewCarPanel::ReceiveMessage() {
    ReceiveMsg(config_.channel, [this](const MessageKeyValue& kv) {
        if (kv.key != "CarInfo") return;
        const auto* info = kv.Get<std::vector<std::any>>();
        // The payload must be a list of exactly three values: the id as std::string, the level as
        // int and the merge flag. A pointer any_cast gives null on another type instead of
        // throwing, and each step runs only if the one before it succeeded. A bad payload is
        // logged and leaves the car already on show untouched.
        const std::string* id = info && info->size() == 3 ? std::any_cast<std::string>(&(*info)[0]) : nullptr;
        const int* lv = id ? std::any_cast<int>(&(*info)[1]) : nullptr;
        if (!lv) {
            eng::Log::Error("the new-car pop-up got a car it cannot read");
            return;
        }
        // A third value that is not a bool counts as false; unlike the id and the level it does
        // not reject the message.
        const bool* fromMerge = std::any_cast<bool>(&(*info)[2]);
        FromMerge = fromMerge && *fromMerge;
        ShowCar(*id, *lv);
    });
}

void NewCarPanel::OnFocused() {
    PopupKit::Sound("PopUp_1");
    if (!config_.withAdsAndRays) {
        StagedEntry();
        return;
    }
    EnableClose = true;
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowMrecOnly(true);
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::PopIn(root);
    rotate = 0;
    if (eng::Transform* rays = PopupKit::TransformOf(*this, "Guang")) rays->SetLocalEulerAngles({0, 0, 0});
    // The clock starts full, so the first Update hides the banner without waiting half a second.
    ClockTime = kBannerHideEvery;
    // The first merge's car gets the hand that points at the claim button.
    PopupKit::SetShown(*this, "ClaimHandTip", MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() == 2);
}

// Runs a chain: the pop-in, the hint's rise, then permission to close. A missing Root or CloseTip
// skips its step but still carries the chain on, because EnableClose would otherwise stay false
// and OnClose would refuse for good.
void NewCarPanel::StagedEntry() {
    EnableClose = false;
    PopupKit::SetShown(*this, "CloseTip", false);
    eng::Transform* root = PopupKit::TransformOf(*this, "Root");
    auto raiseCloseTip = [this] {
        PopupKit::SetShown(*this, "CloseTip", true);
        eng::Transform* tip = PopupKit::TransformOf(*this, "CloseTip");
        if (!tip) {
            EnableClose = true;
            return;
        }
        tip->SetLocalPosition({0, -kCloseTipDrop, 0});
        eng::Tweens::DOLocalMove(tip, eng::Vector3::zero(), kCloseTipRise).OnComplete([this] {
            EnableClose = true;
        });
    };
    if (!root) {
        raiseCloseTip();
        return;
    }
    // A tween left on Root from an earlier showing would pull against the new pop-in, so it is
    // ended first.
    eng::Tweens::Kill(root);
    PanelEntry::PopIn(root, raiseCloseTip);
}

void NewCarPanel::ShowCar(const std::string& carId, int carLv) {
    CarId = carId;
    CarLv = carLv;
    if (eng::Image* icon = PopupKit::Picture(*this, "UnlockCarIcon"))
        icon->SetSprite(CarsIconMgr::Instance().GetCarIcon(config_.iconSize, CarId, config_.iconFolder));
    if (config_.showCarId) PopupKit::SetText(*this, "CarIdText", CarId);
    std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(CarLv);
    if (!buff) {
        eng::Log::Error("the level table has no row for car level " + std::to_string(CarLv));
        // A default row keeps the dereferences below valid; the pop-up still opens, only with
        // default bonuses.
        buff = LvBuff{};
    }
    if (config_.fuelText) PopupKit::SetText(*this, "FuelInfoText", config_.fuelText(*buff));
    PopupKit::SetText(*this, "BloodInfoText", std::to_string(static_cast<int>(buff->Durability)));
    PopupKit::SetText(*this, "OfflineInfoText", PopupKit::Percent(buff->Offline));
}

void NewCarPanel::Update() {
    if (!config_.withAdsAndRays) {
        if (EnableClose && eng::Input::GetKeyDown(eng::KeyCode::Escape)) OnClose();
        return;
    }
    // Counted per frame and not per second, so the speed of the turn follows the frame rate.
    rotate += 1;
    if (eng::Transform* rays = PopupKit::TransformOf(*this, "Guang"))
        rays->SetLocalEulerAngles({0, 0, -rotate});
    ClockTime += eng::Time::deltaTime();
    if (ClockTime >= kBannerHideEvery) {
        // The excess is dropped, not carried over: with frames of 0.2 s the clock reads 0.2, 0.4,
        // 0.6, hides the banner at 0.6 and starts again from 0.
        ClockTime = 0;
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
    }
    if (PopupKit::IsShown(*this, "Close") && eng::Input::GetKeyDown(eng::KeyCode::Escape))
        UIManager::HideUI(tag_);
}

void NewCarPanel::OnClose() {
    if (!EnableClose) return;
    UIManager::HideUI(tag_);
    // With level 5 saved, a level 7 car saves 7 and asks for the ad; a level 6 car after that only
    // closes.
    if (LastUnlockCarLvForAds() >= CarLv) return;
    SetLastUnlockCarLvForAds(CarLv);
    PopupKit::RequestInterstitial();
}

void NewCarPanel::OnHide() {
    UIBase::OnHide();
    PopupKit::Sound("PopUp_2");
    // Only the flavour with ads showed the medium rectangle in OnFocused, so only that one has it
    // to take down.
    if (!config_.withAdsAndRays) return;
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideMrecOnly();
}

// The same coin bonus for every car: the income step per level of the best car.
UINewCarUnlock::UINewCarUnlock()
    : NewCarPanel(
          {"NewCarUnlock", "LastUnlockCarLvForAds", "H300", "",
           [](const LvBuff&) { return PopupKit::Percent(RemoteConfigMgr::Instance().cfg_coins_perCar_up()); },
           true, false}) {}

CARLOT_REGISTER_PANEL(UINewCarUnlock)
