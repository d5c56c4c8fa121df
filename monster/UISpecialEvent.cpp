/*
 * Runs the Monster event pop-up from the event manager's state, which it polls rather than caches.
 * Focusing sets the parts that hold for the whole visit, such as the level bar and the tips;
 * Refresh, repeated by Update while the panel is active, keeps the buttons and the time current
 * and closes the panel once the event rests. Scroll events feed SetDotsTip, which moves the page
 * highlight and remembers it in CurSlectedPageIndex. The two static switches need no panel
 * instance and hand the scene change to UIMidLoading.
 */
#include "monster/UISpecialEvent.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/LanguageMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/UICurrencyInfo.h"
#include "core/UIManager.h"
#include "core/UIMidLoading.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/AdsShowManager.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/PanelParts.h"
#include "monster/SpecialEventTimeMgr.h"
#include "road/TrelmChestsMgr.h"

namespace {

void RequestInterstitial() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

// A missing image is ignored, and the share is clamped, so a level past the goal, say 15 of 12,
// shows a full bar.
void Fill(eng::GameObject* go, float share) {
    if (eng::Image* image = PanelParts::ImageOf(go)) image->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
}

}  // namespace

void UISpecialEvent::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("Close"), [this] { Close(); });
    PanelParts::OnClick(Child("MonsterPlayBtn"), [] { SwitchToMonsterScene(); });
    if (eng::GameObject* scroll = Child("PageScroll"))
        if (auto* view = scroll->GetComponent<eng::ScrollRect>()) {
            // The listener tests this reference before it uses the captured this pointer, so a
            // scroll event without a live panel does nothing.
            eng::Ref<eng::GameObject> panel = ThisPanel;
            view->onValueChanged.AddListener([this, panel](eng::Vector2 p) {
                if (panel) SetDotsTip(p.x);
            });
        }
}

void UISpecialEvent::ReceiveMessage() {
    // The tip is hidden again on each focus and appears when a sender posts the ShowTip key on
    // this channel.
    ReceiveMsg("MonsterPlayUnlock", [this](const MessageKeyValue& kv) {
        if (kv.key == "ShowTip") PanelParts::SetShown(Child("TapToPlayTip"), true);
    });
}

void UISpecialEvent::OnFocused() {
    if (eng::GameObject* root = Child("Root")) PanelEntry::SlideUp(root->transform());
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Show();
    const SpecialEventTimeMgr& event = SpecialEventTimeMgr::Instance();
    const int state = event.MonsterTruckEventState();
    // Set on focus alone: Refresh leaves both tips as they are, and in the resting state neither
    // is shown.
    PanelParts::SetShown(Child("MonsterEventTimeTip"), state == SpecialEventTimeMgr::Running);
    PanelParts::SetShown(Child("MonsterEventLevelTip"), state == SpecialEventTimeMgr::NotStarted);
    const int best = MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
    const int unlockLv = event.UnlockLv();
    // With best 3 and an unlock level of 12 the bar fills to 0.25. An unlock level of 0 or less
    // cannot be divided by sensibly, so it counts as reached and fills the bar.
    Fill(Child("MonsterEventLevelBarImg"), unlockLv > 0 ? static_cast<float>(best) / static_cast<float>(unlockLv) : 1);
    PanelParts::SetText(Child("MonsterEventLevelText"), LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level") +
                                                            "  " + std::to_string(best) + " / " +
                                                            std::to_string(unlockLv));
    Refresh();
    if (eng::GameObject* scroll = Child("PageScroll"))
        if (auto* view = scroll->GetComponent<eng::ScrollRect>()) {
            // The pages go back to their start, and leftover scroll speed is removed so that it
            // cannot carry them away again.
            if (eng::RectTransform* content = view->content()) content->SetAnchoredPosition({0, 0});
            view->SetVelocity({0, 0});
        }
    // Forgetting the index forces SetDotsTip to redraw; with page 0 still current it would return
    // early and leave the dots untouched.
    CurSlectedPageIndex = -1;
    SetDotsTip(0);
    PanelParts::SetShown(Child("TapToPlayTip"), false);
    MusicManager::Instance().PlayShotMusic("show");
}

