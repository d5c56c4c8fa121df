#pragma once
// The weekly ranking screen: two tabs (Level and Score), each this week's top 200 rows with the
// player's own row pinned below; a loading view that retries every 10 seconds while the answer is
// awaited; and the nickname entry, saved and uploaded at once.
#include <string>

#include "core/UIBase.h"
#include "core/UIScrollViewY.h"
#include "engine/ui/InputField.h"
#include "ranking/PlayerRankInfo.h"
#include "ranking/RankData.h"
#include "ranking/RankLoading.h"

class UIRank : public UIBase {
public:
    enum class GroupTap { Level = 0, Score = 1 };

    GroupTap SelectedGroupTap = GroupTap::Level;
    RankDataFetchInfo WorldDataFetchInfo;
    RankDataFetchInfo* CurrentRankDataInfo = nullptr;

    eng::Ref<eng::GameObject> Root;
    eng::Ref<RankLoading> Loading;
    eng::Ref<eng::GameObject> NoNetwork;
    eng::Ref<eng::GameObject> ScrollContent;
    eng::Ref<UIScrollViewY> RankScroll;
    eng::Ref<eng::GameObject> RankMask;
    eng::Ref<eng::GameObject> Close;
    eng::Ref<eng::GameObject> RankTapBtn;
    eng::Ref<eng::GameObject> LevelTap;
    eng::Ref<eng::GameObject> ScoreTap;
    eng::Ref<eng::InputField> NickNameInput;
    eng::Ref<::PlayerRankInfo> PlayerSelfInfo;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;

    void LoadLevelData(RankDataFetchInfo& fetchInfo, bool withCountry);
    void LoadScoreData(RankDataFetchInfo& fetchInfo, bool withCountry);
    void OnClick(eng::GameObject* Go);
    void SetTapState(eng::GameObject* tapObj, bool selected, bool changeSibling, bool show);
    // The nickname typed into the field.
    void OnNicknameSubmit(const std::string& text);

private:
    void StartFetch(RankDataFetchInfo& fetchInfo, bool byLevel);
    void SelectTap(GroupTap tap);
    void CloseRank();
};
