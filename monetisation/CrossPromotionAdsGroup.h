#pragma once
// The slot group of the cross-promotion: for each entry of a showing it puts up the large picture
// while the app's video downloads, then the video, then the app's icon, and reports the showing's
// start (once) and completion to whoever started it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "monetisation/CrossPromotionMgr.h"

class PictureAds;
class VideoAds;

enum class AdsPlayType { PlayInTurn = 0, PlayFirstOne = 1, PlayLastOne = 2 };

class CrossPromotionAdsGroup : public eng::Behaviour {
public:
    eng::Ref<::VideoAds> VideoAds;
    eng::Ref<PictureAds> GamePictureAds;
    eng::Ref<PictureAds> GameIconAds;
    std::vector<CrossPromotionAdsInfo> CrossPromotionAdsInfos;
    CrossPromotionAdsInfo CurCrossPromotionAdsInfo;
    int CurGroupIndex = 0;
    ::AdsPlayType AdsPlayType = ::AdsPlayType::PlayFirstOne;
    bool CalledStartAct = false;
    bool EnableShowAds = false;
    std::function<void()> OnAdsStart;
    std::function<void()> OnAdsCompleted;

    // The current entry's package id, or empty.
    std::string GamePkg() const;

    void InitAdsInfo(std::vector<CrossPromotionAdsInfo> infos, ::AdsPlayType playType, std::function<void()> onAdsStart,
                     std::function<void()> onAdsCompleted, bool show);
    void ShowAdsGroup();
    void PlayAdsGroupByIndex(int index, bool autoMovetoNext);
    void HideAllAds();
    void OnShowCompleted();

    void OnDisable() override;

private:
    void CallStartAct();
    void RequestVideo(bool autoMovetoNext);
    void OnVideoCompleted(bool autoMovetoNext);
    int showing_ = 0;  // media that arrive for an earlier showing or entry are not played
    bool videoRefetched_ = false;
};
