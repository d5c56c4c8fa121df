#pragma once
// The gem shop (opened wherever gems are short, in every mode) and the energy shop: their rows
// are purchase buttons of the store; the gem shop also pays 3 gems for a video, five times a day.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Math.h"

class UIGemShop : public UIBase {
public:
    int CurrentShowGem = 0;
    int PurchasedGems = 0;
    eng::Vector3 GemContentPosition;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;
    void OnClose();
    // The video's reward: 3 gems, one chance used.
    void VideoReward();

protected:
    void ReceiveMessage() override;

private:
    void FlyGems(int gems);
    void ShowGem(int gems);
};

class UIEnergyShop : public UIBase {
public:
    eng::Vector3 EnergyContentPosition;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;
    void OnClose();

private:
    void Reflesh();
};

namespace ShopEntry {
// The content rises 100 units into its place in 0.5 s, then Close and the tip show, the tip
// rising from 50 below in 0.35 s.
void Play(UIBase& panel, const std::string& content, const eng::Vector3& place);
}  // namespace ShopEntry
