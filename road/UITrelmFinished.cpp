/*
 * Shows a finished run's stars and coins, lets the player leave by tap, back key or video, and
 * then leads back. OnFocused reads the result, sets the marks and starts the bar; the bar's
 * completion calls ShowReward, whose rise sets EnableClose. A tap, the back key or a paid video
 * then goes through FlyCoins, which blocks input with a mask, shows the full balance and after a
 * delay hides the panel and calls AfterFlight. EnableClose and flying_ guard this path, and
 * derived panels plug in their own bar, extras and Config.
 */
#include "road/UITrelmFinished.h"

#include "core/GetedCoinTipMgr.h"
#include "core/LanguageMgr.h"
#include "core/MonsterStarsRate.h"
#include "core/MusicManager.h"
#include "core/PlayBtnGuideTip.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/StarsRate.h"
#include "core/UICurrencyInfo.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "park/EconomyMath.h"
#include "park/PanelParts.h"
#include "road/TrelmChestsMgr.h"

namespace {
constexpr const char* kShowedChestGuide = "ShowedTrelmChestGuide";

std::string Plus(int coins) {
    return "+" + std::to_string(coins);
}

void SetChildrenShown(eng::GameObject* parent, bool shown) {
    if (!parent) return;
    eng::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(shown);
}

// The panels keep different bar components under the same child name, so the caller names the
// type. Null means that the child or the component is absent, and callers must handle both.
template <class Bar>
Bar* BarOf(const UIBase& panel) {
    eng::GameObject* go = panel.Child("StarsRate");
    return go ? go->GetComponent<Bar>() : nullptr;
}
}  // namespace

void RecordRunFinishPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("TapToContinue"), [this] {
        // Taps count only once the reward block has arrived, and flying_ stops a second tap from
        // starting another flight with its own mask request.
        if (!EnableClose || flying_) return;
        MusicManager::Instance().PlayShotMusic("tapcontinue");
        FlyCoins();
    });
    PanelParts::OnReward(Child("ClaimByVideo"), [this] { OnVideoReward(); });
    // The resting place is read once, before ShowReward ever moves the block; read later, it could
    // be a position halfway through the rise.
    if (eng::GameObject* info = Child("GameRewardInfo")) rewardPlace_ = info->transform()->localPosition();
}

// The order matters: the marks must be set before InitBar and FillBar use them, and InitBar comes
// before OnFocusedExtras, which may show a chest guide that InitBar would hide.
void RecordRunFinishPanel::OnFocused() {
    EnableClose = false;
    flying_ = false;
    PanelParts::SetShown(Child("GameRewardInfo"), false);
    result_ = ReadResult();
    const RoadResult& r = result_;
    OneStarDistance = RoadResultFlow::Metres(r.RecordDistance);
    // The marks lie 10 apart, starting from the record: a first mark of 120 gives 130 and 140.
    TwoStarDistance = EconomyMath::Add(OneStarDistance, kMarkStep);
    ThreeStarDistance = EconomyMath::Add(OneStarDistance, 2 * kMarkStep);
    PlayingLv = r.PlayingLv;
    PanelParts::SetText(Child("LevelText"),
                        LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level") + " " + std::to_string(PlayingLv));
    InitBar();
    PanelParts::SetShown(Child("FailContent"), r.StarCount == 0);
    PanelParts::SetShown(Child("SuccessContent"), r.StarCount > 0);
    // The bar may finish after the panel is destroyed, so the callback checks this reference
    // before it touches the panel.
    eng::Ref<eng::GameObject> panel = ThisPanel;
    FillBar(r, [this, panel] {
        if (panel) ShowReward();
    });
    const Differences d = Config();
    GetedCoinCount = r.TotalReward;
    PanelParts::SetText(Child("NormalReward"), Plus(r.TotalReward));
    PanelParts::SetText(Child("VideoReward"), Plus(EconomyMath::ClampToInt(int64_t{d.videoTimes} * r.TotalReward)));
    if (d.askRating) RoadResultFlow::MaybeAskForRating(r.StarCount);
    OnFocusedExtras(r);
    const int coins = PlayerPrefsManager::Instance().PlayerCoin();
    if (d.currencyBar) {
        if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) {
            bar->Show();
            bar->CoinAutoRefleshEnable = false;
        }
    }
    // The run's coins are already in the saved balance, so they are taken off for display until
    // the flight. With 500 saved and 120 earned the counter starts at 380, and FlyCoins brings it
    // to 500.
    ShowBalance(EconomyMath::Add(coins, -int64_t{GetedCoinCount}));
    RequestAd(r);
}

