/*
 * Plays the drag lesson as a chain of tweens and ends it when the board reports a merge. The panel
 * registers itself with GuideMgr on creation and asks it for step 2 on focus; the positions then
 * come in through StartGuide_2. From there GuideLoop runs the arrow, then the hand, then itself
 * again, using the stored positions. OnMergeSuccess hides the panel and opens what follows, and
 * OnDestroy undoes the registrations and ends the tweens.
 */
#include "park/UIGuide.h"

#include <utility>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"
#include "park/GuideMgr.h"
#include "park/PanelParts.h"

namespace {

eng::Transform* TransformOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->transform() : nullptr;
}

void PlayTapContinue() {
    MusicManager::Instance().PlayShotMusic("tapcontinue");
}

}  // namespace

void UIGuide::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    Root = Child("Root");
    GuideTip_1 = Child("GuideTip_1");
    GuideTip_2 = Child("GuideTip_2");
    GuideTip_3 = Child("GuideTip_3");
    GuideTip_4 = Child("GuideTip_4");
    GuideHand = Child("GuideHand");
    GuideArrow = Child("GuideArrow");
    GuideTip = Child("GuideTip");
    // Lets the driver reach this panel; OnDestroy takes the pointer back.
    if (GuideMgr* mgr = GuideMgr::Instance()) mgr->UIGuide = this;
    PanelParts::OnClick(GuideTip_1.get(), [] {
        PlayTapContinue();
        if (GuideMgr* mgr = GuideMgr::Instance()) mgr->StartGuide_2();
    });
    PanelParts::OnClick(GuideTip_4.get(), [] {
        PlayTapContinue();
        UIManager::HideUI(UITagType::UIGuide);
    });
}

void UIGuide::ReceiveMessage() {
    // Kept in a member because OnDestroy needs the same handler to remove the listener.
    onMerge_ = MsgHandler([this](const MessageKeyValue& kv) {
        if (kv.key == "Success") OnMergeSuccess();
    });
    ReceiveMsg("CarMerge", onMerge_);
}

void UIGuide::OnFocused() {
    InGuide = true;
    if (GuideMgr* mgr = GuideMgr::Instance()) mgr->StartGuide_2();
}

void UIGuide::OnHide() {
    UIBase::OnHide();
    // Sent on every hide, whether it came from a merge or from a tap on the last tip.
    SendMsg("UIGuide", "Finished", {});
    InGuide = false;
}

void UIGuide::OnDestroy() {
    // Neither the board's messages nor the tutorial driver may reach a destroyed panel.
    MessageMgr::RemoveMsgListener("CarMerge", onMerge_);
    // Cleared only while it still points here, so a panel that registered later keeps its place.
    if (GuideMgr* mgr = GuideMgr::Instance(); mgr && mgr->UIGuide == this) mgr->UIGuide = nullptr;
    // The tween callbacks capture this panel by raw pointer, so they must not outlive it.
    eng::Tweens::Kill(TransformOf(GuideHand));
    eng::Tweens::Kill(TransformOf(GuideArrow));
    UIBase::OnDestroy();
}

bool UIGuide::Active() const {
    return ThisPanel && ThisPanel->activeInHierarchy();
}

// Passing nullptr hides everything in the list, which gives StartGuide_2 a clean start before it
// picks its own parts.
void UIGuide::ShowOnly(eng::GameObject* tip) {
    // A new step ends the last one's hand and arrow, so its loop cannot bring them back.
    eng::Tweens::Kill(TransformOf(GuideHand));
    eng::Tweens::Kill(TransformOf(GuideArrow));
    for (const auto& t : {GuideTip_1, GuideTip_3, GuideTip_4, GuideHand, GuideArrow, GuideTip})
        PanelParts::SetShown(t.get(), t.get() == tip);
}

void UIGuide::StartGuide_1() {
    ShowOnly(GuideTip_1.get());
    GuideIndex = 1;
}

