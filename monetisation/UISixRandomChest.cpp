/*
 * Plays a round of chest opening. A tap goes from OnClickChest to OpenChest, which asks
 * RandomChestMgr for the prize kind, shows the reward, pays a grand prize itself and then reports
 * the click to the manager. The panel hears of a grand prize by the "RandomChestItem" message and
 * uncovers its picture; keys, hand tip and Close button are polled instead. The shared state is
 * the key count in the preferences and the counts and grand prizes in RandomChestMgr.
 */
#include "monetisation/UISixRandomChest.h"

#include <any>
#include <vector>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UICurrencyInfo.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/CarsDisplayMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeInfoMgr.h"
#include "park/PopupKit.h"

namespace {
constexpr int kChests = 6;
constexpr int kKeyPips = 3;

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

RandomChestMgr& Chests() {
    return RandomChestMgr::Instance();
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Child i of the pip row, lit or grey, as the key count says.
void ShowPips(eng::Transform* gray, eng::Transform* light, int keys) {
    // With 2 keys, children 0 and 1 are lit and child 2 is grey. More than 3 keys light the whole
    // row, and a row with fewer children than pips is filled as far as it goes.
    for (int i = 0; i < kKeyPips; ++i) {
        if (gray && i < gray->childCount()) gray->GetChild(i)->gameObject()->SetActive(i >= keys);
        if (light && i < light->childCount()) light->GetChild(i)->gameObject()->SetActive(i < keys);
    }
}
}  // namespace

// ---- a chest

void RandomChestItem::Awake() {
    if (!ChestBox) return;
    // The handler holds a checked reference and not the bare pointer, because a tap could arrive
    // after this chest is gone.
    eng::Ref<RandomChestItem> self(this);
    UIEventManager::Get(ChestBox.get())->OnClick = [self](eng::GameObject*) {
        if (self) self->OnClickChest();
    };
}

// Closes the chest again each time it is enabled. ChestBox being active is the only record this
// class keeps of an unopened chest, so this also makes it openable once more.
void RandomChestItem::OnEnable() {
    SetShown(ChestBox, true);
    SetShown(GemReward, false);
    SetShown(CoinReward, false);
    SetShown(CarReward, false);
}

void RandomChestItem::Start() {
    ShowHandTip();
}

void RandomChestItem::Update() {
    ShowHandTip();
}

void RandomChestItem::ShowHandTip() {
    SetShown(HandTip, RandomChestMgr::ClickedChestCount() == 0);
}

void RandomChestItem::OnClickChest() {
    if (Prefs().PlayerKey() > 0) {
        MusicManager::Instance().PlayShotMusic("OpenBox");
        OpenChest();
    } else {
        MusicManager::Instance().PlayShotMusic("BoxRefuse");
    }
}

void RandomChestItem::OpenChest() {
    if (ChestBox && !ChestBox->activeSelf()) return;  // already open
    // The box is hidden before anything is paid, so a second call stops at the test above instead
    // of paying twice.
    SetShown(ChestBox, false);
    RandomChestMgr& chests = Chests();
    const RandomChestMgr::PrizeType kind = chests.GetRandomPrize();
    if (kind == RandomChestMgr::PrizeType::GemPrize) {
        SetShown(GemReward, true);
        const int amount = chests.OnGetRandomCoin();
        if (GemCountText) GemCountText->SetText("\u00d7" + std::to_string(amount));
    } else {
        // The first grand prize found is number 1 and a later one number 2, whichever chest was
        // tapped. The count is read before OnClickChest reports this chest.
        PayGrandPrize(chests.GetedGrandPrizeCount == 0 ? 1 : 2);
    }
    chests.OnClickChest(kind);
}

void RandomChestItem::PayGrandPrize(int prize) {
    const ChestGrandPrize& grand = Chests().GrandPrize;
    const std::string& carId = prize == 1 ? grand.car_1_id : grand.car_2_id;
    const int carLv = prize == 1 ? grand.car_1_lv : grand.car_2_lv;
    const int coins = prize == 1 ? grand.coin_1_count : grand.coin_2_count;
    // An empty car id marks a coin prize. A negative sum is paid as 0, and the counter on screen
    // is updated from the stored balance, after that has been written.
    if (carId.empty()) {
        SetShown(CoinReward, true);
        if (CoinCountText) CoinCountText->SetText("\u00d7" + std::to_string(coins));
        Prefs().SetPlayerCoin(EconomyMath::Add(Prefs().PlayerCoin(), std::max(0, coins)));
        if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(Prefs().PlayerCoin());
    } else {
        SetShown(CarReward, true);
        if (CarIconImg) CarIconImg->SetSprite(CarsIconMgr::Instance().GetCarIcon("H300", carId));
        CarsDisplayMgr::Instance().DisplayCar(carId);
        MergeInfoMgr::Instance().AddMergedOutCar(carId, carLv);
        UIManager::ShowUI("UIRolledCar");
        // The list carries the id as std::string and the level as int, in that order; receivers
        // must read exactly these types back out of std::any.
        MessageMgr::SendMessage("CarUnlockByRoll", MessageKeyValue("Unlocked", std::vector<std::any>{carId, carLv}));
    }
    // Sent for coin and car prizes alike. The number must stay an int, since ReceiveMessage reads
    // it as one.
    MessageMgr::SendMessage("RandomChestItem", MessageKeyValue("GrandPrize", prize));
}

// ---- the key-count widget

void RandomChestBtn::Reflesh() {
    ShowPips(GrayKeyContent.get(), LightKeyContent.get(), Prefs().PlayerKey());
}

// ---- the panel

void UISixRandomChest::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { Close(); });
    if (eng::GameObject* refill = Child("AddKeyBtn"))
        if (auto* ad = refill->GetComponent<RewardBase>()) ad->RewardDelegate = [this] { AddKeys(); };
}