void RecordRunFinishPanel::RequestAd(const RoadResult& r) {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->SetEnableShowAds(1);
    // This branch leaves MustShowAd alone, so after a run without a star the next starred one
    // still gets the Directly request. Where failAd is false, the first showing uses it up
    // whatever its stars.
    if (Config().failAd && r.StarCount == 0) {
        RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::OnFail);
    } else if (MustShowAd == 1) {
        RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Directly);
        MustShowAd = 0;
    } else {
        RoadResultFlow::RequestInterstitial(RoadResultFlow::AdBreak::Ordinary);
    }
}

void RecordRunFinishPanel::AfterFlight(int playingLv) {
    RoadResultFlow::BackToPark(playingLv, 1);
}

void RecordRunFinishPanel::ShowChestGuideOnce(const ChestStore& store, const char* shownKey, const RoadResult& r) {
    if (r.StarCount <= 0 || eng::PlayerPrefs::GetInt(shownKey, 0) != 0) return;
    const int index = store.GetFirstEnableChestIndex();
    eng::GameObject* guides = Child("ChestGuideContent");
    // Guides are matched to chests by child position, so the index must lie within the children.
    // The flag is saved only after a guide is switched on; leaving early here keeps the guide for
    // a later run.
    if (index == -1 || !guides || index >= guides->transform()->childCount()) return;
    guides->transform()->GetChild(index)->gameObject()->SetActive(true);
    eng::PlayerPrefs::SetInt(shownKey, 1);
}

void RecordRunFinishPanel::HideChestGuides() {
    SetChildrenShown(Child("ChestGuideContent"), false);
}

void RecordRunFinishPanel::ShowBalance(int coins) {
    if (Config().currencyBar) {
        if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->SetCoin(coins);
    } else if (PlayerCoin* counter = PlayerCoin::Instance()) {
        counter->UpdateCoin(coins);
    }
}

void RecordRunFinishPanel::ShowReward() {
    eng::GameObject* info = Child("GameRewardInfo");
    if (!info) {
        // Without a reward block no rise will ever complete, so closing is allowed at once;
        // otherwise the player could not leave by tap or back key.
        EnableClose = true;
        return;
    }
    info->SetActive(true);
    eng::Transform* t = info->transform();
    const eng::Vector3 place = rewardPlace_;
    // A rise still running from an earlier showing would compete with the new one for the same
    // position.
    eng::Tweens::Kill(t);
    t->SetLocalPosition(place + eng::Vector3{0, -kRewardRise, 0});
    eng::Ref<eng::GameObject> panel = ThisPanel;
    eng::Tweens::DOLocalMove(t, place, kRewardRiseTime).OnComplete([this, panel] {
        if (panel) EnableClose = true;
    });
}

void RecordRunFinishPanel::OnVideoReward() {
    if (flying_) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The run has already paid its coins once, so only the rest is added: for a reward of 120, a
    // factor of 2 adds 120 and a factor of 3 adds 240. The product is taken in 64 bits so that it
    // cannot overflow before Add.
    const int64_t more = int64_t{Config().videoTimes - 1} * result_.TotalReward;
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), more));
    // GetedCoinCount becomes the whole multiplied amount, not just the addition. It must be set
    // before OnVideoPaid and FlyCoins, which both display it.
    GetedCoinCount = EconomyMath::ClampToInt(int64_t{Config().videoTimes} * result_.TotalReward);
    OnVideoPaid();
    FlyCoins();
}

void RecordRunFinishPanel::FlyCoins() {
    // Stays true until the next OnFocused, so neither a tap, the back key nor a video reward can
    // start a second flight during this showing.
    flying_ = true;
    UIMaskManager::RequestMask();
    ShowBalance(PlayerPrefsManager::Instance().PlayerCoin());
    if (GetedCoinTipMgr* tips = GetedCoinTipMgr::Instance()) tips->ShowTip(GetedCoinCount);
    const std::string tag = tag_;
    const int lv = PlayingLv;
    eng::Ref<eng::GameObject> panel = ThisPanel;
    eng::Tweens::DelayedCall(kFlyTime, [this, panel, tag, lv] {
        // The mask is released before the early return; if the panel went away during the delay,
        // the mask would otherwise stay up. The return also keeps a panel hidden by something else
        // from leading the player away.
        UIMaskManager::CancelMask();
        if (!panel || !UIManager::IsUIActiveByTag(tag)) return;
        UIManager::HideUI(tag);
        AfterFlight(lv);
    });
}

