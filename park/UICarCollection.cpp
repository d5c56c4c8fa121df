/*
 * Shows one page per collected car level, where keys buy stars and an owned colour can be put on.
 * Each page change goes through ShowPage, which copies the level's record into CurCollectionInfo;
 * upgrades and colour choices alter that copy, write it back with UpdateCollectionInfo and then
 * redraw through Reflesh. A colour press travels from CollectionCarSkin to CollectionCarSkinInfo,
 * which equips the car, and on to the panel, which saves the choice. An upgrade press only raises
 * WatchedAd; the next Update spends the keys.
 */
#include "park/UICarCollection.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/PanelParts.h"
#include "park/PopupKit.h"

namespace {

// Seconds between two calls in Update that hide the smart banner.
constexpr float kBannerHideEvery = 0.5f;

CarCollectionMgr& Collection() {
    return CarCollectionMgr::Instance();
}

// An empty result means there is no car for that level and colour; callers test for it before
// using the id.
std::string CarId(int lv, int colour) {
    return MergeInfoMgr::Instance().GetCarIdByLv(lv, colour);
}

void Shown(const eng::Ref<eng::GameObject>& object, bool shown) {
    PanelParts::SetShown(object.get(), shown);
}

}  // namespace

// ---- a colour button

void CollectionCarSkin::Start() {
    // The handler is attached whatever the button's state, as OnClick itself decides whether a
    // press counts.
    UIEventManager::Get(gameObject())->OnClick = [this](eng::GameObject*) { OnClick(); };
}

void CollectionCarSkin::Init(int clv, int skinIndex) {
    // Level and colour are stored first because Reflesh looks the car up from them. The row calls
    // this again for each page, so one button serves all levels.
    CarLv = clv;
    SkinIndex = skinIndex;
    Reflesh();
}

// Reads the state afresh from the two managers. With no car for this level and colour both flags
// stay false, so the button shows its lock and ignores presses.
void CollectionCarSkin::Reflesh() {
    const std::string id = CarId(CarLv, SkinIndex);
    Unlocked = !id.empty() && MergeInfoMgr::Instance().IsCarMergedOut(id);
    Equipped = !id.empty() && CarsEquipMgr::Instance().IsCarEquipped(id);
    Shown(LockObj, !Unlocked);
    Shown(EquippedObj, Equipped);
    // The same condition that OnClick accepts: the tip marks a colour that can be chosen now.
    Shown(SkinTipObj, Unlocked && !Equipped);
    if (BtnAni) BtnAni->SetEnabled(Unlocked);
}

void CollectionCarSkin::OnClick() {
    // Only an owned colour that is not worn yet can be chosen.
    if (!Unlocked || Equipped || !SkinClickAct) return;
    SkinClickAct(CarLv, SkinIndex);
    PopupKit::Sound("Open");
}

// ---- the row of colours

void CollectionCarSkinInfo::Init(int carLv) {
    // The place in the list gives the colour: entry 0 is colour 1, entry 3 is colour 4. An empty
    // entry is skipped without shifting the numbers of the others.
    for (size_t k = 0; k < Skins.size(); ++k) {
        if (!Skins[k]) continue;
        Skins[k]->SkinClickAct = [this](int clv, int skin) { OnClickSkin(clv, skin); };
        Skins[k]->Init(carLv, static_cast<int>(k) + 1);
    }
}

void CollectionCarSkinInfo::OnClickSkin(int clv, int skinIndex) {
    const std::string id = CarId(clv, skinIndex);
    if (id.empty()) return;
    // Equipping comes before the message and the refresh below, because each button reads
    // IsCarEquipped again and would otherwise still mark the old colour.
    CarsEquipMgr::Instance().EquipCar(id, clv);
    MergeInfoMgr::Instance().UpdateMergeInfoOnEquip(id, clv);
    MessageMgr::SendMessage("EquipReflesh", MessageKeyValue("CarLv", clv));
    for (const eng::Ref<CollectionCarSkin>& skin : Skins)
        if (skin) skin->Reflesh();
    // Comes last: the panel saves the choice and redraws, which runs Init over this row once more.
    if (OnEquipSkin) OnEquipSkin(clv, skinIndex);
}

// ---- the bonus lines

