/*
 * Shows the running car offers and parks the cars they bring. CarOfferMgr holds the timers and the
 * count of waiting cars, and the components here poll it or redraw from it. The home button opens
 * the panel, whose pages are laid out again each frame so that only running offers take up room.
 * In the park, one button takes the place of the normal add button while offer cars wait, and
 * moves them one at a time into free slots.
 */
#include "monetisation/UICarsOffer.h"

#include <cmath>

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/TextTipMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/CarOfferMgr.h"
#include "monetisation/ShopPanelKit.h"
#include "park/CarsEquipMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/ParksUnlockMgr.h"
#include "park/PopupKit.h"

namespace {

// Callers run this every frame, so SetActive is called only on a real change.
void Shown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void Tip(const std::string& text) {
    if (TextTipMgr* tips = TextTipMgr::Instance()) tips->ShowTip(text);
}

}  // namespace

void CarOfferBtn::Start() {
    if (!Root) return;
    UIEventManager::Get(Root.get())->OnClick = [](eng::GameObject*) {
        UIManager::HideUI(ShopPanelKit::HomePanel());
        UIManager::ShowUI("UICarsOffer");
    };
}

// Shows the time of the lowest-numbered running offer: with offer 1 over and offers 2 and 3
// running, the text is offer 2's.
void CarOfferBtn::Update() {
    CarOfferMgr& offers = CarOfferMgr::Instance();
    Shown(Root, offers.HasOfferToShow());
    for (int k = 1; k <= CarOfferMgr::OfferNum; ++k) {
        if (offers.LeftTime(k) <= 0) continue;
        if (TimeTipText) TimeTipText->SetText(GameTimeMgr::SecondsToHoursFull(offers.LeftTime(k)));
        return;
    }
}

// Exactly one of the two add buttons is wanted at a time, so both follow the same test.
void AddCarBtnContent::Reflesh() {
    const bool waiting = CarOfferMgr::OfferCarCount() > 0;
    Shown(AddOfferCarBtn, waiting);
    Shown(AddNormalCarBtn, !waiting);
    Shown(AddCarHandTip, PlayerPrefsManager::Instance().ExtraGuideIndex() == 0);
}

std::optional<std::string> AddOfferCarBtn::GetReleaseParkId() const {
    return CarOfferMgr::Instance().GetReleaseParkId();
}

void AddOfferCarBtn::RefleshPark() const {
    CarOfferMgr::Instance().RefleshPark();
}

void AddOfferCarBtn::Start() {
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
}

// FailReason is 0 when a car can be parked, 3 when it cannot and every park is unlocked, and 1
// when a park is still locked. With 2 cars waiting and no free slot, it is 3 or 1 depending on the
// parks. OnClick reads it to choose its answer.
bool AddOfferCarBtn::Reflesh() {
    const int waiting = CarOfferMgr::OfferCarCount();
    const bool canPark = GetReleaseParkId().has_value() && waiting > 0;
    Shown(EnableBG, canPark);
    Shown(DisableBG, !canPark);
    if (CarCountText) CarCountText->SetText(std::to_string(waiting));
    std::optional<std::string> locked;
    FailReason = canPark ? 0 : (MergeInfoMgr::Instance().AllParkUnlocked(locked) ? 3 : 1);
    return canPark;
}

void AddOfferCarBtn::OnClick() {
    MusicManager& music = MusicManager::Instance();
    // Redrawn first so that FailReason fits this moment and not the last redraw.
    const bool canPark = Reflesh();
    std::optional<std::string> slot = GetReleaseParkId();
    if (canPark && slot) {
        // Without an equipped car for this level nothing is parked, and the waiting car is not
        // used up.
        if (std::optional<std::string> id = CarsEquipMgr::Instance().GetEquippedIdByLv(CarOfferMgr::CarLv)) {
            MergeInfoMgr::Instance().AddCar(*id, CarOfferMgr::CarLv, *slot);
            RefleshPark();
            CarOfferMgr::Instance().OnParkCar();
            // Comes after OnParkCar so that the count and the backgrounds show the cars still
            // waiting.
            Reflesh();
            music.PlayShotMusic("AddCar");
        }
        return;
    }
    if (FailReason == 3) {
        Tip("No More Place");
        music.PlayShotMusic("NoMoney");
        return;
    }
    music.PlayShotMusic("NoMoney");
    std::optional<std::string> locked;
    const bool allOpen = MergeInfoMgr::Instance().AllParkUnlocked(locked);
    // The unlock panel is offered only when a locked park is known and no unlock countdown is
    // running; otherwise the player just gets the tip.
    if (allOpen || !locked || ParksUnlockMgr::Instance().LockingParkState() == LockingParkState::OnCountdown) {
        Tip("No More Place");
        return;
    }
    UIManager::ShowUI("UIUnlockPark");
    // Sent after the panel is shown, so a listener that it adds on opening can learn which park is
    // meant.
    MessageMgr::SendMessage("UnlockPark", {"ParkId", *locked});
}

// The full length is read once per enable and serves as the divisor for the time bar.
void CarPurchaseOfferItemBase::OnEnable() {
    OfferStayTime = CarOfferMgr::StayTime(Offer());
}

// With 1800 of 7200 seconds left the bar stands at 0.25; the test for a positive length avoids a
// division by zero. A page whose time is up switches itself off.
void CarPurchaseOfferItemBase::Update() {
    OfferLeftTime = CarOfferMgr::Instance().LeftTime(Offer());
    if (TimeTipImg && OfferStayTime > 0)
        TimeTipImg->SetFillAmount(static_cast<float>(OfferLeftTime) / static_cast<float>(OfferStayTime));
    if (TimeTipText) TimeTipText->SetText(GameTimeMgr::SecondsToHoursFull(OfferLeftTime));
    if (OfferLeftTime <= 0) gameObject()->SetActive(false);
}

