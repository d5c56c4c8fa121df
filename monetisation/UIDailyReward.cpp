/*
 * Fills the daily calendar and pays its days. The content object tells the grid how many days
 * there are and hands each item its index; Init turns the index into a day and its reward, and
 * Reflesh draws the item from the state DailyRewardsMgr reports. A tap checks that state again,
 * pays through the manager and redraws. Reflesh relies on the day and reward that Init stored, so
 * Init has to come first.
 */
#include "monetisation/UIDailyReward.h"

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/LanguageMgr.h"
#include "core/UICurrencyInfo.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "monetisation/ShopPanelKit.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/PopupKit.h"

namespace {

// An unset reference is skipped, so an item that lacks one part still draws the others.
void Shown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Takes the images, switching the whole game object they sit on; plain game objects match the
// overload above.
template <class Graphic>
void Shown(const eng::Ref<Graphic>& graphic, bool shown) {
    if (graphic) graphic->gameObject()->SetActive(shown);
}

void SetPicture(const eng::Ref<eng::Image>& image, const std::string& picture) {
    if (image && !picture.empty()) image->SetSprite(picture);
}

}  // namespace

void DailyRewardItem::Awake() {
    if (ClaimBtn) UIEventManager::Get(ClaimBtn.get())->OnClick = [this](eng::GameObject*) { OnClaim(); };
}

void DailyRewardItem::Init(int index) {
    RewardDay = index + 1;
    // Days count from 1, so index 6 is day 7. The reward is copied into the item, and a day the
    // manager does not know leaves RewardInfo as it was.
    if (const DailyRewardUnit* unit = DailyRewardsMgr::Instance().GetRewardInfoByDay(RewardDay)) RewardInfo = *unit;
    if (DayText) DayText->SetText("Day " + std::to_string(RewardDay));
    const RewardGridContent::Arrows arrows = RewardGridContent::ArrowsOf(index);
    Shown(UpDownArrow, arrows.upDown);
    Shown(LeftArrow, arrows.left);
    Shown(RightArrow, arrows.right);
}

// A colour for level 10 stays locked while the highest merged car is level 9 and opens at 10. Gem
// days are never locked.
bool DailyRewardItem::Locked() const {
    return RewardInfo.DailyRewardType() == DailyRewardType::CarSkin &&
           MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() < RewardInfo.CarSkin_Lv;
}

void DailyRewardItem::Reflesh() {
    const DailyRewardState s = DailyRewardsMgr::Instance().GetStateByDay(RewardDay);
    const bool waiting = s == DailyRewardState::WaitingClaim;
    Shown(DayLock, s == DailyRewardState::NotReachDay);
    Shown(ClaimBtn, waiting);
    Shown(Geted, s == DailyRewardState::Claimed);
    // The hand points at a waiting day until the first claim sets the guide flag to 1.
    Shown(DailyClickHandTip, waiting && DailyRewardsMgr::ClickedDailyRewardGuide() == 0);
    switch (RewardInfo.DailyRewardType()) {
        case DailyRewardType::CarSkin: {
            const bool locked = Locked();
            const int lv = RewardInfo.CarSkin_Lv;
            Shown(GemRewardContent, false);
            Shown(CarIconRewardContent, true);
            // Overrides the choice made from the state alone: a waiting colour day shows no claim
            // button while its car is locked.
            Shown(ClaimBtn, !locked && waiting);
            Shown(CarLock, locked);
            LanguageMgr& language = LanguageMgr::Instance();
            if (CarLockText)
                CarLockText->SetText(language.GetLanguageStrByEnglishStr("Need") + " Lv" + std::to_string(lv) + " " +
                                     language.GetLanguageStrByEnglishStr("Car"));
            // A car without pictures of its own keeps the template's plain car.
            CarsIconMgr& icons = CarsIconMgr::Instance();
            SetPicture(CarShodowImg, icons.GetCarShadow(lv));
            Shown(CarShodowImg, locked || s != DailyRewardState::Claimed);
            SetPicture(CarIconImg, icons.GetCarIcon("H200", MergeInfoMgr::Instance().GetCarIdByLv(lv, 4)));
            // The exact opposite of the shadow's condition, so one picture gives way to the other:
            // the car itself appears only when its day is claimed and its level reached.
            Shown(CarIconImg, !locked && s == DailyRewardState::Claimed);
            break;
        }
        case DailyRewardType::Gems:
            Shown(GemRewardContent, true);
            Shown(CarIconRewardContent, false);
            if (GemCount) GemCount->SetText("\u00d7" + std::to_string(RewardInfo.RewardNum));
            break;
        case DailyRewardType::None:
            break;
    }
}

