/*
 * Plays promoted entries through three slots: a picture while the video is fetched, then the
 * video, then an icon, after which the group moves to the next entry or reports completion.
 * InitAdsInfo stores the entries and callbacks, and PlayAdsGroupByIndex starts one showing of one
 * entry. Each showing gets a new number in showing_, and the video and icon callbacks carry the
 * number they were made for, so late ones from an earlier showing do nothing. EnableShowAds is
 * turned off on completion and blocks further play until InitAdsInfo or OnDisable turns it on.
 */
#include "monetisation/CrossPromotionAdsGroup.h"

#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsResourcesMgr.h"
#include "monetisation/PictureAds.h"
#include "monetisation/VideoAds.h"

namespace {
constexpr float kPictureStay = 10.0f;
constexpr float kIconStay = 3.0f;
}  // namespace

std::string CrossPromotionAdsGroup::GamePkg() const {
    return CrossPromotionAdsInfos.empty() ? std::string() : CurCrossPromotionAdsInfo.GameUrl;
}

void CrossPromotionAdsGroup::InitAdsInfo(std::vector<CrossPromotionAdsInfo> infos, ::AdsPlayType playType,
                                         std::function<void()> onAdsStart, std::function<void()> onAdsCompleted,
                                         bool show) {
    OnAdsStart = std::move(onAdsStart);
    OnAdsCompleted = std::move(onAdsCompleted);
    CalledStartAct = false;
    // Must be set before ShowAdsGroup below, since a group that has completed would otherwise
    // refuse to play.
    EnableShowAds = true;
    CurGroupIndex = 0;
    AdsPlayType = playType;
    HideAllAds();
    CrossPromotionAdsInfos = std::move(infos);
    if (show) ShowAdsGroup();
}

void CrossPromotionAdsGroup::ShowAdsGroup() {
    switch (AdsPlayType) {
        case ::AdsPlayType::PlayInTurn: PlayAdsGroupByIndex(0, true); break;
        case ::AdsPlayType::PlayFirstOne: PlayAdsGroupByIndex(0, false); break;
        case ::AdsPlayType::PlayLastOne:
            // An empty list gives -1 here, which does no harm because PlayAdsGroupByIndex returns
            // on an empty list before using the index.
            PlayAdsGroupByIndex(static_cast<int>(CrossPromotionAdsInfos.size()) - 1, false);
            break;
    }
}

void CrossPromotionAdsGroup::PlayAdsGroupByIndex(int index, bool autoMovetoNext) {
    if (!EnableShowAds || CrossPromotionAdsInfos.empty()) return;
    // Wraps past the end: with three entries, index 3 becomes 0, so playing in turn starts over
    // after the last entry.
    if (index < 0 || index >= static_cast<int>(CrossPromotionAdsInfos.size())) index = 0;
    CurGroupIndex = index;
    CurCrossPromotionAdsInfo = CrossPromotionAdsInfos[index];
    // From here on the video and icon callbacks of the previous showing no longer match and drop
    // out.
    ++showing_;
    videoRefetched_ = false;

    if (GamePictureAds) {
        GamePictureAds->InitPictureAdsInfo(CurCrossPromotionAdsInfo.GetGamePictureAdsInfo(), PictureType::GamePicture,
                                           true, 3, kPictureStay);
        eng::Ref<CrossPromotionAdsGroup> self(this);
        GamePictureAds->OnPictureLoadedAct = [self] {
            if (auto* g = self.get()) g->CallStartAct();
        };
        // If the picture finishes first, the whole group completes. EnableShowAds is then off, so
        // a video that arrives later is ignored.
        GamePictureAds->OnAdsShowFinishAct = [self] {
            if (auto* g = self.get()) g->OnShowCompleted();
        };
    }
    RequestVideo(autoMovetoNext);
}