void CarAttInfo::UpdateAttInfo(int clv, int upgradeStar) {
    // Stars multiply the durability but are added to the income. With a rate of 0.25 and 2 stars,
    // a durability of 200 shows as 200 * 1.5 = 300, and an income base of 0.5 becomes 1.0, shown
    // as "+100%". Fractions are cut off, and a level without a buff shows durability 0.
    const float rate = Collection().UpgradeBuffRate();
    const float stars = static_cast<float>(upgradeStar);
    std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(clv);
    const float durability = buff ? buff->Durability : 0.0f;
    if (DurabilityText)
        DurabilityText->SetText(
            std::to_string(static_cast<int>(std::trunc(durability * (rate * stars + 1)))));
    const float income = RemoteConfigMgr::Instance().cfg_coins_perCar_up() + rate * stars;
    const std::string percent = "+" + std::to_string(static_cast<int>(std::trunc(income * 100))) + "%";
    if (OnlineRewardText) OnlineRewardText->SetText(percent);
    if (OfflineRewardText) OfflineRewardText->SetText(percent);
}

// ---- the panel

void UICarCollection::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "UpgradeBtn", [this] { OnClickUpgrade(); });
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "PreBtn", [this] { OnClickPre(); });
    PopupKit::OnClick(*this, "NextBtn", [this] { OnClickNext(); });
    // Hooked once here; the Init calls made for each page leave OnEquipSkin alone.
    if (eng::GameObject* skins = Child("SkinsInfo"))
        if (auto* info = skins->GetComponent<CollectionCarSkinInfo>())
            info->OnEquipSkin = [this](int clv, int skin) { OnEquipSkin(clv, skin); };
}

std::vector<int> UICarCollection::PageLevels() const {
    // A level with two entries still makes one page; the first entry is the one shown and saved.
    std::vector<int> levels;
    if (const auto& record = Collection().CarsCollection())
        for (const CarCollectionUnit& unit : record->Infos)
            levels.push_back(unit.CarLv);
    // Sorting must come first, since unique only drops equal neighbours: 3, 1, 3 becomes 1, 3, 3
    // and then 1, 3.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // The list is never returned empty. ShowPage relies on this for its clamp, whose upper bound
    // would otherwise be -1, and for its index.
    if (levels.empty()) levels.push_back(1);
    return levels;
}

// Rebuilds the level list on each call, so a changed collection is picked up. A page out of range
// moves to the nearest end: with levels 1, 3 and 4, page 5 becomes page 2, which is level 4. The
// level and its record must be set before Reflesh, which draws from them.
void UICarCollection::ShowPage(int page) {
    const std::vector<int> levels = PageLevels();
    CarsCount = static_cast<int>(levels.size());
    page_ = std::clamp(page, 0, CarsCount - 1);
    CurCarLv = levels[static_cast<size_t>(page_)];
    CurCollectionInfo = Collection().GetInfoByLv(CurCarLv);
    Reflesh();
}

void UICarCollection::OnFocused() {
    // Must run before ShowPage, which reads the collection's record.
    Collection().Init();
    PopupKit::SetShown(*this, "StarEffect", false);
    ShowPage(0);
    // Drops an upgrade press left over from an earlier showing, so reopening the panel spends no
    // keys.
    WatchedAd = false;
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) {
        eng::Tweens::Kill(root);
        PanelEntry::ScaleIn(root);
    }
    // Starting at the full interval makes the first Update hide the banner at once instead of half
    // a second later.
    ClockTime = kBannerHideEvery;
    PopupKit::SetShown(*this, "UpgradeHandTip", Collection().UpgradeTotalStars() == 0);
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowMrecOnly(true);
}

void UICarCollection::Update() {
    if (WatchedAd) {
        // Cleared before the work, so one press leads to one upgrade at most.
        WatchedAd = false;
        OnUpgrade();
    }
    ClockTime += eng::Time::deltaTime();
    if (ClockTime >= kBannerHideEvery) {
        ClockTime = 0;
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
    }
    // Escape counts only while this panel is on top. This path skips OnClose, so it plays no sound
    // there and requests no interstitial.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && UIManager::TopUI() == tag_) UIManager::HideUI(tag_);
    PopupKit::SetShown(*this, "UpgradeHandTip", Collection().UpgradeTotalStars() == 0);
}

