/*
 * Draws the add-car button from the current purchase check and carries a tap from that check
 * through the purchase to the cool-down cover. The look is polled in LateUpdate, while the texts
 * are rewritten only when the shown level differs from the progression's or after a purchase.
 * ClickedTimes counts purchases up to the remote trigger; then the shared timer is filled and the
 * cover goes up, and the timer's EndAct takes it down. Start has to run first, since it sets the
 * click handlers and EndAct.
 */
#include "road/AddCarBtnInfo.h"

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/TextTipMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "park/GameGuideMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "road/CoolDownTimeMgr.h"
#include "road/PlayManager.h"

namespace {

// Without a PlayManager there is no slot, so the check ends in a refusal and Buy returns false.
std::optional<std::string> MainSceneFreeSlot() {
    PlayManager* play = PlayManager::Instance();
    return play ? play->GetReleaseParkId() : std::nullopt;
}

void Tip(const std::string& text) {
    if (TextTipMgr* tips = TextTipMgr::Instance()) tips->ShowTip(text);
}

void Shown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

AddCarPurchase::Check AddCarBtnInfo::EnableUpgrade() const {
    return AddCarPurchase::EnableUpgrade(MainSceneFreeSlot);
}

void AddCarBtnInfo::Start() {
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
    if (CoolDownObj)
        UIEventManager::Get(CoolDownObj.get())->OnClick = [this](eng::GameObject*) { OnClickCover(); };
    // The callback is stored in the shared timer, so it goes through a Ref that is tested before
    // use; a bare this could dangle once the button is destroyed.
    eng::Ref<AddCarBtnInfo> self(this);
    CoolDownTimeMgr::Instance().EndAct = [self] {
        if (self) self->OnCoolDownEnd();
    };
    Shown(CoolDownObj, false);
}

void AddCarBtnInfo::OnEnable() {
    Reflesh();
    // In this class the hint is switched on only here, so a guide that reaches step 15 while the
    // button stays enabled shows it at the next enable.
    Shown(AddCarHandTip, GameGuideMgr::Instance().GuideStep() == 15);
}

void AddCarBtnInfo::Update() {
    if (CoolDownObj && CoolDownObj->activeSelf()) WriteCoverTime();
}

// Polled, because nothing tells the button when coins or slots change.
void AddCarBtnInfo::LateUpdate() {
    Reflesh();
}

void AddCarBtnInfo::SetActive(bool active) {
    gameObject()->SetActive(active);
}

// Every refusal gives the same disabled look; only a tap tells them apart. CurMergeLv starts at -1
// so that the first call finds a difference and writes the texts.
void AddCarBtnInfo::Reflesh() {
    const bool allowed = EnableUpgrade() == AddCarPurchase::Check::Allowed;
    Shown(EnableImg, allowed);
    Shown(DisableImg, !allowed);
    if (CurMergeLv != MergeCarUpgradeMgr::Instance().MergeLv()) RefleshState();
}

// OnClick calls this directly after a purchase, because the level test in Reflesh would miss a new
// price or upgrade text at an unchanged level.
void AddCarBtnInfo::RefleshState() {
    MergeCarUpgradeMgr& upgrade = MergeCarUpgradeMgr::Instance();
    CurMergeLv = upgrade.MergeLv();
    const std::string lv = "Lv " + std::to_string(CurMergeLv);
    if (AddCarLvText) AddCarLvText->SetText(lv);
    CurAddCarPrice = upgrade.AddCarCost();
    if (AddCarPriceText) AddCarPriceText->SetText(std::to_string(CurAddCarPrice));
    if (CarLvTipText) CarLvTipText->SetText(lv + ": " + upgrade.UpgradeText());
}

void AddCarBtnInfo::OnClick() {
    // The cover takes the taps while the cool-down runs.
    if (CoolDownObj && CoolDownObj->activeSelf()) return;
    MusicManager& music = MusicManager::Instance();
    switch (EnableUpgrade()) {
        case AddCarPurchase::Check::ShortOfCoins:
            Tip("Opps, lack of coins!");
            music.PlayShotMusic("NoMoney");
            return;
        case AddCarPurchase::Check::ParkFull:
            Tip("No More Place");
            music.PlayShotMusic("NoMoney");
            return;
        // A locked slot gets the same tip as a full park; this button does not offer the unlock
        // panel.
        case AddCarPurchase::Check::SlotLocked:
            music.PlayShotMusic("NoMoney");
            Tip("No More Place");
            return;
        case AddCarPurchase::Check::Allowed:
            break;
    }
    // Buy looks for the slot again but does not test the coins, so the check above has to come
    // first.
    if (!AddCarPurchase::Buy(MainSceneFreeSlot)) return;
    if (PlayManager* play = PlayManager::Instance()) play->RefleshPark();
    RefleshState();
    music.PlayShotMusic("AddCar");
    GameGuideMgr& guide = GameGuideMgr::Instance();
    // A purchase at step 10 or below advances the guide and shows it; at 11 to 14 the guide stays
    // where it is; at 15 the hand hint goes and the step advances without ShowGuide.
    if (guide.GuideStep() <= 10) {
        guide.AddGuideStep();
        guide.ShowGuide();
    }
    if (guide.GuideStep() == 15) {
        Shown(AddCarHandTip, false);
        guide.AddGuideStep();
    }
    OnClickAddCar();
}

void AddCarBtnInfo::OnClickAddCar() {
    // Counted before the enable test, so purchases made while the cool-down is switched off still
    // count once it is on. With a trigger of 3, the first two purchases return below and the third
    // resets the count and raises the cover.
    ++ClickedTimes;
    RemoteConfigMgr& remote = RemoteConfigMgr::Instance();
    if (!remote.cfg_cooldown_enable()) return;
    if (ClickedTimes < remote.cfg_cooldown_trigger_cars()) return;
    ClickedTimes = 0;
    CoolDownTimeMgr::Instance().LeftSeconds = static_cast<float>(CoolDownTimeMgr::Instance().TotalSeconds());
    Shown(CoolDownObj, true);
    // Written at once, so the cover does not appear with an old time before the next Update.
    WriteCoverTime();
}

void AddCarBtnInfo::OnCoolDownEnd() {
    Shown(CoolDownObj, false);
}

void AddCarBtnInfo::OnClickCover() {
    UIManager::ShowUI("UICoolDown");
    MusicManager::Instance().PlayShotMusic("Open");
}

void AddCarBtnInfo::WriteCoverTime() {
    if (CoolDownTimeText)
        CoolDownTimeText->SetText(CoolDownTimeMgr::FormatLeft(CoolDownTimeMgr::Instance().LeftSeconds));
}

CARLOT_REGISTER_COMPONENT(AddCarBtnInfo, .Field("AddCarLvText", &AddCarBtnInfo::AddCarLvText)
                                             .Field("AddCarPriceText", &AddCarBtnInfo::AddCarPriceText)
                                             .Field("CarLvTipText", &AddCarBtnInfo::CarLvTipText)
                                             .Field("EnableImg", &AddCarBtnInfo::EnableImg)
                                             .Field("DisableImg", &AddCarBtnInfo::DisableImg)
                                             .Field("AddCarHandTip", &AddCarBtnInfo::AddCarHandTip)
                                             .Field("CoolDownObj", &AddCarBtnInfo::CoolDownObj)
                                             .Field("CoolDownTimeText", &AddCarBtnInfo::CoolDownTimeText))
