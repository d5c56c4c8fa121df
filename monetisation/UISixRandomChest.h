#pragma once
// The six random chests panel: six closed chests, each opened with one road key, two of them
// holding the grand prizes shown at the top; a rewarded video refills the keys to 3. Also the
// chests themselves and the key-count widget.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetisation/RandomChestMgr.h"

// One chest of the panel.
class RandomChestItem : public eng::Behaviour {
public:
    int ChestItemId = 0;
    eng::Ref<eng::GameObject> ChestBox;
    eng::Ref<eng::GameObject> GemReward;
    eng::Ref<eng::Text> GemCountText;
    eng::Ref<eng::GameObject> CoinReward;
    eng::Ref<eng::Text> CoinCountText;
    eng::Ref<eng::GameObject> CarReward;
    eng::Ref<eng::Image> CarIconImg;
    eng::Ref<eng::GameObject> HandTip;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // A tap on the closed chest: opens it with a key, or refuses without one.
    void OnClickChest();
    void OpenChest();

private:
    void ShowHandTip();
    void PayGrandPrize(int prize);
};

// The key count as three pips, lit for each key held.
class RandomChestBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Transform> GrayKeyContent;
    eng::Ref<eng::Transform> LightKeyContent;

    void OnEnable() override { Reflesh(); }
    void Update() override { Reflesh(); }

private:
    void Reflesh();
};

class UISixRandomChest : public UIBase {
public:
    static constexpr int MaxKeys = 3;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void OnHide() override;
    void Update() override;
    void FixedUpdate() override;
    void Close();
    // The refill video's reward.
    void AddKeys();

protected:
    void ReceiveMessage() override;

private:
    void ShowGrandPrizes();
    void ShowGrandPrize(int prize, const std::string& carId, int carLv);
    void RefleshKeys();
    bool CanClose() const;
};
