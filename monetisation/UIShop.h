#pragma once
// The shop of coins, bundles, unlimited energy, skip-ad tickets and no-ads, opened from the home
// screen; and two widgets of its rows: the no-ads row and the skip-ticket badge.
#include <map>
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class UIShop : public UIBase {
public:
    float AdsHideListener = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    // Back to the mode's main panel.
    void OnClose();

private:
    void ShowCoins();
};

class ShopNoAds : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> LimitedNoAdsTime;
    eng::Ref<eng::GameObject> NormalNoads;
    eng::Ref<eng::GameObject> LimitedNoads;

    void OnEnable() override { Reflesh(); }
    void Update() override { Reflesh(); }

private:
    void Reflesh();
};

class SkipAdsTip : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> SkipAdsCountText;

    void OnEnable() override { Reflesh(); }
    void Update() override { Reflesh(); }

private:
    void Reflesh();
};
