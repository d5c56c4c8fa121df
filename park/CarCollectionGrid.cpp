/*
 * Runs a collection screen of car models: the grid copies a prefab into numbered cells, a click on
 * a cell hands its model to the panel, and the panel equips or sells it. Cells and panel talk over
 * the channel named in the policy: "SelectedCar" goes from cell to panel, "Release" clears the
 * cells' highlight, and "Reflesh" with a car level makes the cells of that level redraw. What is
 * owned, shown and equipped lives in the stores behind the policy's hooks; the CarUnlockInfo
 * values held here are snapshots taken by InfoOf. Stores are therefore written first, and redraws
 * and messages follow.
 */
#include "park/CarCollectionGrid.h"

#include <algorithm>
#include <any>
#include <array>
#include <utility>

#include "core/CarsIconMgr.h"
#include "core/LanguageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/AdsShowManager.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/PanelParts.h"
#include "park/ParkStore.h"
#include "park/PopupKit.h"

namespace {

// The language row of "shown once a car of its level is owned".
constexpr int kLockedTipTextId = 12;
constexpr float kBannerHideEvery = 1.0f;

void Shown(const eng::Ref<eng::GameObject>& object, bool shown) {
    PanelParts::SetShown(object.get(), shown);
}
// Hooks called through here may be left empty, as calling an empty std::function throws. The
// store, equip, display and shadow hooks are called directly and must be set.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

// The equip store is asked only about an owned model, so a model that is not owned reads as not
// equipped whatever that store holds.
CarUnlockInfo CollectionPanel::InfoOf(const CollectionPolicy& policy, const std::string& carId, int carLv) {
    CarUnlockInfo info;
    info.CarId = carId;
    info.CarLv = carLv;
    info.Unlocked = policy.hooks.store().IsCarMergedOut(carId);
    info.EnableDisplay = policy.hooks.display().CarDisplay(carId);
    info.Equipped = info.Unlocked && policy.hooks.equip().IsCarEquipped(carId);
    return info;
}

// ---- a cell

CollectionCell::CollectionCell(CollectionPolicyRef policy) : policy_(policy) {}

// The handler captures this cell, so it must leave the channel before the cell is gone.
CollectionCell::~CollectionCell() {
    Listen(false);
}

// listening_ makes a repeated call do nothing, so a second Init does not register the cell twice.
// The handler is kept in handler_ because removal needs the one that was added.
void CollectionCell::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    const std::string& channel = policy_().config.channel;
    if (!on) {
        MessageMgr::RemoveMsgListener(channel, handler_);
        return;
    }
    handler_ = MsgHandler([this](const MessageKeyValue& kv) {
        if (kv.key == "Release") {
            Release();
        } else if (kv.key == "Reflesh") {
            // The value is a car level: with four colours per level, four cells redraw and the
            // others skip the store lookups. A message without an int is ignored.
            const int* lv = kv.Get<int>();
            if (lv && *lv == UnlockInfo.CarLv) Reflesh();
        }
    });
    MessageMgr::AddMsgListener(channel, handler_);
}

// Cells are numbered level by level. With 4 colours, unit 6 is level 6 / 4 + 1 = 2 and index 6 % 4
// = 2, the third colour; with 1 colour, unit 6 is level 7, index 0. colorsPerLevel must be 1 to 4,
// since it divides here and bounds the index into four ids. A level without ids gives an empty id.
std::string CollectionCell::GetCarIdByUnitId() const {
    const int colours = policy_().config.colorsPerLevel;
    std::optional<std::array<std::string, 4>> ids =
        policy_().hooks.store().GetAllCarsIdLv(UnitId / colours + 1);
    return ids ? (*ids)[static_cast<size_t>(UnitId % colours)] : std::string();
}

