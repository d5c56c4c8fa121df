/*
 * Runs the slot machine from payment to prize. A roll picks the car it could give, fixes the
 * result and only then spins the reels; Update waits until they have stopped and SettleRoll pays
 * out. The prize pop-ups then take over: the car one gets its car by message, the coin one deals
 * with coins already paid. Counters, the first-roll flag and the refill stamp live in the saved
 * preferences, while UseTime is the loaded copy of that stamp.
 */
#include "monetisation/UIRandomRoll.h"

#include <algorithm>
#include <any>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/FirebaseEventMgr.h"
#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/CarsDisplayMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeInfoMgr.h"
#include "park/NewCarUnlock.h"
#include "park/PopupKit.h"
#include "park/SavedStamp.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

namespace {
constexpr int kReels = 3;
constexpr int kTurns = 10;
constexpr float kReelDelay = 0.2f;
// Compared with the saved count of rolls without a car: at 0, 1 and 2 the reels are random, at 3
// the next roll is forced to cars.
constexpr int kForcedAfter = 3;
constexpr int kCarSymbol = 0;
constexpr int kCoinSymbol = 1;
constexpr const char* kUseTimeKey = "VideoChanceUseTime";

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

void Analytics(const std::string& name) {
    FirebaseEventMgr::Instance().LogFirebaseAnalytics(name);
}

// The reel cells alternate car, coin, car, coin: a reel stopped on cell 2 shows a car as cell 0 does.
int Symbol(int value) {
    return value % 2 == 0 ? kCarSymbol : kCoinSymbol;
}

void Pulse(eng::Transform* button) {
    // RefleshStarInfo may call this while the button already pulses. The endless loop is stopped
    // and the scale reset, so loops do not pile up or start from a half-grown button.
    eng::Tweens::Kill(button);
    button->SetLocalScale(eng::Vector3::one());
    eng::Sequence pulse = eng::Tweens::NewSequence();
    pulse.Append(eng::Tweens::DOScale(button, 1.05f, 0.5f)).Append(eng::Tweens::DOScale(button, 1.0f, 0.5f));
    pulse.SetLoops(-1);
}
}  // namespace

// ---- saved state

int UIRandomRoll::IsPlayerFirstRoll() {
    // The default of 1 makes a save without this entry count as one that has not rolled.
    return eng::PlayerPrefs::GetInt("IsPlayerFirstRoll", 1);
}
void UIRandomRoll::SetIsPlayerFirstRoll(int value) {
    eng::PlayerPrefs::SetInt("IsPlayerFirstRoll", value);
}
int UIRandomRoll::FirstRollGuide() {
    return eng::PlayerPrefs::GetInt("FirstRollGuide", 0);
}
void UIRandomRoll::SetFirstRollGuide(int value) {
    eng::PlayerPrefs::SetInt("FirstRollGuide", value);
}
int UIRandomRoll::PlayerUnGetedCarRollTimes() {
    return eng::PlayerPrefs::GetInt("PlayerUnGetedCarRollTimes", 0);
}
void UIRandomRoll::SetPlayerUnGetedCarRollTimes(int value) {
    eng::PlayerPrefs::SetInt("PlayerUnGetedCarRollTimes", value);
}
std::string UIRandomRoll::VideoChanceUseTime() {
    return eng::PlayerPrefs::GetString(kUseTimeKey, "");
}
void UIRandomRoll::SetVideoChanceUseTime(const std::string& value) {
    eng::PlayerPrefs::SetString(kUseTimeKey, value);
}

int UIRandomRoll::StarCount() {
    if (PlayManager::Instance())
        return EconomyMath::Add(Prefs().PlayerGetedTotalStars(), -int64_t{Prefs().PlayerUsedStarsForRoll()});
    if (PMPlayMgr* pass = PMPlayMgr::Instance()) return pass->PreGameStarCountForRoll;
    return 0;
}

