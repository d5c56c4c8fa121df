#include "road/AddCarUpgrade.h"

#include "core/CarsIconMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayBtnGuideTip.h"
#include "core/PlayerPrefsManager.h"
#include "core/TextTipMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/ParksUnlockMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

namespace {

std::optional<std::string> AnyBoardFreeSlot() {
    if (PlayManager* play = PlayManager::Instance()) return play->GetReleaseParkId();
    if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->GetReleaseParkId();
    return std::nullopt;
}

void RefleshAnyBoard() {
    if (PlayManager* play = PlayManager::Instance()) {
        play->RefleshPark();
        return;
    }
    if (PMPlayMgr* pass = PMPlayMgr::Instance()) pass->RefleshPark();
}

void Tip(const std::string& text) {
    if (TextTipMgr* tips = TextTipMgr::Instance()) tips->ShowTip(text);
}

}  // namespace

AddCarPurchase::Check AddCarUpgrade::EnableUpgrade() const {
    return AddCarPurchase::EnableUpgrade(AnyBoardFreeSlot);
}

void AddCarUpgrade::Awake() {
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
}

void AddCarUpgrade::OnEnable() {
    Reflesh();
}

void AddCarUpgrade::LateUpdate() {
    Reflesh();
}

void AddCarUpgrade::Reflesh() {
    MergeCarUpgradeMgr& upgrade = MergeCarUpgradeMgr::Instance();
    const bool full = EnableUpgrade() == AddCarPurchase::Check::ParkFull;
    if (DisableBG) DisableBG->SetActive(full);
    if (EnableBG) EnableBG->SetActive(!full);
    if (UpgradeBar) UpgradeBar->SetFillAmount(upgrade.UpgradeProgress());
    if (CurMergeLv != upgrade.MergeLv()) {
        CurMergeLv = upgrade.MergeLv();
        if (LvText) LvText->SetText("Lv " + std::to_string(CurMergeLv));
        if (CostText) CostText->SetText(std::to_string(upgrade.AddCarCost()));
        std::optional<std::string> id = CarsEquipMgr::Instance().GetEquippedIdByLv(CurMergeLv);
        if (CarIcon && id) CarIcon->SetSprite(CarsIconMgr::Instance().GetCarIcon("H100", *id, ""));
    }
    if (UpgradePText) UpgradePText->SetText(upgrade.UpgradeText());
}

void AddCarUpgrade::OnClick() {
    MusicManager& music = MusicManager::Instance();
    switch (EnableUpgrade()) {
        case AddCarPurchase::Check::ShortOfCoins:
            UIManager::ShowUI("UILackCoins");
            music.PlayShotMusic("NoMoney");
            return;
        case AddCarPurchase::Check::ParkFull:
            Tip("No More Place");
            music.PlayShotMusic("NoMoney");
            return;
        case AddCarPurchase::Check::SlotLocked:
            OnSlotLocked();
            return;
        case AddCarPurchase::Check::Allowed:
            break;
    }
    if (!AddCarPurchase::Buy(AnyBoardFreeSlot)) return;
    RefleshAnyBoard();
    CurMergeLv = -1;
    Reflesh();
    music.PlayShotMusic("AddCar");
    PlayBtnGuideTip::OnCllickAddCar();
}

void AddCarUpgrade::OnSlotLocked() {
    MusicManager::Instance().PlayShotMusic("NoMoney");
    ParksUnlockMgr& unlock = ParksUnlockMgr::Instance();
    if (unlock.LockingParkState() == LockingParkState::OnCountdown) {
        Tip("No More Place");
    } else {
        std::optional<std::string> locked;
        MergeInfoMgr::Instance().AllParkUnlocked(locked);
        UIManager::ShowUI("UIUnlockPark");
        MessageMgr::SendMessage("UnlockPark", MessageKeyValue("ParkId", locked.value_or("")));
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (prefs.UnlockParkGuide() == -1) prefs.SetUnlockParkGuide(0);
}

CARLOT_REGISTER_COMPONENT(AddCarUpgrade, .Field("EnableBG", &AddCarUpgrade::EnableBG)
                                             .Field("DisableBG", &AddCarUpgrade::DisableBG)
                                             .Field("UpgradeBar", &AddCarUpgrade::UpgradeBar)
                                             .Field("LvText", &AddCarUpgrade::LvText)
                                             .Field("CostText", &AddCarUpgrade::CostText)
                                             .Field("UpgradePText", &AddCarUpgrade::UpgradePText)
                                             .Field("CarIcon", &AddCarUpgrade::CarIcon))