void UICarCollection::OnHide() {
    UIBase::OnHide();
    // The counterpart of ShowMrecOnly in OnFocused. It belongs here and not in OnClose, which the
    // Escape key bypasses.
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideMrecOnly();
}

// Redraws the whole page from CurCollectionInfo, not from the store, so callers have to bring that
// copy up to date first.
void UICarCollection::Reflesh() {
    const int stars = CurCollectionInfo.UpgradeStars;
    const int keys = PlayerPrefsManager::Instance().PlayerKey();
    ShowStars(stars);

    // A saved colour outside 1 to 4 is drawn as colour 1; the record itself is not changed.
    int colour = CurCollectionInfo.EquipedSkin;
    if (colour < 1 || colour > 4) colour = 1;
    const std::string id = CarId(CurCarLv, colour);
    // insert reports true only for a level not yet in the set, which keeps the warning from
    // repeating at every redraw.
    if (id.empty() && loggedLevels_.insert(CurCarLv).second)
        eng::Log::Warning("collection: no car of level " + std::to_string(CurCarLv) + " in the car table");
    if (eng::Image* icon = PopupKit::Picture(*this, "CarIcon")) {
        PanelParts::SetShown(icon->gameObject(), !id.empty());
        if (!id.empty()) icon->SetSprite(CarsIconMgr::Instance().GetCarIcon("H300", id));
    }
    PopupKit::SetText(*this, "CarNameText", id.empty() ? "Lv " + std::to_string(CurCarLv) : id);

    PopupKit::SetShown(*this, "PreBtn", page_ > 0);
    PopupKit::SetShown(*this, "NextBtn", page_ < CarsCount - 1);
    const bool maxed = stars >= Collection().MaxStars();
    PopupKit::SetShown(*this, "UpgradeInfo", !maxed);
    PopupKit::SetShown(*this, "UpgradeTip", !maxed);
    PopupKit::SetShown(*this, "UpgradeMax", maxed);
    const int cost = Collection().UpgradeKeyCount();
    // This pair looks at the keys alone; the star cap is covered by the lines above and again by
    // CanUpgrade.
    PopupKit::SetShown(*this, "DisableUpgradeBtn", keys < cost);
    PopupKit::SetShown(*this, "UpgradeBtn", keys >= cost);
    PopupKit::SetText(*this, "KeyText", std::to_string(keys) + "/" + std::to_string(cost));

    if (eng::GameObject* att = Child("CarAttInfo"))
        if (auto* info = att->GetComponent<CarAttInfo>()) info->UpdateAttInfo(CurCarLv, stars);
    if (eng::GameObject* skins = Child("SkinsInfo"))
        if (auto* info = skins->GetComponent<CollectionCarSkinInfo>()) info->Init(CurCarLv);
}

// With 3 stars, lit children 0 to 2 are on and grey children from 3 upwards are on. The grey row
// may be absent or shorter than the lit one.
void UICarCollection::ShowStars(int starCount) {
    eng::Transform* lit = PopupKit::TransformOf(*this, "LightStars");
    eng::Transform* grey = PopupKit::TransformOf(*this, "GrayStars");
    if (!lit) return;
    for (int i = 0; i < lit->childCount(); ++i) {
        if (grey && i < grey->childCount()) grey->GetChild(i)->gameObject()->SetActive(i >= starCount);
        eng::Transform* star = lit->GetChild(i);
        // A star caught in the middle of its StarAni bounce is stopped and put back to normal
        // size.
        eng::Tweens::Kill(star);
        star->SetLocalScale(eng::Vector3::one());
        star->gameObject()->SetActive(i < starCount);
    }
}

bool UICarCollection::CanUpgrade() const {
    return PlayerPrefsManager::Instance().PlayerKey() >= Collection().UpgradeKeyCount() &&
           CurCollectionInfo.UpgradeStars < Collection().MaxStars();
}

void UICarCollection::OnClickUpgrade() {
    // Only raises the flag, so several presses before the next Update count as one upgrade.
    if (CanUpgrade()) WatchedAd = true;
}