int UIRandomRoll::GetRandomValue(float min, float max) {
    // The cast cuts off the fraction: between 0 and 2, a draw of 0.7 gives 0 and 1.4 gives 1. Only
    // a draw of exactly 2 gives 2, so cars and coins are about equally likely.
    return static_cast<int>(eng::Random::Range(min, max));
}

// Compares symbols, not cells: {0, 2, 0} is a car win, {1, 1, 1} wins the coins and {0, 1, 0}
// nothing.
UIRandomRoll::RollPrize UIRandomRoll::PrizeOf(const std::vector<int>& result) {
    if (result.empty()) return RollPrize::Nothing;
    const int symbol = Symbol(result.front());
    for (int value : result)
        if (Symbol(value) != symbol) return RollPrize::Nothing;
    return symbol == kCarSymbol ? RollPrize::Car : RollPrize::Coins;
}

// ---- the machine

void UIRandomRoll::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    for (int i = 1; i <= kReels; ++i) {
        eng::GameObject* reel = Child("RollItem_" + std::to_string(i));
        RollItem* item = reel ? reel->GetComponent<RollItem>() : nullptr;
        if (!item) eng::Log::Error("UIRandomRoll: RollItem_" + std::to_string(i) + " has no RollItem");
        // A missing reel is still added, as an empty entry, so that index i keeps matching
        // RollResult[i]. The loops over RollItems test for it.
        RollItems.emplace_back(item);
    }
    PopupKit::OnClick(*this, "Close", [this] { Close(); });
    PopupKit::OnClick(*this, "RollByStarBtn", [this] { RollByStar(); });
    if (eng::GameObject* video = Child("RollByVideo"))
        if (auto* ad = video->GetComponent<RewardBase>()) ad->RewardDelegate = [this] { RollByVideo(); };
}

void UIRandomRoll::OnFocused() {
    MusicManager::Instance().PlayShotMusic("show");
    InRolling = false;
    RefleshVideoChance();
    RefleshStarInfo();
    PanelEntry::SlideUp(PopupKit::TransformOf(*this, "Root"));
    // May refill the chances and show the video button by way of RefleshVideoChance, which does
    // not look at the first-roll flag. The final decision about that button therefore comes after
    // it.
    RefillCheck();
    // The first roll of a save is always one by stars.
    PopupKit::SetShown(*this, "RollByVideo", IsPlayerFirstRoll() != 1 && Prefs().RollByVideoChance() >= 1);
}

void UIRandomRoll::Update() {
    if (InRolling) {
        // A missing reel counts as stopped; otherwise the roll would not settle and the mask would
        // stay up.
        const bool stopped = std::all_of(RollItems.begin(), RollItems.end(),
                                         [](const eng::Ref<RollItem>& reel) { return !reel || reel->Completed; });
        if (stopped) {
            // Cleared before settling, so the next frame cannot pay the same roll twice.
            InRolling = false;
            for (const auto& reel : RollItems)
                if (reel) reel->ShowCompletedAni();
            SettleRoll();
        }
    } else if (ShopPanelKit::BackPressed(tag_)) {
        // While the reels spin the roll must settle here, so the back key waits for it.
        Close();
        return;
    }
    PopupKit::SetText(*this, "VideoChance",
                      std::to_string(Prefs().RollByVideoChance()) + "/" + std::to_string(MaxVideoChance));
    if (UseTime) TickRefill();
}

void UIRandomRoll::Close() {
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("click");
}

