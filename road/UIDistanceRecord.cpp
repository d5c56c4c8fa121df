/*
 * Presents a run's coins behind a star animation and pays out the chosen claim. OnFocused resets
 * the panel, reads the result and fills the labels, then the root pops in, Reveal plays the stars
 * and ShowClaim brings up the plain claim button. Each way of claiming ends in FlyCoins, which
 * after a short delay calls GoOn to pick the next screen. The flag flying_ stops a second claim in
 * that time, and lit_ counts the stars already lit.
 */
#include "road/UIDistanceRecord.h"

#include <algorithm>

#include "core/GetedCoinTipMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/UITweens.h"
#include "monetisation/AdsShowManager.h"
#include "park/EconomyMath.h"
#include "park/PanelParts.h"

namespace {
constexpr int kStars = 3;

std::string Plus(int64_t coins) {
    return "+" + std::to_string(EconomyMath::ClampToInt(coins));
}
}  // namespace

void ClaimResultPanel::PopIn(eng::GameObject* go, float duration, float delay) {
    if (!go) return;
    eng::Transform* t = go->transform();
    // An earlier tween on the same transform would keep writing the scale against the new one.
    eng::Tweens::Kill(t);
    t->SetLocalScale(eng::Vector3::zero());
    eng::Tweens::DOScale(t, 1.0f, duration).SetDelay(delay);
}

void ClaimResultPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    // The plain claim adds nothing to the balance here; GetedCoin still holds the base reward from
    // OnFocused.
    PanelParts::OnClick(Child("Claim"), [this] {
        if (flying_) return;
        OnPlainClaim();
        MusicManager::Instance().PlayShotMusic("click");
        FlyCoins();
    });
    PanelParts::OnReward(Child("ClaimByAd"), [this] {
        if (flying_) return;
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        // Adds one further base reward, which fits a ClaimByAdRate of 2: with a base of 100 the
        // balance grows by 100 and the label shows 200. A different rate would need this sum
        // changed too.
        prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), BaseRewardCount));
        GetedCoin = EconomyMath::ClampToInt(int64_t{ClaimByAdRate} * BaseRewardCount);
        PanelParts::SetText(Child("CoinRewardText"), std::to_string(GetedCoin));
        FlyCoins();
    });
    PanelParts::OnClick(Child("ClaimByGem"), [this] { ClaimByGem(); });
}

eng::GameObject* ClaimResultPanel::StarAt(const std::string& group, int index) const {
    eng::GameObject* go = Child(group);
    // A group with fewer children than stars yields null, which the callers skip.
    if (!go || index >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(index)->gameObject();
}

float ClaimResultPanel::BarFill() const {
    eng::Image* bar = PanelParts::ImageOf(Child(Config().bar));
    return bar ? bar->fillAmount() : 0;
}

void ClaimResultPanel::OnFocused() {
    flying_ = false;
    lit_ = 0;
    PanelParts::SetShown(Child("UIMask"), true);
    PanelParts::SetShown(Child("RewardInfo"), true);
    // Stays hidden until the reveal is over; Update also reads this state to decide whether the
    // back key may claim.
    PanelParts::SetShown(Child("Claim"), false);
    if (Config().starRows) {
        PanelParts::SetShown(Child("StarsBG"), true);
        PanelParts::SetShown(Child("Stars"), true);
        for (int i = 0; i < kStars; ++i) {
            if (eng::GameObject* lit = StarAt("Stars", i)) lit->SetActive(false);
            if (eng::GameObject* gray = StarAt("StarsBG", i)) gray->SetActive(true);
        }
    }
    if (eng::Image* bar = PanelParts::ImageOf(Child(Config().bar))) bar->SetFillAmount(0);

    result_ = ReadResult();
    PlayingLv = result_.PlayingLv;
    BaseRewardCount = BaseReward(result_);
    GetedCoin = BaseRewardCount;
    PanelParts::SetText(Child("CoinRewardText"), std::to_string(BaseRewardCount));
    PanelParts::SetText(Child("VideoRewardText"), Plus(int64_t{ClaimByAdRate} * BaseRewardCount));
    PanelParts::SetText(Child("GemRewardText"), Plus(int64_t{ClaimByGemRate} * BaseRewardCount));
    // Has to come before the reveal, since UIDistanceRecord computes its bar target from the marks
    // set here.
    FillLabels(result_);

    // The tween callbacks can run after the panel is gone, so they test this reference before they
    // touch any member.
    eng::Ref<eng::GameObject> panel = ThisPanel;
    if (eng::GameObject* root = Child("Root")) {
        eng::Transform* t = root->transform();
        eng::Tweens::Kill(t);
        t->SetLocalScale(eng::Vector3::zero());
        eng::Tweens::DOScale(t, 1.0f, kPopTime).OnComplete([this, panel] {
            if (panel) Reveal([this, panel] {
                if (panel) ShowClaim();
            });
        });
    } else {
        Reveal([this] { ShowClaim(); });
    }
    OnOpenAds();
}

void ClaimResultPanel::OnOpenAds() {
    RoadResultFlow::MaybeAskForRating(result_.StarCount);
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->SetEnableShowAds(1);
    RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Ordinary);
}