void UICarCollection::OnUpgrade() {
    // The keys and the star cap are checked again here: the button may have been pressed twice
    // before the frame ran, or the keys spent elsewhere meanwhile.
    if (!CanUpgrade()) {
        Reflesh();
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerKey(prefs.PlayerKey() - Collection().UpgradeKeyCount());
    CurCollectionInfo.UpgradeStars += 1;
    Collection().UpdateCollectionInfo(CurCollectionInfo);
    const int stars = CurCollectionInfo.UpgradeStars;
    int colour = 0;
    // Compared for equality, so a colour is handed out only by the star that reaches its mark: if
    // Skin3UnlockStars is 6, the sixth star gives colour 3 and the seventh does not give it again.
    if (stars == Collection().Skin2UnlockStars()) colour = 2;
    if (stars == Collection().Skin3UnlockStars()) colour = 3;
    if (stars == Collection().Skin4UnlockStars()) colour = 4;
    const std::string id = colour ? CarId(CurCarLv, colour) : std::string();
    if (!id.empty()) {
        // Done before Reflesh, whose colour buttons ask IsCarMergedOut whether the colour is
        // owned.
        MergeInfoMgr::Instance().AddMergedOutCar(id, CurCarLv);
        CarsDisplayMgr::Instance().DisplayCar(id);
    }
    // Has to precede StarAni: it switches the new star on, and its ShowStars call stops star
    // tweens, so the other order would cancel the bounce.
    Reflesh();
    if (eng::Transform* lit = PopupKit::TransformOf(*this, "LightStars"))
        if (stars - 1 < lit->childCount()) StarAni(lit->GetChild(stars - 1));
}

void UICarCollection::StarAni(eng::Transform* trf) {
    if (!trf) return;
    eng::GameObject* effect = Child("StarEffect");
    eng::Transform* lit = PopupKit::TransformOf(*this, "LightStars");
    if (effect && lit) {
        // The star's position is relative to LightStars, so the parent's offset is added. The sum
        // fits the effect only while it shares a parent with LightStars and that row is neither
        // scaled nor turned.
        eng::Vector3 at = trf->localPosition() + lit->localPosition();
        at.z -= 10;
        effect->transform()->SetLocalPosition(at);
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
    }
    trf->SetLocalScale(eng::Vector3::one());
    // Grows to 1.2 and settles back at 1.0, 0.35 seconds in all.
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOScale(trf, 1.2f, 0.15f))
        .Append(eng::Tweens::DOScale(trf, 1.0f, 0.2f));
}

// The row has already equipped the car; this records the colour for the level, so the page draws
// that car when it is opened again. A choice for a level other than the shown one is ignored, as
// CurCollectionInfo belongs to the shown level.
void UICarCollection::OnEquipSkin(int clv, int skinIndex) {
    if (clv != CurCarLv) return;
    CurCollectionInfo.EquipedSkin = skinIndex;
    Collection().UpdateCollectionInfo(CurCollectionInfo);
    Reflesh();
}

void UICarCollection::OnClickPre() {
    if (page_ <= 0) return;
    ShowPage(page_ - 1);
    PopupKit::Sound("Open");
}

void UICarCollection::OnClickNext() {
    if (page_ >= CarsCount - 1) return;
    ShowPage(page_ + 1);
    PopupKit::Sound("Open");
}

void UICarCollection::OnClose() {
    UIManager::HideUI(tag_);
    PopupKit::Sound("Hide");
    PopupKit::RequestInterstitial();
}

// The named fields are the ones set from the template; the callbacks are left out because code
// assigns them at run time.
CARLOT_REGISTER_COMPONENT(CollectionCarSkin, .Field("BtnAni", &CollectionCarSkin::BtnAni)
                                                 .Field("EquippedObj", &CollectionCarSkin::EquippedObj)
                                                 .Field("LockObj", &CollectionCarSkin::LockObj)
                                                 .Field("SkinTipObj", &CollectionCarSkin::SkinTipObj))
CARLOT_REGISTER_COMPONENT(CollectionCarSkinInfo, .Field("Skins", &CollectionCarSkinInfo::Skins))
CARLOT_REGISTER_COMPONENT(CarAttInfo, .Field("DurabilityText", &CarAttInfo::DurabilityText)
                                          .Field("OnlineRewardText", &CarAttInfo::OnlineRewardText)
                                          .Field("OfflineRewardText", &CarAttInfo::OfflineRewardText))
CARLOT_REGISTER_PANEL(UICarCollection)