void UIRandomRoll::RollByStar() {
    if (InRolling || StarCount() < RollStarCost) return;
    RollFromStar = true;
    RollFromVideo = false;
    // Comes before StartRoll, which needs CarId to know whether a car can be won.
    ChooseCarPrize();
    StartRoll();
    // In the main scene a roll adds three to the used stars and leaves the rest of the balance. In
    // the Pass scene it uses up the whole count, even if that was above three.
    if (PlayManager::Instance())
        Prefs().SetPlayerUsedStarsForRoll(EconomyMath::Add(Prefs().PlayerUsedStarsForRoll(), RollStarCost));
    else if (PMPlayMgr* pass = PMPlayMgr::Instance())
        pass->PreGameStarCountForRoll = 0;
    // Set before the refresh below, which hides the hand hint once this reads 1.
    SetFirstRollGuide(1);
    RefleshStarInfo();
    MusicManager::Instance().PlayShotMusic("click");
    Analytics("v123playSlotTotalByStar");
}

void UIRandomRoll::RollByVideo() {
    if (InRolling) return;
    RollFromStar = false;
    RollFromVideo = true;
    ChooseCarPrize();
    StartRoll();
    // The number of chances is not tested in this method, only kept from falling below zero.
    Prefs().SetRollByVideoChance(std::max(0, Prefs().RollByVideoChance() - 1));
    RefleshVideoChance();
    Analytics("v123playSlotTotalByAds");
}

void UIRandomRoll::ChooseCarPrize() {
    CarLv = -1;
    CarId = MergeInfoMgr::Instance().GetCarIdForRollGift(CarLv);
    // An empty id means that there is no car to give, and the level goes back to -1 with it.
    // StartRoll and SettleRoll both go by the empty id.
    if (CarId.empty()) CarLv = -1;
    Analytics("v123playSlotTotal");
}

void UIRandomRoll::StartRoll() {
    // Taken here and given back at the top of SettleRoll; the two calls must stay paired.
    UIMaskManager::RequestMask();
    RollResult.clear();
    InRolling = true;
    const bool carLeft = !CarId.empty();
    // Random reels come up all cars about one time in eight, and all coins as often. The forced
    // win needs both three rolls without a car and a car to give.
    if (PlayerUnGetedCarRollTimes() < kForcedAfter || !carLeft) {
        for (int i = 0; i < kReels; ++i) RollResult.push_back(GetRandomValue(0, 2));
    } else {
        RollResult.assign(kReels, kCarSymbol);
    }
    // A first roll wins a car; with no car left to give it wins the coins instead, so a car
    // result never comes without a car to hand over.
    if (IsPlayerFirstRoll() == 1) {
        RollResult.assign(kReels, carLeft ? kCarSymbol : kCoinSymbol);
        NewCarUnlock::Instance().MustShowRate = true;
    }
    // Covers the random reels: {0, 2, 0} with no car left turns into three coins. Without it the
    // reels would show cars while SettleRoll pays coins.
    if (PrizeOf(RollResult) == RollPrize::Car && !carLeft) RollResult.assign(kReels, kCoinSymbol);
    for (int i = 0; i < static_cast<int>(RollItems.size()); ++i)
        if (RollItems[i]) RollItems[i]->StartRoll(RollResult[i], kTurns, kReelDelay * static_cast<float>(i));
}

void UIRandomRoll::SettleRoll() {
    // Done before the prize is looked at, because a roll that wins nothing returns early and must
    // release the mask too.
    UIMaskManager::CancelMask();
    const RollPrize prize = PrizeOf(RollResult);
    if (prize == RollPrize::Nothing) {
        // Coins raise this count as well; only a car sets it back to 0. A player with three rolls
        // of nothing or coins thus gets a car on the fourth, if one is left.
        SetPlayerUnGetedCarRollTimes(EconomyMath::Add(PlayerUnGetedCarRollTimes(), 1));
        return;
    }
    if (prize == RollPrize::Car && !CarId.empty()) {
        GiveCarPrize();
        SetPlayerUnGetedCarRollTimes(0);
    } else {
        Prefs().SetPlayerCoin(EconomyMath::Add(Prefs().PlayerCoin(), CoinPrize));
        UIManager::HideUI(tag_);
        UIManager::ShowUI("UIRolledCoin");
        SetPlayerUnGetedCarRollTimes(EconomyMath::Add(PlayerUnGetedCarRollTimes(), 1));
    }
    // Reached only by winning rolls, since the empty result has returned above.
    if (RollFromVideo) Analytics("v123claimSlotPrizeByAds");
}