// Registers the inherited fields under each page's own type, so the four pages need no lists of
// their own.
template <class Page>
void CarPurchaseOfferItemBase::RegisterPage(const char* name) {
    eng::ComponentRegistry::Type<Page>(name)
        .Field("TimeTipText", &Page::TimeTipText)
        .Field("TimeTipImg", &Page::TimeTipImg)
        .Field("OfferLeftTime", &Page::OfferLeftTime)
        .Field("OfferStayTime", &Page::OfferStayTime);
}

int UICarsOffer::CurrentPage(float contentX, int pages) {
    if (contentX >= 0 || pages <= 0) return 0;
    const int page = static_cast<int>(std::trunc(contentX / -PageWidth));
    return std::min(page, pages - 1);
}

void UICarsOffer::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
}

void UICarsOffer::OnFocused() {
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
    // Movement is stopped before the content returns to the start, or leftover scrolling could
    // carry it off again.
    if (eng::GameObject* view = Child("OfferScroll"))
        if (auto* scroll = view->GetComponent<eng::ScrollRect>()) scroll->StopMovement();
    if (eng::GameObject* content = Child("ScrollContent"))
        if (auto* rect = dynamic_cast<eng::RectTransform*>(content->transform())) rect->SetAnchoredPosition({0, 0});
    PopupKit::Sound("show");
}

void UICarsOffer::Update() {
    CarOfferMgr& offers = CarOfferMgr::Instance();
    // The running offers' pages stand side by side, one screen width apart.
    int shown = 0;
    for (int k = 1; k <= CarOfferMgr::OfferNum; ++k) {
        eng::GameObject* page = Child("Offer_" + std::to_string(k));
        if (!page) continue;
        const bool running = offers.LeftTime(k) > 0;
        if (page->activeSelf() != running) page->SetActive(running);
        if (!running) continue;
        // The half width puts the page's position in the middle of its slot. If only offers 2 and
        // 4 run, they stand at 0.5 and 1.5 widths, with no gap for offers 1 and 3.
        if (auto* rect = dynamic_cast<eng::RectTransform*>(page->transform()))
            rect->SetAnchoredPosition({PageWidth * (static_cast<float>(shown) + 0.5f), 0});
        ++shown;
    }
    // When the last offer runs out the panel gives way to the home panel, without the sound and
    // interstitial request of OnClose.
    if (!offers.HasOfferToShow()) {
        ShopPanelKit::ShowHomePanel();
        UIManager::HideUI(tag_);
        return;
    }
    const int n = offers.OfferCount();
    auto* content = Child("ScrollContent") ? dynamic_cast<eng::RectTransform*>(Child("ScrollContent")->transform())
                                           : nullptr;
    // The width follows the number of offers, so scrolling ends at the last page; the height is
    // kept.
    if (content) content->SetSizeDelta({PageWidth * static_cast<float>(n), content->sizeDelta().y});
    const int current = CurrentPage(content ? content->anchoredPosition().x : 0, n);
    if (eng::GameObject* dots = Child("DotsTip")) {
        int index = 0;
        // The layout's dots are reused: the first n are shown and the rest switched off. In each,
        // "Selected" and "Release" are opposites, so just the current page's dot looks selected.
        for (eng::Transform* dot : dots->transform()->children()) {
            const bool inUse = index < n;
            if (dot->gameObject()->activeSelf() != inUse) dot->gameObject()->SetActive(inUse);
            for (eng::Transform* part : dot->children()) {
                const std::string& name = part->gameObject()->name();
                if (name == "Selected") part->gameObject()->SetActive(index == current);
                if (name == "Release") part->gameObject()->SetActive(index != current);
            }
            ++index;
        }
    }
    if (ShopPanelKit::BackPressed(tag_)) OnClose();
}

// Reached from the Close button and from the back key, so both ways out behave alike.
void UICarsOffer::OnClose() {
    UIManager::HideUI(tag_);
    ShopPanelKit::ShowHomePanel();
    PopupKit::Sound("click");
    PopupKit::RequestInterstitial();
}

CARLOT_REGISTER_PANEL(UICarsOffer)

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<CarOfferBtn>("CarOfferBtn")
        .Field("Root", &CarOfferBtn::Root)
        .Field("TimeTipText", &CarOfferBtn::TimeTipText);
    eng::ComponentRegistry::Type<AddCarBtnContent>("AddCarBtnContent")
        .Field("AddNormalCarBtn", &AddCarBtnContent::AddNormalCarBtn)
        .Field("AddOfferCarBtn", &AddCarBtnContent::AddOfferCarBtn)
        .Field("AddCarHandTip", &AddCarBtnContent::AddCarHandTip);
    eng::ComponentRegistry::Type<AddOfferCarBtn>("AddOfferCarBtn")
        .Field("EnableBG", &AddOfferCarBtn::EnableBG)
        .Field("DisableBG", &AddOfferCarBtn::DisableBG)
        .Field("CountTip", &AddOfferCarBtn::CountTip)
        .Field("CarCountText", &AddOfferCarBtn::CarCountText);
    CarPurchaseOfferItemBase::RegisterPage<CarPurchaseOffer_1>("CarPurchaseOffer_1");
    CarPurchaseOfferItemBase::RegisterPage<CarPurchaseOffer_2>("CarPurchaseOffer_2");
    CarPurchaseOfferItemBase::RegisterPage<CarPurchaseOffer_3>("CarPurchaseOffer_3");
    CarPurchaseOfferItemBase::RegisterPage<CarPurchaseOffer_4>("CarPurchaseOffer_4");
}
