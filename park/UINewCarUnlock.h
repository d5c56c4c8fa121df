#pragma once
// The new-car pop-up: shown whenever a car id is owned for the first time, with the car's picture
// and what its level brings (coin or fuel bonus, durability, reward bonus). Closing it for a new
// highest level asks once for an interstitial. NewCarPanel is shared with the Monster pop-up,
// which differs in the points of NewCarPanelConfig.
#include <functional>
#include <string>

#include "core/UIBase.h"

struct LvBuff;

struct NewCarPanelConfig {
    std::string channel;     // "NewCarUnlock", "MonsterNewCarUnlock"
    std::string lastLvKey;   // the saved highest level whose pop-up asked for an interstitial
    std::string iconSize;    // "H300", "H400"
    std::string iconFolder;  // "" or "MonsterCarIcons"
    // The first line of bonuses for the car's level.
    std::function<std::string(const LvBuff& buff)> fuelText;
    // The normal pop-up: medium ad rectangle, turning light rays, the banner kept hidden, the
    // claim hand after the first merge. Otherwise (Monster) the close hint rises after the pop-in
    // and the close button answers only from then on.
    bool withAdsAndRays = true;
    // The pop-up names the car ("CarIdText").
    bool showCarId = false;
};

class NewCarPanel : public UIBase {
public:
    explicit NewCarPanel(NewCarPanelConfig config);

    std::string CarId;
    int CarLv = 0;
    bool FromMerge = false;
    // The close button answers (always, for the normal pop-up).
    bool EnableClose = true;
    // The light rays' turn, one degree a frame.
    float rotate = 0;
    // Counts to 0.5 s; the banner is hidden each time it gets there.
    float ClockTime = 0;

    int LastUnlockCarLvForAds() const;
    void SetLastUnlockCarLvForAds(int value);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;

    void OnClose();

protected:
    void ReceiveMessage() override;

private:
    void ShowCar(const std::string& carId, int carLv);
    void StagedEntry();

    NewCarPanelConfig config_;
};

class UINewCarUnlock : public NewCarPanel {
public:
    UINewCarUnlock();
};
