#pragma once
// The car market's panel, written once: a vertical list with one row per car level (MarketRow,
// built by MarketList) showing the car's icon, level and gem price with a buy button, on one row
// the free car, and the hidden controls of the video and coin purchases with their build timer.
// The normal market (UICarMarket, CarMarketContent, BuyCarItem) and the Monster market
// (UIMonsterCarMarket, MonsterCarMarketContent, MonsterBuyCarItem) are this family with their own
// CarMarketPolicy: a struct of differences (CarMarketPanelConfig) and of side effects
// (CarMarketPanelHooks). The purchase rules live in the market store (CarMarketStore).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CarMarketStore;
class FreeCarPurchaseStore;
struct DevelopingInfo;

struct CarMarketPanelConfig {
    std::string marketTag;     // "UICarMarket", "UIMonsterCarMarket"
    std::string skipTag;       // the build's skip panel: "UISkipDeveloping"
    std::string lackCoinsTag;  // too few coins for a build: "UILackCoins"
    std::string iconSize;      // "H120"
    std::string iconFolder;    // "" or "MonsterCarIcons"
    // The video purchase parks a car after its ad when a slot is free (normal); otherwise (Monster)
    // it starts a build, and its button never refuses the ad.
    bool videoParksAtOnce = true;
    // Shown under the lack-coins panel; empty: the scene's main panel.
    std::string homeTag;
};

// The market, the park's levels and the normal market's guide steps. Guide hooks may be empty.
struct CarMarketPanelHooks {
    std::function<CarMarketStore&()> market;
    std::function<FreeCarPurchaseStore&()> chances;
    std::function<int()> maxLv;   // the park's top car level
    std::function<int()> bestLv;  // MergedOutCarMaxLv
    std::function<std::optional<std::string>(int carLv)> equippedIdByLv;

    // The row's marker: the row's level and whether its free button shows.
    std::function<bool(int carLv, bool freeShown)> freeTipShown;
    std::function<void()> afterFreePurchase;
    std::function<void(int carLv)> afterBuildStarted;
    std::function<void(int carLv, bool ready)> onBuildShown;
    std::function<void(int carLv)> afterSkip;
    std::function<void(int carLv)> afterReady;
    std::function<void()> onReadyNoPlace;
    std::function<bool()> closeHandTipShown;
    std::function<void()> onHide;
};

struct CarMarketPolicy {
    CarMarketPanelConfig config;
    CarMarketPanelHooks hooks;
};
using CarMarketPolicyRef = CarMarketPolicy& (*)();

// One row: a car level with its purchases.
class MarketRow : public eng::Behaviour {
public:
    explicit MarketRow(CarMarketPolicyRef policy);

    // Set in the row template.
    eng::Ref<eng::GameObject> BuyContent;
    eng::Ref<eng::Image> CarIcon;
    eng::Ref<eng::Text> CarLvText;
    eng::Ref<eng::GameObject> BuyCarBtn;
    eng::Ref<eng::GameObject> FreeBtn;
    eng::Ref<eng::GameObject> VideoBtn;
    eng::Ref<eng::Text> VideoChanceText;
    eng::Ref<eng::Text> PriceText;
    eng::Ref<eng::GameObject> CoinBtn;
    eng::Ref<eng::Text> CoinPriceText;
    eng::Ref<eng::Text> UnlockTip;
    eng::Ref<eng::GameObject> CommingSoonTip;
    eng::Ref<eng::GameObject> BuyCarFreeTip;
    eng::Ref<eng::GameObject> DevelopingTip;
    eng::Ref<eng::Text> DevelopingTime;
    eng::Ref<eng::GameObject> SkipDeveloping;
    eng::Ref<eng::GameObject> ReadyBtn;

    int CarLv = 0;
    int GemPrice = 0;
    int CoinPrice = 0;
    // The row waits for its running build to become ready.
    bool InUpdateTimeTip = false;

    // The row's build (the market's first of its level), or null; looked up each time, so a build
    // parked elsewhere is never read after it is gone.
    DevelopingInfo* GetDevelopingInfo() const;

    void Init(int clv);
    void Reflesh();
    void Show();
    void Hide();
    void RefleshDevelopInfo();
    void RefleshBtnState();
    void RefleshCarInfo();
    void UpdateDevelopingTimeTip();

    void OnClickBuyCar();
    void OnClickFree();
    void BuyCarByCoins();
    void OnClickSkip();
    void OnClickReady();
    void OnClickPurchaseCar(int carlv);
    // The video button's reward.
    void OnVideoReward();

    // Coins in short form: 999, 1k, 1.2k, 1.005k, -1.5k.
    static std::string MoneyStrExchange(std::int64_t moneyCount);

    void Start() override;
    void Update() override;

    template <class Row>
    static void Register(const char* name) {
        eng::ComponentRegistry::Type<Row>(name)
            .Field("BuyContent", &Row::BuyContent)
            .Field("CarIcon", &Row::CarIcon)
            .Field("CarLvText", &Row::CarLvText)
            .Field("BuyCarBtn", &Row::BuyCarBtn)
            .Field("FreeBtn", &Row::FreeBtn)
            .Field("VideoBtn", &Row::VideoBtn)
            .Field("VideoChanceText", &Row::VideoChanceText)
            .Field("PriceText", &Row::PriceText)
            .Field("CoinBtn", &Row::CoinBtn)
            .Field("CoinPriceText", &Row::CoinPriceText)
            .Field("UnlockTip", &Row::UnlockTip)
            .Field("CommingSoonTip", &Row::CommingSoonTip)
            .Field("BuyCarFreeTip", &Row::BuyCarFreeTip)
            .Field("DevelopingTip", &Row::DevelopingTip)
            .Field("DevelopingTime", &Row::DevelopingTime)
            .Field("SkipDeveloping", &Row::SkipDeveloping)
            .Field("ReadyBtn", &Row::ReadyBtn);
    }

protected:
    const CarMarketPolicy& Policy() const { return policy_(); }

private:
    CarMarketStore& Market() const;
    bool VideoMayStart();
    void NoPlace();

    CarMarketPolicyRef policy_;
    bool hasBuild_ = false;
};

// The list content: one row per level 1 to the top level + 1 (made on the first showing from the
// row template), refreshed at every showing.
class MarketList : public eng::Behaviour {
public:
    explicit MarketList(CarMarketPolicyRef policy);

    // Set in the template: the row template object.
    eng::Ref<eng::GameObject> BuyCarItem;
    std::vector<eng::Ref<MarketRow>> Items;

    void OnEnable() override;

    template <class List>
    static void Register(const char* name) {
        eng::ComponentRegistry::Type<List>(name).Field("BuyCarItem", &List::BuyCarItem);
    }

private:
    void Build();

    CarMarketPolicyRef policy_;
    float rowHeight_ = 0;  // a row and the gap under it
};

class CarMarketPanel : public UIBase {
public:
    explicit CarMarketPanel(CarMarketPolicyRef policy);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;

    void OnClose();
    void OnClickGem();

private:
    void ShowBalances();

    CarMarketPolicyRef policy_;
};
