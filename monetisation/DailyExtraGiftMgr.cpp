/*
 * Runs milestone boxes against a count of claimed daily rewards kept in PlayerPrefs. Each box
 * registers itself in Awake and compares its RewardDay with that count, while its claimed flag is
 * saved separately. A click marks the box, pays gems and then lets the manager check whether an
 * unclaimed box is left; if none is, the count returns to 0 and the boxes are reset. The progress
 * bar reads the same count every frame.
 */
#include "monetisation/DailyExtraGiftMgr.h"

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/DailyRewardsMgr.h"
#include "park/EconomyMath.h"

namespace {

const char* const kTimesKey = "PlayerClaimedDailyRewardTimes";
const char* const kRoundKey = "PlayerExtraRewardRound";

void Shown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

DailyExtraGiftMgr& DailyExtraGiftMgr::Instance() {
    return eng::Lazy<DailyExtraGiftMgr>::Get();
}

void DailyExtraGiftMgr::RegiestDailyExtraGift(DailyExtraGift* gift) {
    ExtraGifts.emplace_back(gift);
}

// Relies on the clicked box having stored its flag already, since the loop reads the saved flags.
// One unclaimed box, even one not yet reachable, keeps the round going; entries whose box is gone
// are skipped.
void DailyExtraGiftMgr::OnClickExtraGift() {
    for (const eng::Ref<DailyExtraGift>& gift : ExtraGifts)
        if (gift && !GiftClaimed(gift->RewardDay)) return;
    ResetToNewRound();
}

// Zeroing the count closes every box with a RewardDay of 1 or more, and ResetGift clears the
// flags. Claims beyond the last threshold are not carried over: a count of 16 becomes 0 as well.
void DailyExtraGiftMgr::ResetToNewRound() {
    SetPlayerClaimedDailyRewardTimes(0);
    SetPlayerExtraRewardRound(EconomyMath::Add(PlayerExtraRewardRound(), 1));
    for (const eng::Ref<DailyExtraGift>& gift : ExtraGifts)
        if (gift) gift->ResetGift();
}

// Until a count is first stored, the last claimed calendar day stands in for it, so a player who
// had claimed day 5 starts at 5.
int DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes() {
    return eng::PlayerPrefs::GetInt(kTimesKey, DailyRewardsMgr::DailyRewardClaimDay());
}

void DailyExtraGiftMgr::SetPlayerClaimedDailyRewardTimes(int value) {
    eng::PlayerPrefs::SetInt(kTimesKey, value);
}

int DailyExtraGiftMgr::PlayerExtraRewardRound() {
    return eng::PlayerPrefs::GetInt(kRoundKey, 0);
}

void DailyExtraGiftMgr::SetPlayerExtraRewardRound(int value) {
    eng::PlayerPrefs::SetInt(kRoundKey, value);
}

// The key is built from the threshold, as in DailyExtraGiftClaimed_Day7, so boxes with the same
// RewardDay share one flag. SetGiftClaimed must build the same key.
bool DailyExtraGiftMgr::GiftClaimed(int rewardDay) {
    return eng::PlayerPrefs::GetInt("DailyExtraGiftClaimed_Day" + std::to_string(rewardDay), 0) == 1;
}

void DailyExtraGiftMgr::SetGiftClaimed(int rewardDay, bool claimed) {
    eng::PlayerPrefs::SetInt("DailyExtraGiftClaimed_Day" + std::to_string(rewardDay), claimed ? 1 : 0);
}

bool DailyExtraGift::CanOpen() const {
    return DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes() >= RewardDay &&
           !DailyExtraGiftMgr::GiftClaimed(RewardDay);
}

void DailyExtraGift::Awake() {
    DailyExtraGiftMgr::Instance().RegiestDailyExtraGift(this);
}

void DailyExtraGift::Start() {
    WriteDay();
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
}

// A claimed box shows Geted and hides its day, an open one runs the animation and shows the tip,
// and a closed one shows the day alone. Everything is set anew here because the count may have
// changed while the box was hidden.
void DailyExtraGift::OnEnable() {
    const bool open = CanOpen();
    const bool claimed = DailyExtraGiftMgr::GiftClaimed(RewardDay);
    if (ButtonAni) ButtonAni->SetEnabled(open);
    Shown(ClaimTip, open);
    if (DayText) DayText->gameObject()->SetActive(!claimed);
    Shown(Geted, claimed);
    WriteDay();
}

void DailyExtraGift::Update() {
    // Starts the animation when a reward claimed while the box is on screen makes it open; OnClick
    // and ResetGift stop it. Testing enabled first spares a running animation the lookups in
    // CanOpen.
    if (ButtonAni && !ButtonAni->enabled() && CanOpen()) ButtonAni->SetEnabled(true);
}

void DailyExtraGift::FixedUpdate() {
    if (!ClaimTip) return;
    if (!CanOpen()) {
        ClaimTip->SetActive(false);
        return;
    }
    ClaimTip->SetActive(true);
    // The glow behind an open box turns slowly.
    ClaimTip->transform()->Rotate(eng::Vector3(0, 0, -3));
}

void DailyExtraGift::OnClick() {
    if (!CanOpen()) return;
    // Stored before the gems are paid, so CanOpen turns down a further click on this box.
    DailyExtraGiftMgr::SetGiftClaimed(RewardDay, true);
    Shown(Geted, true);
    if (DayText) DayText->gameObject()->SetActive(false);
    if (ButtonAni) ButtonAni->SetEnabled(false);
    Shown(ClaimTip, false);
    const int gems = eng::Random::Range(5, 10);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), gems));
    UIManager::ShowUI("UIGemRewardTip");
    MessageMgr::SendMessage("GemRewardTip", {"Count", gems});
    // Has to come last: if this was the final box, the new round calls ResetGift on it too, and
    // the display changes above would otherwise overwrite its closed look.
    DailyExtraGiftMgr::Instance().OnClickExtraGift();
}