// Level and id are set before Select, because Reflesh looks the model up in the stores by them.
void CollectionCell::Init(int unitId) {
    UnitId = unitId;
    UnlockInfo.CarLv = unitId / policy_().config.colorsPerLevel + 1;
    UnlockInfo.CarId = GetCarIdByUnitId();
    inited_ = true;
    Listen(true);
    Select();
}

// Every showing starts with the first cell selected.
void CollectionCell::Select() {
    // The old highlight is cleared first, so a cell chosen in an earlier showing does not stay lit
    // beside unit 0. The panel starts on level 1, colour 1 to match.
    Release();
    Reflesh();
    if (UnitId == 0) Shown(SelectedTip, true);
}

// The grid activates a copy before it calls Init, so an enabling without a unit number is skipped;
// Init makes that first Select itself.
void CollectionCell::OnEnable() {
    if (inited_) Select();
}

void CollectionCell::Start() {
    PanelParts::OnClick(gameObject(), [this] { OnClick(); });
}

// Keeps the cell's id and level and takes only the three flags anew. The selection highlight is
// left alone, so a redraw after an equip or a purchase does not lose it.
void CollectionCell::Reflesh() {
    const CollectionPolicy& policy = policy_();
    UnlockInfo = CollectionPanel::InfoOf(policy, UnlockInfo.CarId, UnlockInfo.CarLv);
    Shown(HasCarBG, UnlockInfo.Unlocked);
    Shown(NoCarBG, !UnlockInfo.Unlocked);
    if (CarIcon) {
        PanelParts::SetShown(CarIcon->gameObject(), UnlockInfo.Unlocked);
        // The sprite is looked up only for an owned model; for the others the icon is hidden.
        if (UnlockInfo.Unlocked)
            CarIcon->SetSprite(CarsIconMgr::Instance().GetCarIcon(
                policy.config.cellIconSize, UnlockInfo.CarId, policy.config.iconFolder));
    }
    Shown(EquippedTip, UnlockInfo.Equipped);
    Shown(LockedTip, false);
}

void CollectionCell::Release() {
    Shown(SelectedTip, false);
}

void CollectionCell::OnClick() {
    const std::string& channel = policy_().config.channel;
    MessageMgr::SendMessage(channel, MessageKeyValue("SelectedCar", UnlockInfo));
    // This cell hears "Release" too, so its own highlight is set after the message; set before, it
    // would be cleared again.
    MessageMgr::SendMessage(channel, MessageKeyValue("Release", std::any()));
    Shown(SelectedTip, true);
    MusicManager::Instance().PlayShotMusic("CarSelected");
}

// ---- the grid

CollectionGrid::CollectionGrid(CollectionPolicyRef policy) : policy_(policy) {}

int CollectionGrid::TotalCount() const {
    // A car table shorter than the grid gets only the cells it has cars for.
    const CollectionPolicy& policy = policy_();
    // With 4 colours and a top level of 15 the table fills 60 cells, so a configured 68 becomes
    // 60; with a top level of 20 it could fill 80 and 68 stays. A negative top level counts as 0.
    const int fromTable = policy.config.colorsPerLevel * std::max(0, policy.hooks.store().MaxLv());
    return std::min(policy.config.totalCount, fromTable);
}

void CollectionGrid::Start() {
    Init();
}

// Gives the middle of a cell, hence the half sizes, with a margin of 55 at the left and 40 at the
// top; rows go down, so y is negative. For cells of 100 by 100 with a space of 10, column 2 of row
// 1 lies at x = 50 + 55 + 220 = 325 and y = -40 - 50 - 110 = -200.
eng::Vector3 CollectionGrid::ExchangePosition(const eng::Vector2& v2d) const {
    return {PrefabSize.x / 2 + 55 + (PrefabSize.x + PrefabSpace.x) * v2d.x,
            -40 - PrefabSize.y / 2 - (PrefabSize.y + PrefabSpace.y) * v2d.y, 0};
}