int ClaimResultPanel::CounterCoins() const {
    return PlayerPrefsManager::Instance().PlayerCoin();
}

void ClaimResultPanel::LightStarsUpTo(float fill) {
    // The first star at the first step, the second at half, the third when full, each only as far
    // as the run's stars go.
    const int stars = result_.StarCount;
    // Because lit_ persists between calls, the tween can call this on every update without
    // lighting a star twice, and a jump in fill lights several in one go. With two stars, a fill
    // of 0.5 lights both and a full bar adds none.
    while (lit_ < std::min(stars, kStars)) {
        const bool reached = lit_ == 0 || (lit_ == 1 && fill >= 0.5f) || (lit_ == 2 && fill >= 1.0f);
        if (!reached) return;
        if (eng::GameObject* gray = StarAt("StarsBG", lit_)) gray->SetActive(false);
        // PopIn sets the scale to zero before the star is switched on, so it does not flash up at
        // full size.
        PopIn(StarAt("Stars", lit_), kStarPopTime);
        if (eng::GameObject* star = StarAt("Stars", lit_)) star->SetActive(true);
        MusicManager::Instance().PlayShotMusic("tstar_2");
        ++lit_;
    }
}

void ClaimResultPanel::StarAnimation(std::function<void()> done) {
    // A run without stars skips the bar and goes straight on to the claim button.
    if (result_.StarCount == 0) {
        done();
        return;
    }
    const float target = std::clamp(BarTarget(result_), 0.0f, 1.0f);
    eng::Image* bar = PanelParts::ImageOf(Child(Config().bar));
    if (!bar || target <= 0) {
        // Nothing to fill: the first star still lights.
        LightStarsUpTo(target);
        done();
        return;
    }
    eng::Ref<eng::Image> barRef(bar);
    eng::Ref<eng::GameObject> panel = ThisPanel;
    // The time grows with the target, so the bar moves at one speed: a target of 0.5 takes 1.25
    // seconds, a full bar 2.5.
    eng::Tweens::DOFillAmount(bar, target, target * kFillTimePerBar)
        .SetEase(eng::Ease::Linear)
        .OnUpdate([this, panel, barRef] {
            if (panel && barRef) LightStarsUpTo(barRef->fillAmount());
        })
        .OnComplete([this, panel, done = std::move(done)] {
            if (!panel) return;
            // A last pass at the final fill, in case the updates stopped short of the mark a star
            // waits for.
            LightStarsUpTo(BarFill());
            done();
        });
}

void ClaimResultPanel::ShowClaim() {
    PanelParts::SetShown(Child("UIMask"), false);
    eng::GameObject* claim = Child("Claim");
    PanelParts::SetShown(claim, true);
    // The button is already active but at scale zero, so it stays unseen until the delay has
    // passed.
    PopIn(claim, kPopTime, kClaimDelay);
}