void DailyExtraGift::ResetGift() {
    DailyExtraGiftMgr::SetGiftClaimed(RewardDay, false);
    Shown(Geted, false);
    if (DayText) DayText->gameObject()->SetActive(true);
    WriteDay();
    if (ButtonAni) ButtonAni->SetEnabled(false);
    Shown(ClaimTip, false);
}

void DailyExtraGift::WriteDay() {
    if (DayText) DayText->SetText(std::to_string(RewardDay) + " D.");
}

void DailyExtraRewards::Update() {
    const int n = DailyExtraGiftMgr::PlayerClaimedDailyRewardTimes();
    const int total = DailyExtraGiftMgr::ExtraRewardTotalDay;
    // The cast keeps the division in floating point: 7 of 14 fills 0.5, where integer division
    // would give 0 up to 13.
    if (DailyExtraRewardsBarImg) DailyExtraRewardsBarImg->SetFillAmount(static_cast<float>(n) / total);
    if (DailyExtraRewardsProgress)
        DailyExtraRewardsProgress->SetText(std::to_string(n) + " / " + std::to_string(total) + "D.");
}

CARLOT_REGISTER_COMPONENT(DailyExtraGift, .Field("RewardDay", &DailyExtraGift::RewardDay)
                                              .Field("DayText", &DailyExtraGift::DayText)
                                              .Field("Geted", &DailyExtraGift::Geted)
                                              .Field("ClaimTip", &DailyExtraGift::ClaimTip)
                                              .Field("ButtonAni", &DailyExtraGift::ButtonAni))
CARLOT_REGISTER_COMPONENT(DailyExtraRewards,
                          .Field("DailyExtraRewardsBarImg", &DailyExtraRewards::DailyExtraRewardsBarImg)
                              .Field("DailyExtraRewardsProgress", &DailyExtraRewards::DailyExtraRewardsProgress))