void CollectionGrid::Init() {
    // Building happens once. Without a prefab built_ stays false, so a later call can still build.
    if (built_ || !Prefab) return;
    built_ = true;
    Prefab->SetActive(false);
    if (TotalCount() < policy_().config.totalCount)
        eng::Log::Warning("collection grid: the car table fills " + std::to_string(TotalCount()) + " of " +
                          std::to_string(policy_().config.totalCount) + " cells");
    eng::GameObject* area = Content ? Content.get() : gameObject();
    if (auto* rect = dynamic_cast<eng::RectTransform*>(area->transform())) {
        const eng::Vector2 size = rect->sizeDelta();
        // Only the height is changed, to let the rows scroll: 17 rows of 100 with a space of 10
        // need 17 * 110 + 50 = 1920.
        rect->SetSizeDelta({size.x, static_cast<float>(YCount) * (PrefabSize.y + PrefabSpace.y) + 50});
    }
    for (int i = 0; i < YCount; ++i) {
        for (int j = 0; j < XCount; ++j) {
            const int index = i * XCount + j;
            // Cells fill row by row: with 4 columns, row 2, column 1 is index 9. Later indices are
            // higher still, so the return ends both loops.
            if (index >= TotalCount()) return;
            eng::GameObject* copy = eng::Instantiate(Prefab.get(), transform());
            copy->SetName("Unit_" + std::to_string(index));
            copy->transform()->SetLocalPosition(
                ExchangePosition({static_cast<float>(j), static_cast<float>(i)}));
            copy->SetActive(true);
            // Only copies that carry a CollectionCell get a unit number and a place in Units.
            if (auto* cell = copy->GetComponent<CollectionCell>()) {
                cell->Init(index);
                Units.push_back(cell);
            }
        }
    }
}

void CollectionGrid::RefleshAllUnits() {
    for (const eng::Ref<CollectionCell>& cell : Units)
        if (cell) cell->Reflesh();
}

// ---- the panel

CollectionPanel::CollectionPanel(CollectionPolicyRef policy) : policy_(policy) {}

void CollectionPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "Infomation", [] { UIManager::ShowUI(UITagType::UIInformation); });
    PopupKit::OnClick(*this, "EquipBtn", [this] { EquipSelectedCar(); });
    PopupKit::OnClick(*this, "UnlockByCoin", [this] { OnClickUnlock(); });
    PopupKit::OnClick(*this, policy_().config.currencyChild, [] {});
    // The reward goes straight to UnlockSelectedCar, past the price and ownership checks of
    // OnClickUnlock.
    PanelParts::OnReward(Child("UnlockByVideo"), [this] { UnlockSelectedCar(); });
}

void CollectionPanel::ReceiveMessage() {
    ReceiveMsg(policy_().config.channel, [this](const MessageKeyValue& kv) {
        // "Release" and "Reflesh" travel on the same channel but are meant for the cells.
        if (kv.key != "SelectedCar") return;
        if (const CarUnlockInfo* info = kv.Get<CarUnlockInfo>()) {
            // The selection is stored before the redraw, because UpdateCarInfo writes the fresh
            // flags back only when the ids match.
            SelectedCarInfo = *info;
            UpdateCarInfo(SelectedCarInfo);
        }
    });
}

void CollectionPanel::InitFirstSelectedUnlockInfo() {
    const CollectionPolicy& policy = policy_();
    SelectedCarInfo = InfoOf(policy, policy.hooks.store().GetCarIdByLv(1, 1), 1);
    UpdateCarInfo(SelectedCarInfo);
}

void CollectionPanel::OnFocused() {
    if (eng::GameObject* scroll = Child("UnitsScroll"))
        if (auto* view = scroll->GetComponent<eng::ScrollRect>()) view->StopMovement();
    if (eng::Transform* content = PopupKit::TransformOf(*this, "UnitsContent"))
        content->SetLocalPosition({0, 0, 0});
    InitFirstSelectedUnlockInfo();
    // Starts above kBannerHideEvery, so the first Update hides the banner at once instead of a
    // second later.
    PassedTime = 1.1f;
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->HideSmartBanner();
        ads->HideBannerBG();
    }
    PopupKit::Sound("Open");
}

