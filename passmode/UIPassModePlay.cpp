/*
 * Shows the state of a Pass run and passes the player's wish to leave on to the car manager.
 * OnCreate registers the screen with PMPlayMgr, OnFocused resets the tips, durability bar and mode
 * labels, and the update methods then write single values into named child objects. PlayRate plays
 * the pop-up for a passed car, and SlowDownGuide repeats a hand movement until it is disabled.
 * Tweens outlive the calls that start them, so their callbacks check that the object still exists.
 */
#include "passmode/UIPassModePlay.h"

#include <cmath>

#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "park/PanelParts.h"
#include "passmode/PMPlayMgr.h"
#include "passmode/PassModeCarMgr.h"
#include "road/FillAmountBaseRect.h"

namespace {
constexpr float kTipDrop = 200.0f;
constexpr float kTimeOverSeconds = 0.5f;
constexpr float kGetTimeSeconds = 0.45f;
}  // namespace

// ---- the rating pop-up

void PlayRate::Start() {
    // This is the resting place that the pop-up's movements are measured from, so it has to be
    // read before the root is moved.
    if (RateRoot) RootPosition = RateRoot->localPosition();
    started_ = true;
}

void PlayRate::HideTexts() {
    PanelParts::SetShown(ComboText.get(), false);
    PanelParts::SetShown(ScoreText.get(), false);
}

// Shows the entry of RateTrfs for this rate, rising from kTipDrop below the resting place,
// holding, then leaving to the left: 0.35 + 2 + 0.5 = 2.85 seconds in all. The sound plays even
// when the index is out of range or there is no root.
void PlayRate::ShowRate(int rate) {
    MusicManager::Instance().PlayShotMusic("Perfect", 2.0f);
    if (rate < 0 || rate >= static_cast<int>(RateTrfs.size()) || !RateRoot) return;
    // A pop-up may be asked for before Start has run; without this RootPosition would not be set
    // yet.
    if (!started_) Start();
    // PreTrf is still set when the last pop-up has not finished, so its image and texts are
    // removed before the new one appears.
    if (PreTrf) {
        PreTrf->SetActive(false);
        HideTexts();
    }
    PreTrf = RateTrfs[static_cast<size_t>(rate)];
    PanelParts::SetShown(PreTrf.get(), true);
    eng::Transform* root = RateRoot.get();
    eng::Tweens::Kill(root);
    root->SetLocalPosition(RootPosition - eng::Vector3(0, kTipDrop, 0));
    eng::Ref<PlayRate> self(this);
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOLocalMove(root, RootPosition, kRiseSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(eng::Tweens::DOLocalMove(root, RootPosition - eng::Vector3(500, 0, 0), kLeaveSeconds))
        .AppendCallback([self] {
            if (!self) return;
            PanelParts::SetShown(self->PreTrf.get(), false);
            // An empty PreTrf marks that no pop-up is showing.
            self->PreTrf.reset();
            self->HideTexts();
        });
}

// The share is rounded down to whole percent: 0.125 reads "+12%". At zero or below the tip is
// hidden.
void PlayRate::ShowOilInfo(float oilRate) {
    PanelParts::SetShown(OilTip.get(), oilRate > 0);
    PanelParts::SetText(OilRateText.get(),
                        "+" + std::to_string(static_cast<int>(std::floor(oilRate * 100))) + "%");
}

void PlayRate::ShowScoreText(int score) {
    // A pass without points leaves the score text as it is, hidden if the last pop-up was cleared.
    if (score <= 0) return;
    PanelParts::SetText(ScoreText.get(), "Score +" + std::to_string(score));
    PanelParts::SetShown(ScoreText.get(), true);
}

void PlayRate::ShowComboText(int combo) {
    PanelParts::SetText(ComboText.get(), "Combo x" + std::to_string(combo));
    PanelParts::SetShown(ComboText.get(), true);
}

// ---- the slow-down hand, on real time so it moves while the game is paused

void SlowDownGuide::OnEnable() {
    eng::Transform* hand = HandTip.get();
    if (!hand) return;
    // The hand is put back to its plain pose while inactive, since a tween killed halfway leaves
    // it turned or scaled.
    hand->gameObject()->SetActive(false);
    hand->SetLocalScale(eng::Vector3::one());
    hand->SetLocalRotation(eng::Quaternion::identity());
    hand->gameObject()->SetActive(true);
    Loop();
}

void SlowDownGuide::OnDisable() {
    // Two kills are needed: the rotation and scale tweens belong to the hand, the pause between
    // beats to this component.
    if (HandTip) eng::Tweens::Kill(HandTip.get());
    eng::Tweens::Kill(this);
}

// One beat turns the hand from 20 degrees to 0 and grows it from 0.85 to full size in 0.5 seconds,
// then waits 0.35 seconds and calls Loop again. The chain ends when the hand is missing or the
// object is inactive.
void SlowDownGuide::Loop() {
    eng::Transform* hand = HandTip.get();
    if (!hand || !gameObject()->activeInHierarchy()) return;
    hand->SetLocalEulerAngles({0, 0, 20});
    hand->SetLocalScale(eng::Vector3::one() * 0.85f);
    eng::Tweens::DOLocalRotate(hand, eng::Vector3::zero(), 0.5f).SetUpdate(true);
    eng::Ref<SlowDownGuide> self(this);
    eng::Tweens::DOScale(hand, 1.0f, 0.5f).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        // The final true keeps this pause on real time too; on game time the loop would stand
        // still while the game is paused.
        eng::Tweens::DelayedCall(0.35f, [self] {
            if (self) self->Loop();
        }, true).SetTarget(self.get());
    });
}

