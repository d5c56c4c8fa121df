#pragma once
// The player's own row pinned under the ranking list: rank, medal, country, nickname and the
// value of the shown tab, all from the save; the server only supplies the rank.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"


class PlayerRankInfo : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> MedalContent;
    eng::Ref<eng::GameObject> PlayerPhotos;
    eng::Ref<eng::GameObject> Nickname;
    eng::Ref<eng::GameObject> RankText;
    eng::Ref<eng::GameObject> CountryText;
    eng::Ref<eng::GameObject> RankDataText;
    eng::Ref<eng::GameObject> LoadingTip;

    void SetLoading();
    // rankType is the panel's tab (UIRank::GroupTap as a number: Level 0, Score 1).
    void Reflesh(int rankType, int rank);
    void Update() override;

private:
    void ShowNickname();
};