void DailyRewardItem::OnClaim() {
    // Only the day waiting for its claim pays, once; a locked colour waits for its level.
    if (DailyRewardsMgr::Instance().GetStateByDay(RewardDay) != DailyRewardState::WaitingClaim || Locked()) return;
    DailyRewardsMgr::Instance().ClaimRewrad(RewardInfo);
    // Reflesh reads the day's state anew, so it has to follow the payment to draw the result of
    // the claim.
    Reflesh();
    DailyRewardsMgr::SetClickedDailyRewardGuide(1);
    PopupKit::Sound("click");
}

int DailyRewardsContent::Count() const {
    return DailyRewardsMgr::Instance().DailyRewardTotalDay();
}

void DailyRewardsContent::InitItem(int index, eng::GameObject* item) {
    if (auto* day = item->GetComponent<DailyRewardItem>()) day->Init(index);
}

void UIDailyReward::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UIDailyReward::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
    RewardGridContent::ScrollToTop(Child("DailyRewardsScroll"));
    PopupKit::Sound("show");
}

// The currency bar is shared between panels. Without the check, a refocus while another panel is
// on top would take the bar away from that panel.
void UIDailyReward::OnRefocused() {
    if (UIManager::TopUI() != tag_) return;
    if (UICurrencyInfo* bar = UICurrencyInfo::Instance()) bar->Hide();
}

void UIDailyReward::Update() {
    if (ShopPanelKit::BackPressed(tag_)) OnClose();
}

// The back key ends here too, through Update, so both ways out bring the home panel back and ask
// for an interstitial.
void UIDailyReward::OnClose() {
    UIManager::HideUI(tag_);
    ShopPanelKit::ShowHomePanel();
    PopupKit::Sound("click");
    PopupKit::RequestInterstitial();
}

CARLOT_REGISTER_PANEL(UIDailyReward)

CARLOT_REGISTRATION {
    RewardGridContent::RegisterContent<DailyRewardsContent>("DailyRewardsContent");
    eng::ComponentRegistry::Type<DailyRewardItem>("DailyRewardItem")
        .Field("GemRewardContent", &DailyRewardItem::GemRewardContent)
        .Field("GemCount", &DailyRewardItem::GemCount)
        .Field("CarIconRewardContent", &DailyRewardItem::CarIconRewardContent)
        .Field("CarShodowImg", &DailyRewardItem::CarShodowImg)
        .Field("CarIconImg", &DailyRewardItem::CarIconImg)
        .Field("CarLock", &DailyRewardItem::CarLock)
        .Field("CarLockText", &DailyRewardItem::CarLockText)
        .Field("DayLock", &DailyRewardItem::DayLock)
        .Field("DayText", &DailyRewardItem::DayText)
        .Field("ClaimBtn", &DailyRewardItem::ClaimBtn)
        .Field("Geted", &DailyRewardItem::Geted)
        .Field("RightArrow", &DailyRewardItem::RightArrow)
        .Field("LeftArrow", &DailyRewardItem::LeftArrow)
        .Field("UpDownArrow", &DailyRewardItem::UpDownArrow)
        .Field("DailyClickHandTip", &DailyRewardItem::DailyClickHandTip)
        .Field("RewardDay", &DailyRewardItem::RewardDay);
}
