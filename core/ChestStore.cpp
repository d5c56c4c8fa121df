/*
 * Keeps a mode's chest slots in a saved record and pays the gems for opened chests. Init must run
 * before the other calls, as it fills the slots and counts the full ones. AddChest and RemoveChest
 * then keep record and count in step and save each change. Removing a chest and paying for it are
 * separate calls, which the caller pairs.
 */
#include "core/ChestStore.h"

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/SavedText.h"

namespace {
::Chests FirstRunChests() {
    ::Chests c;
    // Ids start at 1, so slot index 0 holds id 1.
    for (int id = 1; id <= ChestStore::MaxChestCout; ++id)
        c.Items.push_back({id, -1, false});
    return c;
}
}  // namespace

void ChestStore::Init() {
    // A record without a single slot could never hold a chest again, so it counts as damaged.
    const auto hasSlots = [](const ::Chests& c) { return !c.Items.empty(); };
    if (SavedText::LoadRecord<::Chests>(config_.key, chests_, hasSlots) != SavedText::RecordState::Loaded) {
        chests_ = FirstRunChests();
        SaveChestInfo();
    }
    // The count is not saved; it is rebuilt from the flags, which also makes a repeated Init
    // harmless.
    chestCount_ = 0;
    for (const ChestUnit& u : chests_.Items)
        chestCount_ += u.Enable ? 1 : 0;
}

void ChestStore::AddChest(int openEnergy) {
    for (ChestUnit& u : chests_.Items) {
        if (u.Enable) continue;
        u.Enable = true;
        u.OpenEnergy = openEnergy;
        ++chestCount_;
        SaveChestInfo();
        return;
    }
}

void ChestStore::RemoveChest(int id) {
    for (ChestUnit& u : chests_.Items) {
        if (u.ChestId != id) continue;
        // Only the flag is cleared; the old price stays in the slot until AddChest overwrites it.
        u.Enable = false;
        SaveChestInfo();
        if (chestCount_ > 0) --chestCount_;
        return;
    }
}

std::optional<ChestUnit> ChestStore::GetChestInfo(int id) const {
    for (const ChestUnit& u : chests_.Items)
        if (u.ChestId == id) return u.Clone();
    return std::nullopt;
}

bool ChestStore::IsChestEnable(int id) const {
    std::optional<ChestUnit> u = GetChestInfo(id);
    return u && u->Enable;
}

int ChestStore::GetFirstEnableChestIndex() const {
    for (size_t i = 0; i < chests_.Items.size(); ++i)
        if (chests_.Items[i].Enable) return static_cast<int>(i);
    return -1;
}

bool ChestStore::ClickedChest() const {
    return eng::PlayerPrefs::GetInt(config_.clickedKey, 0) != 0;
}

bool ChestStore::EnableOpenChest() const {
    // Compares with the fixed minimum, not with a chest's own price: at 15 energy this is true
    // even if the stored chest costs 20.
    return chestCount_ > 0 && PlayerPrefsManager::Instance().PlayerEnergy() >= MinOpenEnergy;
}

int ChestStore::DrawGems() const {
    const float r = eng::Random::value();
    const auto& b = config_.drawBounds;
    const float bound = r < 0.5f ? b[0] : r < 0.75f ? b[1] : r < 0.9f ? b[2] : b[3];
    // The cast drops the fraction: r = 0.6 picks the second bound, and with a bound of 4 a draw of
    // 3.7 pays 3 gems.
    return static_cast<int>(eng::Random::Range(1.0f, bound));
}

int ChestStore::OnClaimChest() {
    int gems = 0;
    // Drawing here uses up random values even when the fixed first reward replaces the result, so
    // it affects the draws that follow.
    if (config_.drawBeforeFirstRule) gems = DrawGems();
    // Must be read before the flag is set below, or the first chest would never get its fixed
    // reward.
    if (!ClickedChest())
        gems = FirstChestGems;
    else if (!config_.drawBeforeFirstRule)
        gems = DrawGems();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), gems));
    // The panel is opened before the message so that it can be there to take the count.
    UIManager::ShowUI("UIGemRewardTip");
    MessageMgr::SendMessage("GemRewardTip", {"Count", gems});
    eng::PlayerPrefs::SetInt(config_.clickedKey, 1);
    return gems;
}

void ChestStore::SaveChestInfo() const {
    eng::PlayerPrefs::SetString(config_.key, eng::DumpJson(eng::ToJson(chests_)));
}
