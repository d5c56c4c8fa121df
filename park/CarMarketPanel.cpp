/*
 * Shows the market's car levels as rows and turns taps on them into purchases, builds and parked
 * cars. MarketList copies the row template on the first showing and refreshes the rows at each
 * showing. A MarketRow asks the market store whether a purchase may go ahead, takes the money
 * itself, then has the store park or build the car. Running builds are followed by polling the
 * store's record every frame. CarMarketPanel is the frame around the list, with the balances and
 * the ways out. All three reach their settings through a policy function called at each use.
 */
#include "park/CarMarketPanel.h"

#include <cstdlib>
#include <utility>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/GameTimeMgr.h"
#include "core/LanguageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/TextTipMgr.h"
#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/CarMarketStore.h"
#include "park/FreeCarPurchaseStore.h"
#include "park/PanelParts.h"
#include "park/PopupKit.h"

namespace {

void Shown(const eng::Ref<eng::GameObject>& object, bool shown) {
    PanelParts::SetShown(object.get(), shown);
}
void Shown(const eng::Ref<eng::Text>& label, bool shown) {
    if (label) PanelParts::SetShown(label->gameObject(), shown);
}
// Reads the object's own active flag, so the answer does not depend on a hidden parent. An unset
// reference counts as not shown.
bool IsShown(const eng::Ref<eng::GameObject>& object) {
    return object && object->activeSelf();
}
void Say(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
void Sound(const char* clip) {
    MusicManager::Instance().PlayShotMusic(clip);
}
// Guide hooks may be left empty, and calling an empty std::function throws, so optional hooks go
// through here.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

// ---- a row

MarketRow::MarketRow(CarMarketPolicyRef policy) : policy_(policy) {}

CarMarketStore& MarketRow::Market() const {
    return Policy().hooks.market();
}

// The flag gates the lookup: a build of this level started elsewhere appears on the row at its
// next Reflesh, not before.
DevelopingInfo* MarketRow::GetDevelopingInfo() const {
    return hasBuild_ ? Market().GetDevelopInfo(CarLv) : nullptr;
}

// Both prices are kept from here on, and both are -1 for a level without a price row. Reflesh
// relies on that sign to tell an unsold level.
void MarketRow::Init(int clv) {
    CarLv = clv;
    GemPrice = Market().GetPriceByCarLv(clv);
    CoinPrice = Market().GetCoinPriceByCarLv(clv);
}

// The video button is wired in two parts: one delegate is asked before the ad, the other pays out
// after it. A row without that button or its component simply skips this.
void MarketRow::Start() {
    PanelParts::OnClick(BuyCarBtn.get(), [this] { OnClickBuyCar(); });
    PanelParts::OnClick(FreeBtn.get(), [this] { OnClickFree(); });
    PanelParts::OnClick(CoinBtn.get(), [this] { BuyCarByCoins(); });
    PanelParts::OnClick(SkipDeveloping.get(), [this] { OnClickSkip(); });
    PanelParts::OnClick(ReadyBtn.get(), [this] { OnClickReady(); });
    if (auto* video = VideoBtn ? VideoBtn->GetComponent<RewardAdBtnMgr>() : nullptr) {
        video->TryClickDelegate = [this] { return VideoMayStart(); };
        video->RewardDelegate = [this] { OnVideoReward(); };
    }
}

void MarketRow::Show() {
    gameObject()->SetActive(true);
}

void MarketRow::Hide() {
    gameObject()->SetActive(false);
}

// Picks one of three faces for the row: coming soon, locked, or on sale. With a top level of 30
// and a best level of 12, row 31 is coming soon, row 13 asks for its level, and rows 1 to 12 sell
// if they have a price.
void MarketRow::Reflesh() {
    const CarMarketPanelHooks& hooks = Policy().hooks;
    Say(CarLvText, "Lv " + std::to_string(CarLv));
    // A level not on sale shows no car yet.
    if (CarIcon)
        PanelParts::SetShown(CarIcon->gameObject(), CarLv <= hooks.bestLv() && CarLv <= hooks.maxLv());
    // Past the last car, and a level the price table does not sell, read as coming soon.
    if (CarLv > hooks.maxLv() || GemPrice < 0) {
        Shown(CommingSoonTip, true);
        Shown(UnlockTip, false);
        Shown(BuyContent, false);
        return;
    }
    Shown(CommingSoonTip, false);
    if (CarLv > hooks.bestLv()) {
        LanguageMgr& language = LanguageMgr::Instance();
        Say(UnlockTip, language.GetLanguageStrByEnglishStr("Need") + "\nLv" + std::to_string(CarLv) + " " +
                           language.GetLanguageStrByEnglishStr("Car"));
        Shown(UnlockTip, true);
        Shown(BuyContent, false);
        return;
    }
    Shown(UnlockTip, false);
    Shown(BuyContent, true);
    // This order matters: the flag opens the build lookup, the build info sets the ready button,
    // and the button state then reads whether that button shows.
    hasBuild_ = Market().GetDevelopInfo(CarLv) != nullptr;
    RefleshDevelopInfo();
    RefleshBtnState();
    RefleshCarInfo();
}

void MarketRow::RefleshCarInfo() {
    Say(CarLvText, "Lv " + std::to_string(CarLv));
    std::optional<std::string> id = Policy().hooks.equippedIdByLv(CarLv);
    const CarMarketPanelConfig& config = Policy().config;
    // A level without an equipped car keeps the sprite it already has.
    if (CarIcon && id)
        CarIcon->SetSprite(CarsIconMgr::Instance().GetCarIcon(config.iconSize, *id, config.iconFolder));
    Say(PriceText, std::to_string(GemPrice));
    Say(CoinPriceText, MoneyStrExchange(CoinPrice));
}

// Without a build all its controls are hidden. With one, either the ready button shows, or the
// skip button and the countdown do.
void MarketRow::RefleshDevelopInfo() {
    const DevelopingInfo* info = GetDevelopingInfo();
    if (!info) {
        Shown(ReadyBtn, false);
        Shown(SkipDeveloping, false);
        Shown(DevelopingTip, false);
        InUpdateTimeTip = false;
        return;
    }
    Shown(ReadyBtn, info->Ready);
    Shown(SkipDeveloping, !info->Ready);
    Shown(DevelopingTip, !info->Ready);
    // Fills in the countdown before the row starts waiting, so the text is right from the first
    // frame.
    UpdateDevelopingTimeTip();
    InUpdateTimeTip = !info->Ready;
    Call(Policy().hooks.onBuildShown, CarLv, info->Ready);
}

// Call this after RefleshDevelopInfo, whose ready button it reads. The free button needs a free
// level of at least 2 that equals this row's level, a chance left and no build here.
void MarketRow::RefleshBtnState() {
    FreeCarPurchaseStore& chances = Policy().hooks.chances();
    const int freeLv = chances.FreePurchaseCarLv();
    Shown(FreeBtn, !GetDevelopingInfo() && freeLv >= 2 && freeLv == CarLv && chances.EnablePurchaseByFree());
    Shown(BuyCarFreeTip, false);
    Shown(VideoBtn, false);
    Shown(CoinBtn, false);
    // Gems are the default offer: the buy button gives way to a ready or free button, but stays
    // while a build is still running. The free button must be set first, as it is read here.
    Shown(BuyCarBtn, !IsShown(ReadyBtn) && !IsShown(FreeBtn));
    Say(VideoChanceText, std::to_string(chances.PurchaseByVideoLeftTimes()));
}

void MarketRow::Update() {
    UpdateDevelopingTimeTip();
    // Decided every frame, because the answer may change without a row refresh. With no hook the
    // marker stays hidden, as RefleshBtnState left it.
    const auto& freeTip = Policy().hooks.freeTipShown;
    if (freeTip) Shown(BuyCarFreeTip, freeTip(CarLv, IsShown(FreeBtn)));
}

void MarketRow::UpdateDevelopingTimeTip() {
    const DevelopingInfo* info = GetDevelopingInfo();
    if (info && !info->Ready) Say(DevelopingTime, GameTimeMgr::SecondsToHour(info->DevelopingLeftTime));
    // The store's tick finished the build while the row showed it: the ready button comes at once.
    if (InUpdateTimeTip && (!info || info->Ready)) {
        // Cleared before the refresh, because RefleshDevelopInfo calls this method again. With the
        // flag still set the two would call each other without end.
        InUpdateTimeTip = false;
        RefleshDevelopInfo();
        RefleshBtnState();
    }
}

void MarketRow::NoPlace() {
    if (TextTipMgr* tips = TextTipMgr::Instance()) tips->ShowTip("No More Place");
    Sound("NoMoney");
}

// The store's check covers both the slot and the gems but spends nothing, so the price is taken
// here. With 300 gems and a price of 120, 180 remain and the car goes straight to the slot the
// check returned.
void MarketRow::OnClickBuyCar() {
    using Fail = CarMarketStore::FailPurchaseType;
    Fail fail = Fail::None;
    std::optional<std::string> parkId;
    if (Market().EnablePurchaseCar(GemPrice, CarMarketStore::PurchaseType::Gems, fail, parkId)) {
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        prefs.SetPlayerDiamond(prefs.PlayerDiamond() - GemPrice);
        Market().PurchaseCarDirectly(CarLv, *parkId);
        return;
    }
    if (fail == Fail::NoMoney) {
        Sound("NoMoney");
        // The market is closed before the gem shop opens, so the shop replaces it instead of lying
        // over it.
        UIManager::HideUI(Policy().config.marketTag);
        UIManager::ShowUI(UITagType::UIGemShop);
    } else if (fail == Fail::NoPlace || fail == Fail::MaxedPlace) {
        NoPlace();
    }
    // None: a level without a price is never sold (its row reads as coming soon).
}

// Needs a slot but no money. The free chance is used up only past the slot check, so a full park
// does not cost the player the chance.
void MarketRow::OnClickFree() {
    CarMarketStore::FailPurchaseType fail = CarMarketStore::FailPurchaseType::None;
    std::optional<std::string> parkId;
    if (!Market().EnableFreePurchase(fail, parkId)) {
        NoPlace();
        return;
    }
    Market().PurchaseCarDirectly(CarLv, *parkId);
    FreeCarPurchaseStore& chances = Policy().hooks.chances();
    chances.SetPurchasedFreeCar(chances.PurchasedFreeCar() + 1);
    chances.OnPurchasedByFree();
    // The chances have just changed, so the buttons are worked out again after both updates.
    RefleshBtnState();
    Call(Policy().hooks.afterFreePurchase);
}

// Where the video parks a car at once, a full park refuses before the ad is watched. In the other
// mode the reward is a build, which needs no slot yet.
bool MarketRow::VideoMayStart() {
    if (!Policy().config.videoParksAtOnce) return true;
    CarMarketStore::FailPurchaseType fail = CarMarketStore::FailPurchaseType::None;
    std::optional<std::string> parkId;
    if (Market().EnableFreePurchase(fail, parkId)) return true;
    NoPlace();
    return false;
}

void MarketRow::OnVideoReward() {
    FreeCarPurchaseStore& chances = Policy().hooks.chances();
    if (!Policy().config.videoParksAtOnce) {
        // The chance is counted first, because starting the build refreshes the row and its text
        // of video chances left.
        chances.OnPurchasedByVideo();
        OnClickPurchaseCar(CarLv);
        return;
    }
    CarMarketStore::FailPurchaseType fail = CarMarketStore::FailPurchaseType::None;
    std::optional<std::string> parkId;
    // The slot is looked up again, since VideoMayStart reserved nothing and the board may have
    // changed during the ad.
    if (Market().EnableFreePurchase(fail, parkId)) Market().PurchaseCarDirectly(CarLv, *parkId);
    chances.OnPurchasedByVideo();
    RefleshBtnState();
}

// Checks the coins but not the slot: the car is built first, and a slot is asked for when
// OnClickReady parks it.
void MarketRow::BuyCarByCoins() {
    CarMarketStore::FailPurchaseType fail = CarMarketStore::FailPurchaseType::None;
    if (Market().EnablePurchase(CoinPrice, CarMarketStore::PurchaseType::Coins, fail)) {
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        prefs.SetPlayerCoin(prefs.PlayerCoin() - CoinPrice);
        OnClickPurchaseCar(CarLv);
        return;
    }
    // The other failure here is a level without a price, which leaves the market open and does
    // nothing.
    if (fail != CarMarketStore::FailPurchaseType::NoMoney) return;
    Sound("NoMoney");
    UIManager::HideUI(Policy().config.marketTag);
    // The screen underneath is shown first, so the lack-coins panel opens over it.
    if (Policy().config.homeTag.empty()) {
        PopupKit::ShowMainUI();
    } else {
        UIManager::ShowUI(Policy().config.homeTag);
    }
    UIManager::ShowUI(Policy().config.lackCoinsTag);
}

// Takes no payment. Coin purchases and video rewards both end here once the caller has settled the
// cost. If the store starts no build, the flag turns false and the build controls stay hidden.
void MarketRow::OnClickPurchaseCar(int carlv) {
    hasBuild_ = Market().PurchaseCar(carlv) != nullptr;
    RefleshDevelopInfo();
    RefleshBtnState();
    Call(Policy().hooks.afterBuildStarted, carlv);
    Sound("upgrading");
}

void MarketRow::OnClickSkip() {
    UIManager::ShowUI(Policy().config.skipTag);
    // The skip panel is opened by tag alone, so the level it should work on follows as a message.
    MessageMgr::SendMessage(Policy().config.skipTag, MessageKeyValue("CarLv", CarLv));
    Sound("click");
    Call(Policy().hooks.afterSkip, CarLv);
}

// Parks a finished build once a slot is free. With a full park the build stays in the store and
// the ready button remains, so the player can make room and tap again.
void MarketRow::OnClickReady() {
    using Fail = CarMarketStore::FailPurchaseType;
    Fail fail = Fail::None;
    std::optional<std::string> parkId;
    if (Market().EnableParkCar(parkId, fail)) {
        Market().ReadyCar(CarLv, *parkId);
        // The row lets go of its build here, and the next Reflesh looks for one again.
        hasBuild_ = false;
        RefleshDevelopInfo();
        RefleshBtnState();
        Call(Policy().hooks.afterReady, CarLv);
        return;
    }
    NoPlace();
    // Told apart from MaxedPlace: the hook runs when a locked slot could still be opened, not when
    // the park has reached its full size.
    if (fail == Fail::NoPlace) Call(Policy().hooks.onReadyNoPlace);
}

std::string MarketRow::MoneyStrExchange(std::int64_t moneyCount) {
    // The magnitude in unsigned 64 bits, so even the smallest value has one.
    const std::uint64_t n =
        moneyCount < 0 ? 0 - static_cast<std::uint64_t>(moneyCount) : static_cast<std::uint64_t>(moneyCount);
    std::string text = moneyCount < 0 ? "-" : "";
    if (n < 1000) return text + std::to_string(n);
    text += std::to_string(n / 1000);
    // Adding 1000 keeps the leading zeros: 1050 leaves 50, which becomes "1050" and then "050".
    // Dropping the end zeros gives "05", so the text is 1.05k. For 2000 nothing is left and the
    // point is omitted, giving 2k.
    std::string rest = std::to_string(1000 + n % 1000).substr(1);  // three digits
    while (!rest.empty() && rest.back() == '0')
        rest.pop_back();
    if (!rest.empty()) text += "." + rest;
    return text + "k";
}

// ---- the list

MarketList::MarketList(CarMarketPolicyRef policy) : policy_(policy) {}

void MarketList::Build() {
    if (!BuyCarItem) return;
    // The template row stays hidden; the rows are stacked under it from the top of the list.
    BuyCarItem->SetActive(false);
    // The extra row past the top level is the one that reads as coming soon.
    const int rows = policy_().hooks.maxLv() + 1;
    auto* rowRect = dynamic_cast<eng::RectTransform*>(BuyCarItem->transform());
    // One row's height and a small gap between rows.
    const float height = (rowRect ? rowRect->sizeDelta().y : 200.0f) + 20.0f;
    for (int lv = 1; lv <= rows; ++lv) {
        eng::GameObject* copy = eng::Instantiate(BuyCarItem.get(), transform());
        copy->SetName("Row_" + std::to_string(lv));
        auto* rect = dynamic_cast<eng::RectTransform*>(copy->transform());
        // Half a row is taken off to place the row's middle. With a height of 220, row 1 sits at
        // -110 and row 2 at -330.
        if (rect) rect->SetAnchoredPosition({0, -height * (static_cast<float>(lv) - 0.5f)});
        copy->SetActive(true);
        if (MarketRow* row = copy->GetComponent<MarketRow>()) {
            row->Init(lv);
            Items.push_back(row);
        }
    }
    rowHeight_ = height;
}

void MarketList::OnEnable() {
    if (Items.empty()) Build();
    const int best = policy_().hooks.bestLv();
    int shown = 0;
    for (const eng::Ref<MarketRow>& row : Items) {
        if (!row) continue;
        // One level past the best stays visible as the next goal. With a best level of 5, rows 1
        // to 6 show and the rest are hidden.
        if (row->CarLv > best + 1) {
            row->Hide();
            continue;
        }
        row->Show();
        row->Reflesh();
        ++shown;
    }
    // The list is as long as its shown rows, so it never scrolls on into the hidden ones.
    if (auto* content = dynamic_cast<eng::RectTransform*>(transform())) {
        eng::Vector2 size = content->sizeDelta();
        content->SetSizeDelta({size.x, rowHeight_ * static_cast<float>(shown)});
    }
}

// ---- the panel

CarMarketPanel::CarMarketPanel(CarMarketPolicyRef policy) : policy_(policy) {}

void CarMarketPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "PlayerGem", [this] { OnClickGem(); });
}