void CollectionPanel::OnRefocused() {}

void CollectionPanel::Update() {
    PassedTime += eng::Time::deltaTime();
    if (PassedTime >= kBannerHideEvery) {
        PassedTime = 0;
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->HideSmartBanner();
    }
    // Escape counts only while this panel is on top, so a popup opened over it does not close
    // both.
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && UIManager::TopUI() == tag_) OnClose();
}

void CollectionPanel::UpdateCarInfo(const CarUnlockInfo& shownInfo) {
    const CollectionPolicy& policy = policy_();
    // The flags are read again from the stores: a model owned since its cell last looked (by a
    // merge, a star reward) must never be offered for sale.
    const CarUnlockInfo info = InfoOf(policy, shownInfo.CarId, shownInfo.CarLv);
    // Callers may pass SelectedCarInfo itself; info is a separate value, so this assignment is
    // sound. It keeps the flags that EquipSelectedCar tests up to date.
    if (SelectedCarInfo.CarId == info.CarId) SelectedCarInfo = info;
    std::optional<LvBuff> buff = LvsBuffMgr::Instance().GetBuffByLv(info.CarLv);
    // A level without a buff row shows the default values of LvBuff.
    if (!buff) buff = LvBuff{};
    PopupKit::SetText(*this, "CarIdText", info.CarId);
    PopupKit::SetText(*this, "FuelInfoText", PopupKit::Percent(buff->Fuel));
    PopupKit::SetText(*this, "BloodInfoText", std::to_string(static_cast<int>(buff->Durability)));
    PopupKit::SetText(*this, "OfflineInfoText", PopupKit::Percent(buff->Offline));

    eng::Image* icon = PopupKit::Picture(*this, "SelectedCarIconEnableShow");
    eng::Image* shadow = PopupKit::Picture(*this, "SelectedCarIconDisableShow");
    // Set ahead of the branches, as both of them can show the shadow picture.
    if (shadow) shadow->SetSprite(policy.hooks.shadow(info.CarLv));
    if (info.EnableDisplay) {
        if (icon)
            icon->SetSprite(CarsIconMgr::Instance().GetCarIcon(policy.config.selectedIconSize, info.CarId,
                                                               policy.config.iconFolder));
        PopupKit::SetShown(*this, "SelectedCarIconEnableShow", info.Unlocked);
        PopupKit::SetShown(*this, "SelectedCarIconDisableShow", !info.Unlocked);
        PopupKit::SetShown(*this, "UnlockTip", false);
    } else {
        PopupKit::SetShown(*this, "SelectedCarIconDisableShow", true);
        PopupKit::SetShown(*this, "SelectedCarIconEnableShow", false);
        PopupKit::SetShown(*this, "UnlockTip", true);
        ParkStore& store = policy.hooks.store();
        LanguageMgr& language = LanguageMgr::Instance();
        // The colour is found by comparing the id with the level's four ids; it matters only for
        // colour 4, which may read "Coming Soon".
        for (int colour = 1; colour <= 4; ++colour) {
            if (store.GetCarIdByLv(info.CarLv, colour) != info.CarId) continue;
            const bool comingSoon = colour == 4 && policy.config.colour4ComingSoon;
            PopupKit::SetText(*this, "UnlockTip",
                              comingSoon ? language.GetLanguageStrByEnglishStr("Coming Soon")
                                         : language.GetLanguageStrById(kLockedTipTextId));
            break;
        }
    }
    SetCarEquipState(info);
}

