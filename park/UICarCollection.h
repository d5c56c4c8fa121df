#pragma once
// The star collection "UICarCollection": one owned car level a page, with its car in the chosen
// colour, ten star slots bought with keys (three a star), the durability and income the stars give,
// and four colour buttons. Stars 3, 6 and 10 make colours 2, 3 and 4 of the level owned; an owned
// colour is equipped for the park and the road. The rows of colour buttons and of bonuses are the
// components CollectionCarSkinInfo, CollectionCarSkin and CarAttInfo of the template.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "core/UIButtonAnimation.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "park/CarCollectionMgr.h"

// One colour button of the shown level.
class CollectionCarSkin : public eng::Behaviour {
public:
    // Set in the template.
    eng::Ref<UIButtonAnimation> BtnAni;
    eng::Ref<eng::GameObject> EquippedObj;
    eng::Ref<eng::GameObject> LockObj;
    eng::Ref<eng::GameObject> SkinTipObj;

    bool Unlocked = false;
    bool Equipped = false;
    int SkinIndex = 1;
    int CarLv = 0;
    std::function<void(int clv, int skinIndex)> SkinClickAct;

    void Init(int clv, int skinIndex);
    void Reflesh();
    void OnClick();

    void Start() override;
};

// The row of the four colour buttons.
class CollectionCarSkinInfo : public eng::Behaviour {
public:
    // Set in the template: colours 1 to 4 in order.
    std::vector<eng::Ref<CollectionCarSkin>> Skins;
    std::function<void(int clv, int skinIndex)> OnEquipSkin;

    void Init(int carLv);
    // Equips that colour of the level for the park and the road.
    void OnClickSkin(int clv, int skinIndex);
};

// The bonus lines of the shown level's stars.
class CarAttInfo : public eng::Behaviour {
public:
    eng::Ref<eng::Text> DurabilityText;
    eng::Ref<eng::Text> OnlineRewardText;
    eng::Ref<eng::Text> OfflineRewardText;

    void UpdateAttInfo(int clv, int upgradeStar);
};

class UICarCollection : public UIBase {
public:
    int CurCarLv = 1;
    // Pages: one per owned level in the collection.
    int CarsCount = 1;
    CarCollectionUnit CurCollectionInfo;
    // An upgrade waits for the next frame.
    bool WatchedAd = false;
    float ClockTime = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnHide() override;

    void Reflesh();
    void OnClickUpgrade();
    void OnUpgrade();
    void ShowStars(int starCount);
    void StarAni(eng::Transform* trf);
    void OnEquipSkin(int clv, int skinIndex);
    void OnClickPre();
    void OnClickNext();
    void OnClose();
    // The levels of the pages, lowest first.
    std::vector<int> PageLevels() const;

private:
    void ShowPage(int page);
    bool CanUpgrade() const;

    int page_ = 0;
    // Levels the car table has no car for, logged once each.
    std::set<int> loggedLevels_;
};