void UIGuide::StartGuide_2(const eng::Vector3& p1, const eng::Vector3& p2, const eng::Vector3& o1,
                           const eng::Vector3& o2) {
    // Stored because every round of the loop reads them again long after this call has returned.
    p1_ = p1;
    p2_ = p2;
    o1_ = o1;
    o2_ = o2;
    GuideIndex = 2;
    ShowOnly(nullptr);
    for (const auto& shown : {GuideHand, GuideArrow, GuideTip})
        PanelParts::SetShown(shown.get(), true);
    GuideLoop();
    // The tip is centred and stands 200 below the first slot: with p1.y at 300 it goes to y 100.
    if (eng::Transform* tip = TransformOf(GuideTip)) tip->SetLocalPosition({0, p1.y - TipBelow, 0});
}

void UIGuide::StartGuide_3(const eng::Vector3& first, const eng::Vector3& second) {
    GuideIndex = 3;
    ShowOnly(GuideTip_3.get());
    PanelParts::SetShown(GuideHand.get(), true);
    if (eng::Transform* tip = TransformOf(GuideTip_3))
        tip->SetLocalPosition({second.x - TipLeft, second.y - TipBelow, 0});
    // With no follow-up the hand makes one pass and then disappears.
    HandMove(first, second, nullptr);
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->SetEnableShowAds(1);
}

void UIGuide::StartGuide_4() {
    ShowOnly(GuideTip_4.get());
    GuideIndex = 4;
}

void UIGuide::GuideLoop() {
    PanelParts::SetShown(GuideHand.get(), false);
    PanelParts::SetShown(GuideArrow.get(), true);
    // A hidden panel ends the loop; showing it again starts step 2 afresh.
    if (!Active()) return;
    // One round lasts 2.6 seconds: 0.85 for the arrow, then 0.4 + 0.95 + 0.4 for the hand. The
    // next round starts from the hand's completion callback, so the two never run side by side
    // within the loop.
    ArrowMove(o1_, o2_, [this] { HandMove(p1_, p2_, [this] { GuideLoop(); }); });
}

void UIGuide::HandMove(const eng::Vector3& from, const eng::Vector3& to, std::function<void()> done) {
    eng::Transform* hand = TransformOf(GuideHand);
    if (!hand) return;
    hand->SetLocalPosition(from);
    // The hand starts enlarged at 1.15, shrinks to 1 as if pressing, travels, and grows back as if
    // letting go.
    hand->SetLocalScale(eng::Vector3::one() * HandScale);
    PanelParts::SetShown(GuideHand.get(), true);
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOScale(hand, 1.0f, HandPressTime))
        .Append(eng::Tweens::DOLocalMove(hand, to, HandMoveTime))
        .Append(eng::Tweens::DOScale(hand, HandScale, HandPressTime))
        .AppendCallback([this, done = std::move(done)] {
            PanelParts::SetShown(GuideHand.get(), false);
            if (done) done();
        });
}

void UIGuide::ArrowMove(const eng::Vector3& from, const eng::Vector3& to, std::function<void()> done) {
    eng::Transform* arrow = TransformOf(GuideArrow);
    if (!arrow) return;
    arrow->SetLocalPosition(from);
    PanelParts::SetShown(GuideArrow.get(), true);
    // The arrow is hidden before the follow-up runs, because in the loop that follow-up shows the
    // hand.
    eng::Tweens::DOLocalMove(arrow, to, ArrowMoveTime).OnComplete([this, done = std::move(done)] {
        PanelParts::SetShown(GuideArrow.get(), false);
        if (done) done();
    });
}

void UIGuide::OnMergeSuccess() {
    // The listener stays registered while the panel is hidden, so merges in normal play arrive
    // here too and must be ignored, as must merges during other steps.
    if (!Active() || GuideIndex != 2) return;
    UIManager::HideUI(UITagType::UIGuide);
    if (GuideMgr* mgr = GuideMgr::Instance()) mgr->ShowAllParks();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The extra buy-car tutorial may start now.
    if (prefs.ExtraGuideIndex() == -1) prefs.SetExtraGuideIndex(0);
    if (RemoteConfigMgr::Instance().GuideFirstShow() == 0) UIManager::ShowUI(UIManager::MainUI());
}

CARLOT_REGISTER_PANEL(UIGuide)
