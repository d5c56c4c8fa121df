/*
 * Shows a mode's stored chests and handles the tap that opens one. The store decides which slots
 * are full; OnEnable copies that to the screen, and OnOpenChest changes the store first and the
 * row afterwards. Both classes reach the store through the virtual Store and Row.
 */
#include "core/ChestRow.h"

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "park/PlayerEnergyMgr.h"

void ChestRow::OnEnable() {
    for (size_t i = 0; i < ChestItems.size(); ++i) {
        ChestRowItem* item = ChestItems[i].get();
        // A missing item counts as an empty slot, so its background still shows.
        const bool full = item && Store().IsChestEnable(item->ChestId);
        if (i < ChestBGs.size() && ChestBGs[i]) ChestBGs[i]->SetActive(!full);
        if (!item) continue;
        item->gameObject()->SetActive(full);
        if (full) item->Init();
    }
}

void ChestRow::Update() {
    if (!TapChestTip) return;
    // Only the first position is considered for the hint, even when a later slot holds a cheaper
    // chest.
    const ChestRowItem* first = ChestItems.empty() ? nullptr : ChestItems.front().get();
    const bool shown = !Store().ClickedChest() && first && first->InShowing &&
                       PlayerPrefsManager::Instance().PlayerEnergy() >= first->OpenEnergy();
    TapChestTip->SetActive(shown);
}

void ChestRow::OnChestClicked(int index) {
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    if (i < ChestItems.size() && ChestItems[i]) ChestItems[i]->gameObject()->SetActive(false);
    if (i < ChestBGs.size() && ChestBGs[i]) ChestBGs[i]->SetActive(true);
}

void ChestRowItem::Init() {
    // Without a row or a record the default unit applies, with an energy price of 0.
    ChestInfo = Row() ? Row()->Store().GetChestInfo(ChestId).value_or(ChestUnit{}) : ChestUnit{};
    if (EnergyText) EnergyText->SetText(std::to_string(ChestInfo.OpenEnergy));
}

void ChestRowItem::Start() {
    // A clickId_ of 0 or more means the listener is already added; a second one would run the
    // opening twice per tap.
    if (!OpenChest || clickId_ >= 0) return;
    // The weak reference lets a click that comes after the item is destroyed do nothing.
    eng::Ref<ChestRowItem> self(this);
    clickId_ = OpenChest->onClick.AddListener([self] {
        if (self) self->OnOpenChest();
    });
}

void ChestRowItem::OnOpenChest() {
    ChestRow* row = Row();
    if (!row) return;
    ChestStore& store = row->Store();
    // A chest shown from an older record than the store's (the slot already emptied) opens nothing.
    if (!store.IsChestEnable(ChestId)) {
        row->OnChestClicked(ChestIndex);
        return;
    }
    // Payment comes before any change to the store, so a refused payment leaves the chest and its
    // gems untouched.
    if (!PlayerEnergyMgr::Instance().UseEnergy(OpenEnergy())) {
        UIManager::ShowUI("UIEnergyShop");
        return;
    }
    const int id = ChestId;
    store.RemoveChest(id);
    store.OnClaimChest();
    row->OnChestClicked(ChestIndex);
    // Sent last, when the slot is already empty and the gems are paid, so receivers can read the
    // final state.
    MessageMgr::SendMessage(store.Config().claimedChannel, {"Claimed", id});
}
