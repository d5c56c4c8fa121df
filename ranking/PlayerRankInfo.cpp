/*
 * Draws the pinned row in two phases: SetLoading hides rank and medals while a fetch runs, then
 * Reflesh fills them in from the fetched rank. The nickname follows neither phase, as Update
 * rewrites it from the save on every frame. A name saved while the panel is open therefore appears
 * without a new fetch.
 */
#include "ranking/PlayerRankInfo.h"

#include "core/PlayerPrefsManager.h"
#include "engine/data/ComponentRegistry.h"
#include "ranking/RankRowLook.h"

using namespace RankRowLook;

void PlayerRankInfo::ShowNickname() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    SetLabel(Nickname.get(), prefs.SetedNickname() == 1 ? prefs.PlayerNickname() : "You");
}

void PlayerRankInfo::SetLoading() {
    Show(LoadingTip.get(), true);
    Show(RankText.get(), false);
    Show(MedalContent.get(), false);
    SetLabel(RankDataText.get(), "Loading");
    SetLabel(CountryText.get(), CountryName(PlayerPrefsManager::Instance().PlayerCountry()));
    ShowRandomAvatar(PlayerPhotos.get());
    ShowNickname();
}

void PlayerRankInfo::Update() { ShowNickname(); }

void PlayerRankInfo::Reflesh(int rankType, int rank) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    Show(LoadingTip.get(), false);
    Show(MedalContent.get(), true);
    // These numbers are the panel's tabs, not the RankType enum, where 1 means Level; passing that
    // enum here would swap distance and level.
    if (rankType == 1) {
        SetLabel(RankDataText.get(), WholeNumber(prefs.RecordDistance()));
    } else {
        SetLabel(RankDataText.get(), "Lv " + std::to_string(prefs.ChallengePlayCurrentLv()));
    }
    SetLabel(RankText.get(), "#" + std::to_string(rank));
    // With three medal children, rank 3 lights a medal and hides the number, while rank 4 shows
    // "#4" and no medal. Rank 0 shows neither.
    Show(RankText.get(), rank > MedalCount(MedalContent.get()));
    ShowMedal(MedalContent.get(), rank);
}

CARLOT_REGISTER_COMPONENT(PlayerRankInfo, .Field("MedalContent", &PlayerRankInfo::MedalContent)
                                              .Field("PlayerPhotos", &PlayerRankInfo::PlayerPhotos)
                                              .Field("Nickname", &PlayerRankInfo::Nickname)
                                              .Field("RankText", &PlayerRankInfo::RankText)
                                              .Field("CountryText", &PlayerRankInfo::CountryText)
                                              .Field("RankDataText", &PlayerRankInfo::RankDataText)
                                              .Field("LoadingTip", &PlayerRankInfo::LoadingTip))