void ClaimResultPanel::ClaimByGem() {
    if (flying_) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (prefs.PlayerDiamond() < ClaimByGemCost) {
        UIManager::ShowUI("UIGetMoreGems");
        MusicManager::Instance().PlayShotMusic("NoMoney");
        return;
    }
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), -int64_t{ClaimByGemCost}));
    // Pays the rate less one, as the plain claim does not add the base either: for a base of 100
    // the balance gains 200 while GetedCoin shows 300. The product is taken in 64 bits so that a
    // large reward does not overflow before it is limited.
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), int64_t{ClaimByGemRate - 1} * BaseRewardCount));
    GetedCoin = EconomyMath::ClampToInt(int64_t{ClaimByGemRate} * BaseRewardCount);
    PanelParts::SetText(Child("CoinRewardText"), std::to_string(GetedCoin));
    MusicManager::Instance().PlayShotMusic("costCoin");
    FlyCoins();
}

void ClaimResultPanel::FlyCoins() {
    flying_ = true;
    UIMaskManager::RequestMask();
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(CounterCoins());
    if (GetedCoinTipMgr* tips = GetedCoinTipMgr::Instance()) tips->ShowTip(GetedCoin);
    eng::Ref<eng::GameObject> panel = ThisPanel;
    eng::Tweens::DelayedCall(kFlyTime, [this, panel] {
        // Released before the panel is checked, or a panel closed during the flight would leave
        // its mask request standing.
        UIMaskManager::CancelMask();
        if (panel && UIManager::IsUIActiveByTag(tag_)) GoOn();
    });
}

void ClaimResultPanel::GoOn() {
    // A derived panel may take over here; when it does, this panel is not hidden by GoOn.
    if (LeadOn()) return;
    UIManager::HideUI(tag_);
    // Without a star the way leads to the fail tip, and BackAfterStars, which restores the park,
    // is not called from here.
    if (result_.StarCount == 0) {
        UIManager::ShowUI("UIFailTip");
        return;
    }
    BackAfterStars();
}

void ClaimResultPanel::BackAfterStars() {
    UIManager::HideUI("UIFinishTop");
    RoadResultFlow::BackToPark(PlayingLv, Config().missionsAfterLv);
}

void ClaimResultPanel::Update() {
    // The back key takes the coins as they are, once the claim buttons are up.
    eng::GameObject* claim = Child("Claim");
    // Goes straight to FlyCoins, so the extra of OnPlainClaim is left out on this path.
    if (!flying_ && claim && claim->activeSelf() && UIManager::TopUI() == tag_ &&
        eng::Input::GetKeyDown(eng::KeyCode::Escape))
        FlyCoins();
}

// ---- the two panels

void UIDistanceRecord::FillLabels(const RoadResult& r) {
    // A record of 120.7 gives marks at 120, 130 and 140 m.
    OneStarDistance = RoadResultFlow::Metres(r.RecordDistance);
    TwoStarDistance = EconomyMath::Add(OneStarDistance, 10);
    ThreeStarDistance = EconomyMath::Add(OneStarDistance, 20);
    const int marks[kStars] = {OneStarDistance, TwoStarDistance, ThreeStarDistance};
    for (int i = 0; i < kStars; ++i)
        PanelParts::SetText(Child(Config().markPrefix + std::to_string(i + 1)), std::to_string(marks[i]) + " m");
}

float UIDistanceRecord::BarTarget(const RoadResult& r) const {
    // Even spacing puts the second mark at half the bar, where the second star lights: with marks
    // from 120 to 140, a run of 135 fills 0.75.
    return RoadResultFlow::Share(r.MovedDistance, OneStarDistance, ThreeStarDistance);
}

void UIChallengePlayFinish::FillLabels(const RoadResult& r) {
    PanelParts::SetText(Child("Title"), r.StarCount > 0 ? "Level Completed!" : "Level Failed!");
    PanelParts::SetText(Child("LvText"), "Level " + std::to_string(r.PlayingLv));
}

float UIChallengePlayFinish::BarTarget(const RoadResult& r) const {
    // One car gives 0, two give 0.5 and three give 1. No car gives -0.5 and more than three go
    // above 1, which StarAnimation clamps. At 0 the bar does not move and only the first star
    // lights.
    return static_cast<float>(r.ReachEndCarCount - 1) * 0.5f;
}

CARLOT_REGISTER_PANEL(UIDistanceRecord)
CARLOT_REGISTER_PANEL(UIChallengePlayFinish)
