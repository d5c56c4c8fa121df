/*
 * Runs an add-car button whose park, board, timer, panels and follow-up step all come from its
 * AddCarButtonConfig; the default constructor fills in the normal park's. LateUpdate redraws the
 * button from the purchase check and the upgrade progress. A tap repeats the check and then buys,
 * opens a panel or shows a tip. After a purchase the board is refreshed before the button, and
 * afterPurchase runs last.
 */
#include "road/AddCarUpgrade.h"

#include <utility>

#include "core/CarsIconMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayBtnGuideTip.h"
#include "core/PlayerPrefsManager.h"
#include "core/TextTipMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/ParksUnlockMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

namespace {

// The Pass board is asked only when there is no PlayManager. A main board without a free slot
// gives none and does not fall through to the Pass board.
std::optional<std::string> AnyBoardFreeSlot() {
    if (PlayManager* play = PlayManager::Instance()) return play->GetReleaseParkId();
    if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->GetReleaseParkId();
    return std::nullopt;
}

// Picks the board in the same order as AnyBoardFreeSlot, so the one redrawn is the one that
// received the car.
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

AddCarButtonConfig NormalButton() {
    AddCarButtonConfig config;
    config.park = AddCarPurchase::NormalPark();
    config.freeSlot = AnyBoardFreeSlot;
    config.refreshBoard = RefleshAnyBoard;
    // Wrapped in a function, so the manager is looked up when a locked slot is tapped and not
    // while the button is constructed.
    config.timer = []() -> ParkUnlockTimer& { return ParksUnlockMgr::Instance(); };
    config.afterPurchase = PlayBtnGuideTip::OnCllickAddCar;
    return config;
}

}  // namespace

AddCarUpgrade::AddCarUpgrade() : AddCarUpgrade(NormalButton()) {}

AddCarUpgrade::AddCarUpgrade(AddCarButtonConfig config) : config_(std::move(config)) {}

AddCarPurchase::Check AddCarUpgrade::EnableUpgrade() const {
    return AddCarPurchase::EnableUpgrade(config_.freeSlot, config_.park);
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

// Only a full park gives the disabled look. Too few coins or a locked slot keep the enabled one,
// because a tap can then open a panel.
void AddCarUpgrade::Reflesh() {
    MergeCarUpgradeStore& upgrade = config_.park.upgrade();
    const bool full = EnableUpgrade() == AddCarPurchase::Check::ParkFull;
    if (DisableBG) DisableBG->SetActive(full);
    if (EnableBG) EnableBG->SetActive(!full);
    if (UpgradeBar) UpgradeBar->SetFillAmount(upgrade.UpgradeProgress());
    if (CurMergeLv != upgrade.MergeLv()) {
        CurMergeLv = upgrade.MergeLv();
        if (LvText) LvText->SetText("Lv " + std::to_string(CurMergeLv));
        if (CostText) CostText->SetText(std::to_string(upgrade.AddCarCost()));
        // A level without an equipped car leaves the previous icon in place.
        std::optional<std::string> id = config_.park.equippedIdByLv(CurMergeLv);
        if (CarIcon && id)
            CarIcon->SetSprite(CarsIconMgr::Instance().GetCarIcon(config_.iconSize, *id, config_.iconFolder));
    }
    // Kept outside the level test, like the bar, because the progress can move while the level
    // stays the same.
    if (UpgradePText) UpgradePText->SetText(upgrade.UpgradeText());
}

void AddCarUpgrade::OnClick() {
    MusicManager& music = MusicManager::Instance();
    switch (EnableUpgrade()) {
        case AddCarPurchase::Check::ShortOfCoins:
            UIManager::ShowUI(config_.lackCoinsPanel);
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
    if (!AddCarPurchase::Buy(config_.freeSlot, config_.park)) return;
    if (config_.refreshBoard) config_.refreshBoard();
    // Makes the level test in Reflesh succeed, so the price is written again even if the purchase
    // left the level unchanged.
    CurMergeLv = -1;
    Reflesh();
    music.PlayShotMusic("AddCar");
    if (config_.afterPurchase) config_.afterPurchase();
}

// While the timer counts down, only the tip appears; in any other state the unlock panel opens for
// the locked slot.
void AddCarUpgrade::OnSlotLocked() {
    MusicManager::Instance().PlayShotMusic("NoMoney");
    if (config_.timer().LockingParkState() == LockingParkState::OnCountdown) {
        Tip("No More Place");
    } else {
        std::optional<std::string> locked;
        // Called for its out parameter, the locked slot; the result is not needed, since the check
        // has already answered SlotLocked.
        config_.park.store().AllParkUnlocked(locked);
        UIManager::ShowUI(config_.unlockPanel);
        // ShowUI takes no slot, so the id follows as a message; it is empty if no locked slot was
        // named.
        MessageMgr::SendMessage(config_.unlockChannel, MessageKeyValue("ParkId", locked.value_or("")));
    }
    if (!config_.withGuide) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Moves the guide from -1 to 0 once; a guide already further on is not set back.
    if (prefs.UnlockParkGuide() == -1) prefs.SetUnlockParkGuide(0);
}

CARLOT_REGISTRATION {
    AddCarUpgrade::Register<AddCarUpgrade>("AddCarUpgrade");
}