void CarMarketPanel::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
    // Scrolling is stopped before the content goes back to the top, or leftover speed could carry
    // it away again.
    if (eng::GameObject* scroll = Child("CarMarketScroll"))
        if (auto* view = scroll->GetComponent<eng::ScrollRect>()) view->StopMovement();
    if (eng::Transform* content = PopupKit::TransformOf(*this, "Content"))
        content->SetLocalPosition({0, 0, 0});
    ShowBalances();
    PopupKit::Sound("show");
}

// Rows spend money without telling the panel, so the balances are read again every frame.
void CarMarketPanel::Update() {
    ShowBalances();
    const auto& handTip = policy_().hooks.closeHandTipShown;
    if (handTip) PopupKit::SetShown(*this, "CloseHandTip", handTip());
    // The top check leaves Escape to a panel opened above this one, such as the skip panel, so one
    // press does not close both.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && UIManager::TopUI() == tag_) OnClose();
}

void CarMarketPanel::ShowBalances() {
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    PopupKit::SetText(*this, "GemText", std::to_string(prefs.PlayerDiamond()));
    PopupKit::SetText(*this, "CoinText", std::to_string(prefs.PlayerCoin()));
}

void CarMarketPanel::OnHide() {
    UIBase::OnHide();
    Call(policy_().hooks.onHide);
}

void CarMarketPanel::OnClose() {
    UIManager::HideUI(tag_);
    PopupKit::ShowMainUI();
    PopupKit::Sound("click");
    PopupKit::RequestInterstitial();
}

// Unlike OnClose this skips the main screen and the interstitial, as the player moves straight on
// to the gem shop.
void CarMarketPanel::OnClickGem() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI(UITagType::UIGemShop);
}