void UIRandomRoll::GiveCarPrize() {
    CarsDisplayMgr::Instance().DisplayCar(CarId);
    MergeInfoMgr::Instance().AddMergedOutCar(CarId, CarLv);
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIRolledCar");
    // Sent after ShowUI, as UIRolledCar is the receiver. The order and types, a string and then an
    // int, must match what its ReceiveMessage unpacks.
    MessageMgr::SendMessage("CarUnlockByRoll", MessageKeyValue("Unlocked", std::vector<std::any>{CarId, CarLv}));
    // Within this class only a car win clears the flag; a first roll paid in coins leaves it at 1.
    SetIsPlayerFirstRoll(0);
}

void UIRandomRoll::RefleshStarInfo() {
    const int stars = StarCount();
    PopupKit::SetShown(*this, "StarInfo", stars < RollStarCost);
    PopupKit::SetShown(*this, "RollByStarBtn", stars >= RollStarCost);
    PopupKit::SetShown(*this, "FreeRollHandTip", FirstRollGuide() == 0 && stars >= RollStarCost);
    eng::Transform* on = PopupKit::TransformOf(*this, "StarOn");
    eng::Transform* off = PopupKit::TransformOf(*this, "StarOff");
    if (on) {
        for (int i = 0; i < on->childCount(); ++i) {
            // With two stars the first two StarOn children light up and the third StarOff child
            // shows in place of its partner. The offs are matched by index and may be fewer.
            on->GetChild(i)->gameObject()->SetActive(i < stars);
            if (off && i < off->childCount()) off->GetChild(i)->gameObject()->SetActive(i >= stars);
        }
    }
    if (PopupKit::IsShown(*this, "RollByStarBtn"))
        if (eng::Transform* button = PopupKit::TransformOf(*this, "RollByStarBtn")) Pulse(button);
}

void UIRandomRoll::RefleshVideoChance() {
    const int chances = Prefs().RollByVideoChance();
    if (chances < 1) {
        PopupKit::SetShown(*this, "RollByVideo", false);
        PopupKit::SetShown(*this, "RollTimeTip", true);
        // RefillCheck can lead back here through TickRefill, but only after the chances were set
        // to the maximum, so the second pass takes the other branch and the calls end.
        RefillCheck();
    } else {
        PopupKit::SetShown(*this, "RollByVideo", true);
        PopupKit::SetShown(*this, "RollTimeTip", false);
    }
    // The wait starts from the last refresh that still found four chances.
    if (Prefs().RollByVideoChance() == MaxVideoChance - 1) SetVideoChanceUseTime(SavedStamp::Now().GetGameTimeFull());
}

// Loads the saved stamp into UseTime, which is what makes Update tick the countdown. No stamp
// means no wait is running.
void UIRandomRoll::RefillCheck() {
    const std::string saved = VideoChanceUseTime();
    if (saved.empty()) {
        UseTime.reset();
        return;
    }
    UseTime = SavedStamp::Parse(saved, kUseTimeKey);
    if (!UseTime) {
        // A stamp that names no moment counts from now, so the chances still come back.
        UseTime = SavedStamp::Now();
        SetVideoChanceUseTime(UseTime->GetGameTimeFull());
    }
    TickRefill();
}