// An owned model that is not equipped gets EquipBtn, and a shown one that is not owned gets
// UnlockByCoin. One needs Unlocked and the other its opposite, so the two never show together; an
// owned and equipped model gets neither.
void CollectionPanel::SetCarEquipState(const CarUnlockInfo& info) {
    PopupKit::SetShown(*this, "EquipBtn", false);
    PopupKit::SetShown(*this, "UnlockByVideo", false);
    PopupKit::SetShown(*this, "EquipBtn", info.Unlocked && !info.Equipped);
    PopupKit::SetShown(*this, "UnlockByCoin", info.EnableDisplay && !info.Unlocked);
}

void CollectionPanel::EquipSelectedCar() {
    const CollectionPolicy& policy = policy_();
    const CarUnlockInfo& info = SelectedCarInfo;
    // Only an owned model can be equipped (the button shows for no other).
    if (!info.Unlocked) return;
    // Both stores are written before the redraw, since UpdateCarInfo reads the flags back from
    // them.
    policy.hooks.equip().EquipCar(info.CarId, info.CarLv);
    policy.hooks.store().UpdateMergeInfoOnEquip(info.CarId, info.CarLv);
    SelectedCarInfo.Equipped = true;
    UpdateCarInfo(SelectedCarInfo);
    // Sent for the whole level, because the colour equipped before has to lose its tip as well.
    MessageMgr::SendMessage(policy.config.channel, MessageKeyValue("Reflesh", info.CarLv));
    Call(policy.hooks.announceEquip, info.CarLv);
    PopupKit::Sound("Show");
}

void CollectionPanel::OnClickUnlock() {
    const CollectionPolicy& policy = policy_();
    // Only a shown model that is not owned is for sale, as the stores say now.
    SelectedCarInfo = InfoOf(policy, SelectedCarInfo.CarId, SelectedCarInfo.CarLv);
    // A model that came to be owned since the button was drawn is only redrawn, and nothing is
    // paid.
    if (!SelectedCarInfo.EnableDisplay || SelectedCarInfo.Unlocked) {
        UpdateCarInfo(SelectedCarInfo);
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int price = policy.config.unlockPrice;
    const int balance = policy.config.priceInGems ? prefs.PlayerDiamond() : prefs.PlayerCoin();
    // A balance equal to the price is enough: 60 against 60 leaves 0, while 59 is refused with
    // nothing changed.
    if (balance < price) {
        PopupKit::Sound("NoMoney");
        Call(policy.hooks.onShortOfMoney);
        return;
    }
    if (policy.config.priceInGems)
        prefs.SetPlayerDiamond(balance - price);
    else
        prefs.SetPlayerCoin(balance - price);
    UnlockSelectedCar();
    PopupKit::Sound("Show");
    // Runs only for a paid purchase; the video reward does not pass here.
    Call(policy.hooks.afterUnlock);
}

// Takes no payment and checks nothing, so the caller must have settled both. The model is entered
// as owned and as shown before the redraw and the message, which read the stores again.
void CollectionPanel::UnlockSelectedCar() {
    const CollectionPolicy& policy = policy_();
    CarUnlockInfo& info = SelectedCarInfo;
    policy.hooks.store().AddMergedOutCar(info.CarId, info.CarLv);
    policy.hooks.display().DisplayCar(info.CarId);
    info.Unlocked = true;
    info.EnableDisplay = true;
    UpdateCarInfo(info);
    MessageMgr::SendMessage(policy.config.channel, MessageKeyValue("Reflesh", info.CarLv));
}

void CollectionPanel::OnClose() {
    UIManager::HideUI(tag_);
    // onClose runs only when the panel is closed by its button or Escape; onHidden, called in
    // OnHide, covers other ways of hiding too.
    Call(policy_().hooks.onClose);
    PopupKit::Sound("Hide");
    PopupKit::RequestInterstitial();
}

void CollectionPanel::OnHide() {
    UIBase::OnHide();
    Call(policy_().hooks.onHidden);
    // Brings back the banner and its background that OnFocused hid.
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->StartBanner(true);
        ads->ShowBannerBG();
    }
}