void UISpecialEvent::OnRefocused() {
    // With another panel on top, the currency bar is left as it is.
    if (UIManager::TopUI() != tag_) return;
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Show();
}

void UISpecialEvent::OnHide() {
    UIBase::OnHide();
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Hide();
}

void UISpecialEvent::Update() {
    if (!UIManager::IsUIActiveByTag(tag_)) return;
    Refresh();
}

void UISpecialEvent::Refresh() {
    const SpecialEventTimeMgr& event = SpecialEventTimeMgr::Instance();
    const int state = event.MonsterTruckEventState();
    PanelParts::SetShown(Child("StartSoonBtn"), state == SpecialEventTimeMgr::NotStarted);
    PanelParts::SetShown(Child("MonsterPlayBtn"), state == SpecialEventTimeMgr::Running);
    PanelParts::SetText(Child("MonsterEventTimeTipText"), GameTimeMgr::SecondsToDayFull(event.MonsterTruckEventTimeTip));
    // A wall clock set back can make the share above 1; the bar stays full then.
    Fill(Child("MonsterEventTimeBarImg"), event.MonsterTruckEventTimeRate);
    // The event can end while the pop-up is open, so this test runs from Update as well as from
    // OnFocused.
    if (state == SpecialEventTimeMgr::Resting) {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UIManager::MainUI());
    }
}

void UISpecialEvent::SetDotsTip(float x) {
    eng::GameObject* dots = Child("DotsTip");
    if (!dots) return;
    eng::Transform* t = dots->transform();
    const int n = t->childCount();
    if (n == 0) return;
    // NaN passes through std::clamp unchanged, and converting it to int is undefined, so it is
    // replaced by 0 first.
    x = std::clamp(std::isnan(x) ? 0.0f : x, 0.0f, 1.0f);
    // With 4 dots a page spans 0.25: x = 0.5 gives index 2, while x = 1 gives 4 and is capped to
    // 3.
    const int index = std::min(static_cast<int>(x / (1.0f / static_cast<float>(n))), n - 1);
    // Scrolling within one page leaves the dot objects untouched.
    if (index == CurSlectedPageIndex) return;
    CurSlectedPageIndex = index;
    for (int i = 0; i < n; ++i) {
        eng::Transform* dot = t->GetChild(i);
        if (eng::Transform* selected = dot->Find("Selected")) selected->gameObject()->SetActive(i == index);
        if (eng::Transform* release = dot->Find("Release")) release->gameObject()->SetActive(i != index);
    }
}

void UISpecialEvent::Close() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI(UIManager::MainUI());
    RequestInterstitial();
    MusicManager::Instance().PlayShotMusic("click");
}

void UISpecialEvent::SwitchToMonsterScene() {
    RequestInterstitial();
    // UIPlay is told before the scene switch starts; the message carries an empty value, so its
    // key is all there is to read.
    MessageMgr::SendMessage(UITagType::UIPlay, MessageKeyValue("GoToMons", std::any()));
    UIMidLoading::StartSwitch(UIMidLoading::Monster, "MonsterPlayScene", {UITagType::UISpecialEvent},
                              {UITagType::UIMonsterPlay});
    MusicManager::Instance().PlayShotMusic("click");
}

void UISpecialEvent::SwitchToMainScene() {
    RequestInterstitial();
    // The road's chest row is read again before the main scene shows it.
    TrelmChestsMgr::Instance().Init();
    UIMidLoading::StartSwitch(UIMidLoading::Monster, "MainScene", {UITagType::UIMonsterPlay}, {UITagType::UIPlay});
}

CARLOT_REGISTER_PANEL(UISpecialEvent)