void UIRandomRoll::TickRefill() {
    // UseTime must hold a value here; both callers see to that. The wait is 36000 seconds, ten
    // hours: after 35990 the text shows ten seconds, and at 36000 all chances come back at once,
    // however many were left.
    const int elapsed = SavedStamp::ElapsedSeconds(*UseTime);
    if (elapsed < RefleshSeconds) {
        PopupKit::SetText(*this, "TimeText", GameTimeMgr::SecondsToHour(RefleshSeconds - elapsed));
        return;
    }
    // The stamp goes first and the chances are filled before the refresh, so that
    // RefleshVideoChance neither starts a new wait nor checks the finished one again.
    SetVideoChanceUseTime("");
    UseTime.reset();
    Prefs().SetRollByVideoChance(MaxVideoChance);
    RefleshVideoChance();
}

CARLOT_REGISTER_PANEL(UIRandomRoll)

// ---- the car prize

void UIRolledCar::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { Claim(); });
    PopupKit::OnClick(*this, "ClaimBtn", [this] { Claim(); });
}

void UIRolledCar::ReceiveMessage() {
    ReceiveMsg("CarUnlockByRoll", [this](const MessageKeyValue& kv) {
        if (kv.key != "Unlocked") return;
        const auto* car = kv.Get<std::vector<std::any>>();
        if (!car || car->size() < 2) return;
        const auto* id = std::any_cast<std::string>(&(*car)[0]);
        const auto* lv = std::any_cast<int>(&(*car)[1]);
        // Both values must have the right type before either member is written, so id and level
        // always belong to the same car.
        if (!id || !lv) return;
        CarId = *id;
        CarLv = *lv;
        if (eng::Image* icon = PopupKit::Picture(*this, "CarIcon"))
            icon->SetSprite(CarsIconMgr::Instance().GetCarIcon("H200", CarId, ""));
    });
}

void UIRolledCar::OnFocused() {
    PanelEntry::PrizePop(PopupKit::TransformOf(*this, "Root"));
}

void UIRolledCar::Update() {
    if (ShopPanelKit::BackPressed(tag_)) Claim();
}

void UIRolledCar::Claim() {
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("click");
    // Without a car from a message there is nothing to unlock, and claiming just closes the
    // pop-up.
    if (!CarId.empty()) NewCarUnlock::Instance().ShowNewCarUnlock(CarId, CarLv, true);
}

CARLOT_REGISTER_PANEL(UIRolledCar)

// ---- the coin prize

void UIRolledCoin::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { Claim(); });
    PopupKit::OnClick(*this, "ClaimBtn", [this] { Claim(); });
    if (eng::GameObject* video = Child("ClaimByVideo"))
        if (auto* ad = video->GetComponent<RewardBase>()) ad->RewardDelegate = [this] { ClaimByVideo(); };
}

void UIRolledCoin::OnFocused() {
    // The panel serves more than one prize, so each opening has to allow a claim again.
    claimed_ = false;
    PanelEntry::PrizePop(PopupKit::TransformOf(*this, "Root"));
}

void UIRolledCoin::Update() {
    if (ShopPanelKit::BackPressed(tag_)) Claim();
}

void UIRolledCoin::Claim() {
    if (claimed_) return;
    // Shared with ClaimByVideo, so whichever comes first shuts out the other. The balance is not
    // touched here; the message only carries the 2000 the roll has paid.
    claimed_ = true;
    UIManager::HideUI(tag_);
    MessageMgr::SendMessage("FlyCoin", MessageKeyValue("CoinCount", UIRandomRoll::CoinPrize));
    MusicManager::Instance().PlayShotMusic("click");
}

void UIRolledCoin::ClaimByVideo() {
    // One payout per prize: the video adds to coins the roll already paid.
    if (claimed_) return;
    claimed_ = true;
    Prefs().SetPlayerCoin(EconomyMath::Add(Prefs().PlayerCoin(), VideoCoins));
    UIManager::HideUI(tag_);
    // The message names 6000, the whole prize, though only 4000 were added just now.
    MessageMgr::SendMessage("FlyCoin", MessageKeyValue("CoinCount", UIRandomRoll::CoinPrize + VideoCoins));
}

CARLOT_REGISTER_PANEL(UIRolledCoin)
