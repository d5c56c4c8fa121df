/*
 * Shows the current offer and carries it out for gems or for a video, with the scene's differences
 * left to virtual methods. Offer is asked again at each step instead of being stored, so a click
 * acts on the offer as it stands then. Both ways of taking it go through RunUpgrade, which uses up
 * the callback and resets the offer, and then through AfterUpgrade, which closes the panel.
 */
#include "park/UILuckyUpgrade.h"

#include "core/AnimationUtility.h"
#include "core/CarsIconMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/PopupKit.h"
#include "park/EconomyMath.h"

void LuckyUpgradePanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "GemBtn", [this] { OnGemBtn(); });
    eng::GameObject* video = Child("UpgradeBtn");
    // The video button pays out through its ad component; if the button or the component is
    // missing, no reward is hooked up.
    if (auto* ad = video ? video->GetComponent<RewardAdBtnMgr>() : nullptr)
        ad->RewardDelegate = [this] { OnVideoReward(); };
}

void LuckyUpgradePanel::OnFocused() {
    LuckyUpgradeOffer* offer = Offer();
    // Without an offer both levels read -1, and the panel still opens.
    const int current = offer ? offer->CurrentCarLv : -1;
    const int next = offer ? offer->NextCarLv : -1;
    PopupKit::SetText(*this, "CurrentCarLv", "Lv " + std::to_string(current));
    PopupKit::SetText(*this, "NextCarLv", "Lv " + std::to_string(next));
    if (eng::Image* icon = PopupKit::Picture(*this, "CurrentCarIcon")) icon->SetSprite(CarIconByLv(current));
    if (eng::Image* icon = PopupKit::Picture(*this, "NextCarIcon")) icon->SetSprite(CarIconByLv(next));
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) PanelEntry::SlideUp(root);
}

void LuckyUpgradePanel::OnClose() {
    UIManager::HideUI(tag_);
    PopupKit::RequestInterstitial();
    PopupKit::Sound("click");
}

void LuckyUpgradePanel::OnGemBtn() {
    LuckyUpgradeOffer* offer = Offer();
    // Nothing to buy (the offer was taken or has no upgrade behind it): no gems are taken.
    if (!offer || !offer->UpgradeAct) {
        PopupKit::Sound("click");
        AfterUpgrade();
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Exactly 15 gems are enough; with 14 the shop opens, while this panel and its offer stay as
    // they were.
    if (prefs.PlayerDiamond() < GemCost) {
        PopupKit::Sound("NoMoney");
        OnGemsShort();
        return;
    }
    PopupKit::Sound("costCoin");
    // The gems are taken before the upgrade runs: a balance of 40 is already 25 when the callback
    // starts.
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), -int64_t{GemCost}));
    RunUpgrade();
    AfterUpgrade();
}

// No gems are involved here. If the offer is already gone, RunUpgrade does nothing and the panel
// still closes.
void LuckyUpgradePanel::OnVideoReward() {
    RunUpgrade();
    AfterUpgrade();
}

void LuckyUpgradePanel::RunUpgrade() {
    LuckyUpgradeOffer* offer = Offer();
    if (!offer || !offer->UpgradeAct) return;
    // Held here while it runs, so nothing the upgrade does to the offer can free it mid-call.
    auto act = std::move(offer->UpgradeAct);
    // A moved-from callback may still test as set, so it is emptied outright; a second call then
    // stops at the check above.
    offer->UpgradeAct = nullptr;
    act();
    // The offer is reset only after the callback has returned, so its levels are not wiped before
    // the upgrade runs.
    offer->Init();
}

void LuckyUpgradePanel::OnGemsShort() {
    // The main screen is hidden before the shop is shown over this panel.
    PopupKit::HideMainUI();
    UIManager::ShowUI(UITagType::UIGemShop);
}

void LuckyUpgradePanel::AfterUpgrade() {
    UIManager::HideUI(tag_);
}

LuckyUpgradeOffer* UILuckyUpgrade::Offer() const {
    return LuckyUpgradeMgr::Instance();
}

std::string UILuckyUpgrade::CarIconByLv(int lv) const {
    // A level with no equipped car yields no id, and the icon name is then empty.
    std::optional<std::string> id = CarsEquipMgr::Instance().GetEquippedIdByLv(lv);
    return id ? CarsIconMgr::Instance().GetCarIcon("H120", *id) : std::string();
}

CARLOT_REGISTER_PANEL(UILuckyUpgrade)
