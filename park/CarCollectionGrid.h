#pragma once
// The car model grid, written once: a scrolling grid of car models (CollectionCell, built by
// CollectionGrid) with a detail area for the selected model (CollectionPanel), where an owned model
// is equipped for its level and a shown one not owned yet is bought. The normal grid (UICollection,
// CarUnlockScrollContent, CarUnlockUnit: 68 models, 60 gems) and the Monster grid
// (UIMonsterCollection, MonsterCarUnlockScrollContent, MonsterCarUnlockUnit: one truck per level,
// 8000 coins) are this family with their own CollectionPolicy.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"

class CarsDisplayStore;
class CarsEquipStore;
class ParkStore;

// One model of the grid, also the selection message's value.
struct CarUnlockInfo {
    std::string CarId;
    int CarLv = 0;
    bool Unlocked = false;       // owned
    bool EnableDisplay = false;  // shown in the collection
    bool Equipped = false;       // owned and the equipped colour of its level
};

struct CollectionConfig {
    std::string channel;     // the cells' channel: "CarUnlockUnit", "MonsterCarUnlockUnit"
    int totalCount = 0;      // cells at most: 68, 15
    int colorsPerLevel = 4;  // 4: every colour of a level; 1: colour 1 of each level
    std::string cellIconSize, selectedIconSize, iconFolder;  // "H200", "H300", ""
    // The purchase of a shown model: its price and whether it is paid in gems (else coins).
    int unlockPrice = 0;
    bool priceInGems = true;
    // Colour 4 of a level reads "Coming Soon" while it is not shown (Monster).
    bool colour4ComingSoon = false;
    // The counter child that does nothing on a click: "PlayerGem", "PlayerCoin".
    std::string currencyChild;
};

struct CollectionHooks {
    std::function<ParkStore&()> store;
    std::function<CarsEquipStore&()> equip;
    std::function<CarsDisplayStore&()> display;
    std::function<std::string(int carLv)> shadow;
    // After an equip: the board in the scene reloads the trucks of that level.
    std::function<void(int carLv)> announceEquip;
    // After a purchase paid for: missions.
    std::function<void()> afterUnlock;
    // Too little money: the gem shop (normal); empty: only the "NoMoney" sound.
    std::function<void()> onShortOfMoney;
    // The panel went away (by any path): the home panel is told.
    std::function<void()> onHidden;
    // Close: the home panel is told and shown.
    std::function<void()> onClose;
};

struct CollectionPolicy {
    CollectionConfig config;
    CollectionHooks hooks;
};
using CollectionPolicyRef = CollectionPolicy& (*)();

class CollectionCell : public eng::Behaviour {
public:
    explicit CollectionCell(CollectionPolicyRef policy);
    ~CollectionCell() override;

    eng::Ref<eng::GameObject> SelectedTip;
    eng::Ref<eng::GameObject> HasCarBG;
    eng::Ref<eng::GameObject> NoCarBG;
    eng::Ref<eng::Image> CarIcon;
    eng::Ref<eng::GameObject> EquippedTip;
    eng::Ref<eng::GameObject> LockedTip;

    CarUnlockInfo UnlockInfo;
    int UnitId = 0;

    void Init(int unitId);
    void Reflesh();
    void Release();
    void OnClick();
    std::string GetCarIdByUnitId() const;

    void Start() override;
    void OnEnable() override;

    template <class Cell>
    static void Register(const char* name) {
        eng::ComponentRegistry::Type<Cell>(name)
            .Field("SelectedTip", &Cell::SelectedTip)
            .Field("HasCarBG", &Cell::HasCarBG)
            .Field("NoCarBG", &Cell::NoCarBG)
            .Field("CarIcon", &Cell::CarIcon)
            .Field("EquippedTip", &Cell::EquippedTip)
            .Field("LockedTip", &Cell::LockedTip);
    }

private:
    void Listen(bool on);
    void Select();

    CollectionPolicyRef policy_;
    MsgHandler handler_;
    bool listening_ = false;
    bool inited_ = false;
};

class CollectionGrid : public eng::Behaviour {
public:
    explicit CollectionGrid(CollectionPolicyRef policy);

    eng::Ref<eng::GameObject> Content;
    int XCount = 0;
    int YCount = 0;
    eng::Vector2 PrefabSize;
    eng::Vector2 PrefabSpace;
    eng::Ref<eng::GameObject> Prefab;
    std::vector<eng::Ref<CollectionCell>> Units;

    int TotalCount() const;
    void Init();
    void RefleshAllUnits();
    // The place of the cell in that column (x) and row (y).
    eng::Vector3 ExchangePosition(const eng::Vector2& v2d) const;

    void Start() override;

    template <class Grid>
    static void Register(const char* name) {
        eng::ComponentRegistry::Type<Grid>(name)
            .Field("Content", &Grid::Content)
            .Field("XCount", &Grid::XCount)
            .Field("YCount", &Grid::YCount)
            .Field("PrefabSize", &Grid::PrefabSize)
            .Field("PrefabSpace", &Grid::PrefabSpace)
            .Field("Prefab", &Grid::Prefab);
    }

private:
    CollectionPolicyRef policy_;
    bool built_ = false;
};

class CollectionPanel : public UIBase {
public:
    explicit CollectionPanel(CollectionPolicyRef policy);

    CarUnlockInfo SelectedCarInfo;
    float PassedTime = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void Update() override;
    void OnHide() override;

    void UpdateCarInfo(const CarUnlockInfo& unlockInfo);
    void SetCarEquipState(const CarUnlockInfo& unlockInfo);
    void EquipSelectedCar();
    // The purchase button: pays, then unlocks the selection.
    void OnClickUnlock();
    void UnlockSelectedCar();
    void InitFirstSelectedUnlockInfo();
    void OnClose();

    // What a cell of that model shows: owned, shown, equipped.
    static CarUnlockInfo InfoOf(const CollectionPolicy& policy, const std::string& carId, int carLv);

protected:
    void ReceiveMessage() override;

private:
    CollectionPolicyRef policy_;
};
