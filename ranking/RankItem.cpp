/*
 * Draws one list row from the shared RankData, with ItemID as the index into its rows. RefleshItem
 * places the row and may redraw it, RefleshSelf fills every label from the fetched data, and
 * Update then puts the saved nickname over the fetched one on the player's own row.
 */
#include "ranking/RankItem.h"

#include "core/PlayerPrefsManager.h"
#include "ranking/RankData.h"
#include "ranking/RankRowLook.h"

using namespace RankRowLook;

namespace {
constexpr const char* kRowTemplate = "UIPrefab\\RankItem";
}

RankType RankItem::RankType = RankType::Level;

namespace {
eng::GameObject* Named(const std::map<std::string, eng::Ref<eng::GameObject>>& objects, const std::string& name) {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second.get();
}
}  // namespace

void RankItem::Load(eng::RectTransform* Content) { LoadItem(kRowTemplate, Content); }

void RankItem::RefleshItem(int ID, eng::Vector3 Position, bool refleshItem) {
    InitPosition(Position);
    ItemID = ID;
    // Without the refresh the row takes the new index but its labels still show the old entry
    // until RefleshSelf runs.
    if (refleshItem) RefleshSelf();
}

void RankItem::RefleshSelf() {
    RankData* data = RankData::Instance();
    // With no list or an index outside it, the row keeps its last look and flags.
    if (!data || ItemID < 0 || ItemID >= data->RankCount()) return;
    const GameStruct::HighestLevel& row = data->RankScores[static_cast<size_t>(ItemID)];
    IsPlayerSelf = false;
    // Clearing this on every redraw lets Update write the saved nickname again after the fetched
    // one has been drawn below.
    SetedPlayerNickName = false;
    eng::GameObject* rankText = Named(UIObjects, "RankText");
    eng::GameObject* medals = Named(UIObjects, "MedalContent");
    SetLabel(rankText, "#" + std::to_string(row.PlayerRank));
    SetLabel(Named(UIObjects, "CountryText"), CountryName(row.County));
    SetLabel(Named(UIObjects, "RankDataText"), RankType == ::RankType::Level
                                                   ? "Lv " + std::to_string(row.Level)
                                                   : WholeNumber(row.MaxDistance));
    SetLabel(Named(UIObjects, "Nickname"), row.Nickname);
    IsPlayerSelf = row.IsPlayerSelf;
    const bool numbered = row.PlayerRank > MedalCount(medals);
    RankRowLook::Show(rankText, numbered);
    RankRowLook::Show(medals, !numbered);
    if (!numbered) ShowMedal(medals, row.PlayerRank);
    ShowRandomAvatar(Named(UIObjects, "PlayerPhotos"));
}

void RankItem::Update() {
    if (!IsShow || !IsPlayerSelf || SetedPlayerNickName) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    if (prefs.SetedNickname() != 1) return;
    SetLabel(Named(UIObjects, "Nickname"), prefs.PlayerNickname());
    // Stops the label from being written each frame. While no nickname is saved the flag stays
    // false, so the check repeats until there is one.
    SetedPlayerNickName = true;
}

CARLOT_REGISTER_SCROLL_ITEM(RankItem)
