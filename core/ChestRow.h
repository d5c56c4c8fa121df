#pragma once
// The chest row of a mode: one empty-slot look and one chest item per slot, in slot order. A tap
// on a chest spends its energy (or opens the energy shop) and pays its gems. Written once for the
// road's level chests and the Monster chests; each mode's row and item name their store.
#include <optional>
#include <vector>

#include "core/ChestStore.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ChestRowItem;

class ChestRow : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> ChestBGs;
    std::vector<eng::Ref<ChestRowItem>> ChestItems;
    eng::Ref<eng::GameObject> TapChestTip;

    virtual ChestStore& Store() const = 0;

    // Shows the chest of each slot that holds one, and the empty look of the others.
    void OnEnable() override;
    // The tap hint, for a player who never opened a chest and can afford the first one.
    void Update() override;
    // The chest at that position is hidden and its empty look shown.
    void OnChestClicked(int index);
};

class ChestRowItem : public eng::Behaviour {
public:
    int ChestIndex = 0;
    int ChestId = 0;
    eng::Ref<eng::Button> OpenChest;
    eng::Ref<eng::Text> EnergyText;
    ChestUnit ChestInfo;
    bool InShowing = false;

    int OpenEnergy() const { return ChestInfo.OpenEnergy; }
    int Id() const { return ChestId; }

    void Init();
    // Spends the chest's energy, then removes it, pays its gems, empties its place and tells the
    // mode's panels; short of energy the energy shop opens and the chest stays.
    void OnOpenChest();

    void Start() override;
    void OnEnable() override { InShowing = true; }
    void OnDisable() override { InShowing = false; }

protected:
    virtual ChestRow* Row() const = 0;

private:
    int clickId_ = -1;
};
