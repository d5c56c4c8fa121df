#pragma once
// The add-car button of the older screens (the old main screen, the Pass home screen, the Monster
// home screen): the same purchase as the home screen's button without a cool-down; with no free
// slot it may open the slot-unlock panel. The normal button buys into the main scene's board, or
// the Pass scene's when that is loaded; the Monster and Pass buttons (MonsterAddCarBtn, PMAddCarBtn)
// are the same with the differences of AddCarButtonConfig.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "road/AddCarPurchase.h"

class ParkUnlockTimer;

struct AddCarButtonConfig {
    AddCarPurchase::Park park;
    AddCarPurchase::FreeSlot freeSlot;
    std::function<void()> refreshBoard;
    std::function<ParkUnlockTimer&()> timer;
    std::string iconSize = "H100";
    std::string iconFolder;  // "" or "MonsterCarIcons"
    std::string lackCoinsPanel = "UILackCoins";
    std::string unlockPanel = "UIUnlockPark";
    std::string unlockChannel = "UnlockPark";
    // The unlock guide's saved steps of the normal park.
    bool withGuide = true;
    // After a car was bought: the screen's own hint step.
    std::function<void()> afterPurchase;
};

class AddCarUpgrade : public eng::Behaviour {
public:
    AddCarUpgrade();
    explicit AddCarUpgrade(AddCarButtonConfig config);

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

    void OnClick();

    template <class Button>
    static void Register(const char* name) {
        eng::ComponentRegistry::Type<Button>(name)
            .Field("EnableBG", &Button::EnableBG)
            .Field("DisableBG", &Button::DisableBG)
            .Field("UpgradeBar", &Button::UpgradeBar)
            .Field("LvText", &Button::LvText)
            .Field("CostText", &Button::CostText)
            .Field("UpgradePText", &Button::UpgradePText)
            .Field("CarIcon", &Button::CarIcon);
    }

private:
    void OnSlotLocked();

    AddCarButtonConfig config_;
};
