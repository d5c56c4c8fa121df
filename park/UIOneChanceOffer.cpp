/*
 * Offers one car, free the first time the panel ever gets focus and for a video after that. The
 * CarInfo message stores the car in CarId and CarLv and fills the panel, while OnFocused chooses
 * the button by a saved mark and ShowButtons reveals it after the pop-in. UnlockCar, reached from
 * the free button or the video's reward, records the car and hands it to the new-car pop-up by
 * message. It works from the two stored fields, so the offer's own message has to come first.
 */
#include "park/UIOneChanceOffer.h"

#include <any>
#include <vector>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/MessageMgr.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/PopupKit.h"

void UIOneChanceOffer::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "UnlockFree", [this] { UnlockCar(); });
    eng::GameObject* video = Child("UnlockByVideo");
    if (auto* ad = video ? video->GetComponent<RewardAdBtnMgr>() : nullptr)
        ad->RewardDelegate = [this] { UnlockCar(); };
}

void UIOneChanceOffer::ReceiveMessage() {
    ReceiveMsg("OneChanceOffer", [this](const MessageKeyValue& kv) {
        if (kv.key != "CarInfo") return;
        const auto* info = kv.Get<std::vector<std::any>>();
        // The third value is not read here, but the list must still have three: one with only id
        // and level is rejected. A rejected message leaves the earlier car in place.
        const std::string* id = info && info->size() == 3 ? std::any_cast<std::string>(&(*info)[0]) : nullptr;
        const int* lv = id ? std::any_cast<int>(&(*info)[1]) : nullptr;
        if (!lv) {
            eng::Log::Error("the one-chance offer got a car it cannot read");
            return;
        }
        CarId = *id;
        CarLv = *lv;
        if (eng::Image* icon = PopupKit::Picture(*this, "UnlockCarIcon"))
            icon->SetSprite(CarsIconMgr::Instance().GetCarIcon("H300", CarId));
        std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(CarLv);
        if (!buff) {
            eng::Log::Error("the level table has no row for car level " + std::to_string(CarLv));
            // The texts below dereference the optional, so a missing row is replaced by a default
            // one.
            buff = LvBuff{};
        }
        PopupKit::SetText(*this, "FuelInfoText", PopupKit::Percent(buff->Fuel));
        PopupKit::SetText(*this, "BloodInfoText", std::to_string(static_cast<int>(buff->Durability)));
        PopupKit::SetText(*this, "OfflineInfoText", PopupKit::Percent(buff->Offline));
        PopupKit::SetText(*this, "CarIdText", CarId);
    });
}

void UIOneChanceOffer::OnFocused() {
    for (const char* button : {"UnlockByVideo", "UnlockFree", "Close"})
        PopupKit::SetShown(*this, button, false);
    EnableClose = false;
    // Any saved mark but 0 counts as seen: a damaged value must not leave the offer without a button.
    const bool seenBefore = eng::PlayerPrefs::GetInt("FirstUnlckCar", 0) != 0;
    // The mark is set on showing, not on taking the car: closing the first offer uses up the free
    // one. The old value is read beforehand and travels to ShowButtons as an argument, since a
    // later read would give 1.
    eng::PlayerPrefs::SetInt("FirstUnlckCar", 1);
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root"))
        PanelEntry::PopIn(root, [this, seenBefore] { ShowButtons(seenBefore); });
    else
        ShowButtons(seenBefore);
    PopupKit::Sound("PopUp_1");
}

void UIOneChanceOffer::ShowButtons(bool seenBefore) {
    const char* unlock = seenBefore ? "UnlockByVideo" : "UnlockFree";
    PopupKit::SetShown(*this, "Close", true);
    PopupKit::SetShown(*this, unlock, true);
    if (eng::Transform* close = PopupKit::TransformOf(*this, "Close")) PanelEntry::DownUp(close);
    eng::Transform* button = PopupKit::TransformOf(*this, unlock);
    // EnableClose is otherwise set when this button has risen; without the button the panel could
    // not be closed.
    if (!button) {
        EnableClose = true;
        return;
    }
    PanelEntry::DownUp(button, [this] { EnableClose = true; });
}

void UIOneChanceOffer::OnClose() {
    if (!EnableClose) return;
    PopupKit::Sound("PopUp_2");
    UIManager::HideUI(UITagType::UIOneChanceOffer);
    PopupKit::RequestInterstitial();
}

void UIOneChanceOffer::UnlockCar() {
    MergeInfoMgr::Instance().AddMergedOutCar(CarId, CarLv);
    UIManager::ShowUI(UITagType::UINewCarUnlock);
    UIManager::HideUI(UITagType::UIOneChanceOffer);
    // The pop-up is shown first and then told its car. The list must hold a std::string, an int
    // and a bool in this order, as NewCarPanel casts to exactly these types; false says that the
    // car did not come from a merge.
    MessageMgr::SendMessage("NewCarUnlock",
                            MessageKeyValue("CarInfo", std::vector<std::any>{CarId, CarLv, false}));
}

CARLOT_REGISTER_PANEL(UIOneChanceOffer)
