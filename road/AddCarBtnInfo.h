#pragma once
// The home screen's add-car button: one tap buys a car of the add-car level for coins into the
// first empty unlocked slot; after a remote number of purchases a cover hides it for the remote
// cool-down, and tapping the cover opens the cool-down panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "road/AddCarPurchase.h"

class AddCarBtnInfo : public eng::Behaviour {
public:
    eng::Ref<eng::Text> AddCarLvText;
    eng::Ref<eng::Text> AddCarPriceText;
    eng::Ref<eng::Text> CarLvTipText;
    eng::Ref<eng::GameObject> EnableImg;
    eng::Ref<eng::GameObject> DisableImg;
    eng::Ref<eng::GameObject> AddCarHandTip;
    eng::Ref<eng::GameObject> CoolDownObj;
    eng::Ref<eng::Text> CoolDownTimeText;

    int CurMergeLv = -1;
    int CurAddCarPrice = 0;
    // Purchases since the last cool-down started; memory only.
    int ClickedTimes = 0;

    AddCarPurchase::Check EnableUpgrade() const;
    void Reflesh();
    void RefleshState();
    void SetActive(bool active);
    void OnClickAddCar();
    void OnCoolDownEnd();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnClick();
    void OnClickCover();
    void WriteCoverTime();
};