void UISixRandomChest::ReceiveMessage() {
    ReceiveMsg("RandomChestItem", [this](const MessageKeyValue& kv) {
        if (kv.key != "GrandPrize") return;
        const int* prize = kv.Get<int>();
        if (!prize) return;
        const std::string frame = *prize == 1 ? "CarGrandPrize_1" : "CarGrandPrize_2";
        if (eng::Transform* root = PopupKit::TransformOf(*this, frame)) {
            // Swaps the shadow set up by ShowGrandPrize for the real picture. For a coin prize the
            // car frame is itself hidden, so the swap is not seen.
            if (eng::Transform* icon = root->Find("CarIcon")) icon->gameObject()->SetActive(true);
            if (eng::Transform* shadow = root->Find("ShadowIcon")) shadow->gameObject()->SetActive(false);
        }
    });
}

void UISixRandomChest::OnFocused() {
    MusicManager::Instance().PlayShotMusic("show");
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Show();
    PanelEntry::SlideUp(PopupKit::TransformOf(*this, "Root"));
    // init comes before the calls below, which read the grand prizes and the opened-chest count
    // from the manager.
    Chests().init();
    ShowGrandPrizes();
    RefleshKeys();
    PopupKit::SetShown(*this, "Close", CanClose());
}

void UISixRandomChest::OnRefocused() {
    if (UIManager::TopUI() != tag_) return;
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Show();
}

void UISixRandomChest::OnHide() {
    UIBase::OnHide();
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Hide();
}

void UISixRandomChest::Update() {
    const bool closable = CanClose();
    PopupKit::SetShown(*this, "Close", closable);
    if (closable && ShopPanelKit::BackPressed(tag_)) Close();
}

void UISixRandomChest::FixedUpdate() {
    RefleshKeys();
}

bool UISixRandomChest::CanClose() const {
    // A new player opens three chests before leaving; but a set with nothing left to open, or a
    // player without a key to open one, is never held (the refill needs an ad, which may not come).
    if (Chests().OpenedChestCount >= kChests || Prefs().PlayerKey() <= 0) return true;
    // Besides three clicks, leaving needs a key row that is not full: 4 clicks with 2 keys may
    // close, 4 clicks with 3 keys may not, so a fresh refill holds the player until a key is used.
    return RandomChestMgr::ClickedChestCount() > 2 && Prefs().PlayerKey() < MaxKeys;
}

