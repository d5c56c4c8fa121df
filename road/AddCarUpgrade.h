#pragma once
// The add-car button of the older screens (the old main screen, the Pass home screen): the same
// purchase as the home screen's button without a cool-down; with no free slot it may open the
// slot-unlock panel. It buys into the main scene's board, or the Pass scene's when that is loaded.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "road/AddCarPurchase.h"

class AddCarUpgrade : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> EnableBG;
    eng::Ref<eng::GameObject> DisableBG;
    eng::Ref<eng::Image> UpgradeBar;
    eng::Ref<eng::Text> LvText;
    eng::Ref<eng::Text> CostText;
    eng::Ref<eng::Text> UpgradePText;
    eng::Ref<eng::Image> CarIcon;
    int CurMergeLv = -1;

    AddCarPurchase::Check EnableUpgrade() const;
    void Reflesh();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void OnClick();
    void OnSlotLocked();
};