// ---- the driving screen

void UIPassModePlay::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("HomeBtn"), [this] { OnClickHome(); });
    PMPlayMgr::SetUIPlay(this);
}

// The slide is killed before hiding, so it does not go on moving a hidden tip or run into the next
// showing.
void UIPassModePlay::HideTip(const char* name) {
    if (eng::GameObject* tip = Child(name)) {
        eng::Tweens::Kill(tip->transform());
        tip->SetActive(false);
    }
}

// Clears what an earlier run may have left on the screen. PlayMask stays up until OnStartPlay
// removes it. The distance record is shown for the normal mode and also when there is no
// controller.
void UIPassModePlay::OnFocused() {
    HideTip("GetTimeTip");
    PanelParts::SetShown(Child("PlayMask"), true);
    PanelParts::SetShown(Child("TapBoostTip"), false);
    PanelParts::SetShown(Child("SlowDownTip"), false);
    HideTip("TimeOverTip");
    UpdateBloodRate(1);
    PMPlayMgr* play = PMPlayMgr::Instance();
    const bool challenge = play && play->PlayMode != ::PlayMode::Normal;
    PanelParts::SetShown(Child("NormalPlay"), !challenge);
    PanelParts::SetShown(Child("ChallengePlay"), challenge);
    if (challenge) {
        PanelParts::SetText(Child("LevelText"), "level " + std::to_string(play->PlayingLv));
        UpdateLeftTime(play->PlayerCarLeftOil());
    } else {
        PanelParts::SetText(Child("DistanceRecord"), std::to_string(play ? play->TargetDistance : 0) + "m");
    }
}

void UIPassModePlay::OnHide() {
    // Hiding the screen mid-guide must never leave the game paused.
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->CloseSlowDownGuide();
    UIBase::OnHide();
}

void UIPassModePlay::UpdateLeftTime(float seconds) {
    PanelParts::SetText(Child("LeftTimeText"),
                        GameTimeMgr::SecondToMinute(static_cast<int>(std::ceil(seconds))));
}

void UIPassModePlay::UpdateMovedDistance(int distance) {
    PanelParts::SetText(Child("CurDisText"), std::to_string(distance) + "m");
}

void UIPassModePlay::UpdateOilSlider(float rate) {
    eng::GameObject* slider = Child("OilSlider");
    // A missing slider or component is skipped, so the other displays keep working.
    if (auto* bar = slider ? slider->GetComponent<FillAmountBaseRect>() : nullptr) bar->SetFillAmount(rate);
}