void UISixRandomChest::ShowGrandPrizes() {
    const ChestGrandPrize& grand = Chests().GrandPrize;
    ShowGrandPrize(1, grand.car_1_id, grand.car_1_lv);
    ShowGrandPrize(2, grand.car_2_id, grand.car_2_lv);
}

void UISixRandomChest::ShowGrandPrize(int prize, const std::string& carId, int carLv) {
    const std::string n = std::to_string(prize);
    // Level -1 marks a coin prize here, while PayGrandPrize looks for an empty car id; a coin
    // prize must carry both, or the frame and the payout would disagree.
    const bool coins = carLv == -1;
    PopupKit::SetShown(*this, "CoinGrandPrize_" + n, coins);
    PopupKit::SetShown(*this, "CarGrandPrize_" + n, !coins);
    if (coins) {
        // The coin sum paid by this prize, drawn when the set started.
        const ChestGrandPrize& grand = Chests().GrandPrize;
        if (eng::Transform* frame = PopupKit::TransformOf(*this, "CoinGrandPrize_" + n))
            if (eng::Transform* count = frame->Find("CoinCount"))
                if (auto* text = count->gameObject()->GetComponent<eng::Text>())
                    text->SetText("\u00d7" + std::to_string(prize == 1 ? grand.coin_1_count : grand.coin_2_count));
        return;
    }
    eng::Transform* frame = PopupKit::TransformOf(*this, "CarGrandPrize_" + n);
    if (!frame) return;
    if (eng::Transform* icon = frame->Find("CarIcon")) {
        if (auto* image = icon->gameObject()->GetComponent<eng::Image>())
            image->SetSprite(CarsIconMgr::Instance().GetCarIcon("H300", carId));
        // The picture is loaded now but kept hidden; the player sees only the shadow chosen by
        // level until ReceiveMessage swaps the two.
        icon->gameObject()->SetActive(false);
    }
    if (eng::Transform* shadow = frame->Find("ShadowIcon")) {
        if (auto* image = shadow->gameObject()->GetComponent<eng::Image>())
            image->SetSprite(Chests().GetCarShadow(carLv));
        shadow->gameObject()->SetActive(true);
    }
}

void UISixRandomChest::RefleshKeys() {
    const int keys = Prefs().PlayerKey();
    // The ad button takes the place of the pips at 0 keys while a chest is left. With all 6 open
    // there is nothing to spend keys on, so the row is shown instead.
    const bool refill = keys == 0 && Chests().OpenedChestCount < kChests;
    PopupKit::SetShown(*this, "AddKeyBtn", refill);
    PopupKit::SetShown(*this, "GrayKeyContent", !refill);
    PopupKit::SetShown(*this, "LightKeyContent", !refill);
    if (!refill)
        ShowPips(PopupKit::TransformOf(*this, "GrayKeyContent"), PopupKit::TransformOf(*this, "LightKeyContent"),
                 keys);
}

void UISixRandomChest::AddKeys() {
    // Sets the count instead of adding to it. The button is shown only at 0 keys, so a refill goes
    // from 0 to 3, exactly a full row.
    Prefs().SetPlayerKey(MaxKeys);
}

void UISixRandomChest::Close() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIPlay");
    MusicManager::Instance().PlayShotMusic("click");
}

CARLOT_REGISTER_PANEL(UISixRandomChest)

CARLOT_REGISTER_COMPONENT(RandomChestItem, .Field("ChestItemId", &RandomChestItem::ChestItemId)
                                               .Field("ChestBox", &RandomChestItem::ChestBox)
                                               .Field("GemReward", &RandomChestItem::GemReward)
                                               .Field("GemCountText", &RandomChestItem::GemCountText)
                                               .Field("CoinReward", &RandomChestItem::CoinReward)
                                               .Field("CoinCountText", &RandomChestItem::CoinCountText)
                                               .Field("CarReward", &RandomChestItem::CarReward)
                                               .Field("CarIconImg", &RandomChestItem::CarIconImg)
                                               .Field("HandTip", &RandomChestItem::HandTip))
CARLOT_REGISTER_COMPONENT(RandomChestBtn, .Field("Root", &RandomChestBtn::Root)
                                              .Field("GrayKeyContent", &RandomChestBtn::GrayKeyContent)
                                              .Field("LightKeyContent", &RandomChestBtn::LightKeyContent))