void RecordRunFinishPanel::Update() {
    // The back key leaves as the tap does, once the reward block has arrived.
    if (EnableClose && !flying_ && UIManager::TopUI() == tag_ && eng::Input::GetKeyDown(eng::KeyCode::Escape))
        FlyCoins();
}

void RecordRunFinishPanel::OnHide() {
    UIBase::OnHide();
    PanelParts::SetShown(Child("SuccessContent"), false);
    PanelParts::SetShown(Child("FailContent"), false);
    if (Config().currencyBar) {
        if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) {
            // Undoes the switch made in OnFocused, where the bar had to hold the balance without
            // the run's coins.
            bar->CoinAutoRefleshEnable = true;
            bar->Hide();
        }
    }
}

// ---- the record run's panel

void UITrelmFinished::ReceiveMessage() {
    ReceiveMsg("TrelmChest", [this](const MessageKeyValue& kv) {
        if (kv.key == "Claimed" && UIManager::IsUIActiveByTag(tag_)) HideChestGuides();
    });
}

void RecordRunFinishPanel::OnRefocused() {
    // Another panel may still be on top, and the bar should come back only for the topmost one.
    if (!Config().currencyBar || UIManager::TopUI() != tag_) return;
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Show();
}

void UITrelmFinished::InitBar() {
    if (auto* bar = BarOf<MonsterStarsRate>(*this)) bar->InitForDistance(OneStarDistance, TwoStarDistance, ThreeStarDistance);
    HideChestGuides();
}

void UITrelmFinished::FillBar(const RoadResult& r, std::function<void()> done) {
    // 20 m from the first mark to the third; the bar itself holds the fill within [0, 1].
    const float rate = (r.MovedDistance - static_cast<float>(OneStarDistance)) / static_cast<float>(2 * kMarkStep);
    // Without a bar, done is called directly, since ShowReward, and with it the way out, depends
    // on it. The rate may leave [0, 1]: with a first mark of 120, 130 gives 0.5 and 115 gives
    // -0.25.
    if (auto* bar = BarOf<MonsterStarsRate>(*this))
        bar->ShowStars(rate, std::move(done));
    else if (done)
        done();
}

void UITrelmFinished::OnFocusedExtras(const RoadResult& r) {
    ShowChestGuideOnce(TrelmChestsMgr::Instance(), kShowedChestGuide, r);
    PanelParts::SetShown(Child("HandTip"), false);
    PanelParts::SetShown(Child("ClaimByVideo"), true);
    if (r.PlayingLv == 1) PlayBtnGuideTip::OnCompletedLvOne();
}

// ---- the older record-run panel

void UIFinished::InitBar() {
    if (auto* bar = BarOf<StarsRate>(*this)) bar->Init(OneStarDistance, TwoStarDistance, ThreeStarDistance);
}

void UIFinished::FillBar(const RoadResult& r, std::function<void()> done) {
    const float rate = RoadResultFlow::Share(r.MovedDistance, OneStarDistance, ThreeStarDistance);
    if (auto* bar = BarOf<StarsRate>(*this))
        bar->ShowStars(rate, std::move(done));
    else if (done)
        done();
}

void UIFinished::OnFocusedExtras(const RoadResult& r) {
    PanelParts::SetText(Child("CurDistanceText"), std::to_string(RoadResultFlow::Metres(r.MovedDistance)));
    PanelParts::SetText(Child("CompletedRewardText"), std::to_string(r.FinishReward));
    PanelParts::SetText(Child("StarAwardText"), std::to_string(r.StarAward));
    // Written on every focus because OnVideoPaid replaces this label with the tripled amount.
    PanelParts::SetText(Child("TotalRewardText"), std::to_string(r.TotalReward));
    // Level 1 shows the hand tip in place of the video button; from level 2 on it is the other way
    // round.
    PanelParts::SetShown(Child("ClaimByVideo"), r.PlayingLv > 1);
    PanelParts::SetShown(Child("HandTip"), r.PlayingLv == 1);
}

void UIFinished::OnVideoPaid() {
    PanelParts::SetText(Child("TotalRewardText"), std::to_string(GetedCoinCount));
}

void UIFinished::Update() {
    // The base Update handles the back key, so an override that skipped it would lose that way
    // out.
    RecordRunFinishPanel::Update();
    if (eng::GameObject* loading = Child("LoadingImg")) loading->transform()->Rotate({0, 0, kLoadingTurn});
}

CARLOT_REGISTER_PANEL(UITrelmFinished)
CARLOT_REGISTER_PANEL(UIFinished)