void CrossPromotionAdsGroup::RequestVideo(bool autoMovetoNext) {
    AdsResourcesMgr* cache = AdsResourcesMgr::Instance();
    // Without the cache there is no video, and the showing rests on the picture alone.
    if (!cache) return;
    eng::Ref<CrossPromotionAdsGroup> self(this);
    const int showing = showing_;
    // The entry is copied because the download may end after the group has moved on and
    // CurCrossPromotionAdsInfo has changed.
    const CrossPromotionAdsInfo entry = CurCrossPromotionAdsInfo;
    cache->LoadVideo(entry.VideoUrl, entry.VideoId, [self, showing, entry, autoMovetoNext](const std::string& path) {
        CrossPromotionAdsGroup* g = self.get();
        if (!g || !g->EnableShowAds || g->showing_ != showing || !g->VideoAds) return;
        if (g->VideoAds->GameVideo) {
            // A cached clip that cannot be played is dropped and fetched once more in this showing.
            g->VideoAds->GameVideo->OnVideoError = [self, showing, entry, autoMovetoNext] {
                CrossPromotionAdsGroup* group = self.get();
                if (!group || group->showing_ != showing) return;
                if (group->VideoAds) group->VideoAds->Hide();
                // The file must go before the new request, or LoadVideo would find it again and
                // hand back the same broken clip.
                AdsResourcesMgr::ForgetVideo(entry.VideoId);
                // A second failure in the same showing still deletes the file but stops here, so a
                // clip that is broken at its source is not downloaded in a loop.
                if (group->videoRefetched_) return;
                group->videoRefetched_ = true;
                group->RequestVideo(autoMovetoNext);
            };
        }
        // Called after OnVideoError is set, so that an error raised while the clip is being opened
        // is already handled.
        g->VideoAds->InitVideoInfo(
            path, entry.GameUrl,
            [self, showing] {
                CrossPromotionAdsGroup* group = self.get();
                if (!group || group->showing_ != showing) return;
                // The picture stays up until the video calls back, which avoids an empty slot
                // during the download.
                if (group->GamePictureAds) group->GamePictureAds->Hide();
                group->CallStartAct();
            },
            [self, showing, autoMovetoNext] {
                CrossPromotionAdsGroup* group = self.get();
                if (group && group->showing_ == showing) group->OnVideoCompleted(autoMovetoNext);
            },
            entry.LoopTimes);
    });
}

void CrossPromotionAdsGroup::OnVideoCompleted(bool autoMovetoNext) {
    if (VideoAds) VideoAds->Hide();
    if (!GameIconAds) return;
    // The icon is asked at the large picture's size, as the slot lays it out.
    GameIconAds->InitPictureAdsInfo(CurCrossPromotionAdsInfo.GetGameIconAdsInfo(), PictureType::GamePicture, true, 3,
                                    kIconStay);
    eng::Ref<CrossPromotionAdsGroup> self(this);
    const int showing = showing_;
    GameIconAds->OnAdsShowFinishAct = [self, showing, autoMovetoNext] {
        CrossPromotionAdsGroup* g = self.get();
        if (!g || g->showing_ != showing) return;
        if (autoMovetoNext) {
            if (g->GameIconAds) g->GameIconAds->Hide();
            // The index may run past the end; PlayAdsGroupByIndex wraps it.
            g->PlayAdsGroupByIndex(g->CurGroupIndex + 1, true);
        } else {
            g->OnShowCompleted();
        }
    };
}

// Reached both when the picture has loaded and when the video starts. Whichever comes first runs
// the callback, once for each InitAdsInfo even when several entries play.
void CrossPromotionAdsGroup::CallStartAct() {
    if (CalledStartAct) return;
    CalledStartAct = true;
    if (OnAdsStart) {
        // A copy is called because the callback may use InitAdsInfo, which would replace
        // OnAdsStart while it is still running.
        auto act = OnAdsStart;
        act();
    }
}

void CrossPromotionAdsGroup::HideAllAds() {
    if (VideoAds) VideoAds->Hide();
    if (GamePictureAds) GamePictureAds->Hide();
    if (GameIconAds) GameIconAds->Hide();
}

void CrossPromotionAdsGroup::OnShowCompleted() {
    // Turned off before the callback, so that a callback which starts a new group through
    // InitAdsInfo keeps its setting.
    EnableShowAds = false;
    if (OnAdsCompleted) {
        auto act = OnAdsCompleted;
        act();
    }
}

void CrossPromotionAdsGroup::OnDisable() {
    // Turned on again so that a group which had completed can be replayed with ShowAdsGroup once
    // it is enabled, without a new InitAdsInfo.
    EnableShowAds = true;
    HideAllAds();
}

CARLOT_REGISTER_COMPONENT(CrossPromotionAdsGroup, .Field("VideoAds", &CrossPromotionAdsGroup::VideoAds)
                                                      .Field("GamePictureAds", &CrossPromotionAdsGroup::GamePictureAds)
                                                      .Field("GameIconAds", &CrossPromotionAdsGroup::GameIconAds))