void UIPassModePlay::UpdateBloodRate(float rate) {
    if (eng::Image* bar = PanelParts::ImageOf(Child("BloodRateImg"))) bar->SetFillAmount(rate);
}

void UIPassModePlay::OnSpeedUp() {
    PanelParts::SetShown(Child("BarNormal"), false);
    PanelParts::SetShown(Child("BarSpeedUp"), true);
    PanelParts::SetShown(Child("TapBoostTip"), false);
}

void UIPassModePlay::OnSlowDown() {
    PanelParts::SetShown(Child("BarNormal"), true);
    PanelParts::SetShown(Child("BarSpeedUp"), false);
}

// The boost tip stays until the first OnSpeedUp or until time runs out.
void UIPassModePlay::OnStartPlay() {
    PanelParts::SetShown(Child("PlayMask"), false);
    PanelParts::SetShown(Child("TapBoostTip"), true);
}

void UIPassModePlay::SetSlowDownTipActive(bool active) {
    PanelParts::SetShown(Child("SlowDownTip"), active);
}

// Slides the tip up from kTipDrop below its place. Unlike the tip in OnGetTime it does not hide
// itself; OnFocused removes it.
void UIPassModePlay::OnTimeOver() {
    if (eng::GameObject* tip = Child("TimeOverTip")) {
        eng::Tweens::Kill(tip->transform());
        tip->SetActive(true);
        tip->transform()->SetLocalPosition({0, -kTipDrop, 0});
        eng::Tweens::DOLocalMove(tip->transform(), eng::Vector3::zero(), kTimeOverSeconds);
    }
    PanelParts::SetShown(Child("TapBoostTip"), false);
}

void UIPassModePlay::OnGetTime() {
    eng::GameObject* tip = Child("GetTimeTip");
    if (!tip) return;
    eng::Tweens::Kill(tip->transform());
    tip->SetActive(true);
    tip->transform()->SetLocalPosition({0, -kTipDrop, 0});
    eng::Ref<eng::GameObject> ref(tip);
    eng::Tweens::DOLocalMove(tip->transform(), eng::Vector3::zero(), kGetTimeSeconds).OnComplete([ref] {
        // The tip disappears as soon as it arrives, after 0.45 seconds.
        if (ref) ref->SetActive(false);
    });
}

void UIPassModePlay::ShowRate(int rate, int score, int combo, float oilRate) {
    eng::GameObject* widget = Child("PlayRate");
    PlayRate* pop = widget ? widget->GetComponent<PlayRate>() : nullptr;
    if (!pop) return;
    // This has to come first, because it hides the texts of an unfinished pop-up; called later it
    // would hide the new score and combo as well.
    pop->ShowRate(rate);
    pop->ShowOilInfo(oilRate);
    pop->ShowScoreText(score);
    // A combo of 1 is just a single pass and gets no text.
    if (combo > 1) pop->ShowComboText(combo);
}

void UIPassModePlay::Update() {
    // The key counts only while this screen is on top, so a panel above it can use the same key
    // without ending the run.
    if (UIManager::TopUI() == tag_ && eng::Input::GetKeyDown(eng::KeyCode::Escape)) OnClickHome();
}

void UIPassModePlay::OnClickHome() {
    // This only asks the car to stop. The run ends when PassModeCarMgr::Update finds the car no
    // longer moving, so no screen is changed here.
    if (PassModeCarMgr* mgr = PassModeCarMgr::Instance()) mgr->StopCar();
    MusicManager::Instance().PlayShotMusic("click", 1.0f);
}

CARLOT_REGISTER_PANEL(UIPassModePlay)

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PlayRate>("PlayRate")
        .Field("RateRoot", &PlayRate::RateRoot)
        .Field("RateTrfs", &PlayRate::RateTrfs)
        .Field("ComboText", &PlayRate::ComboText)
        .Field("ScoreText", &PlayRate::ScoreText)
        .Field("OilTip", &PlayRate::OilTip)
        .Field("OilRateText", &PlayRate::OilRateText);
    eng::ComponentRegistry::Type<SlowDownGuide>("SlowDownGuide").Field("HandTip", &SlowDownGuide::HandTip);
}
