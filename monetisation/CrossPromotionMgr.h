#pragma once
// The list of our other apps that the game promotes in small slots: fetched once per start of the
// promotion object from the list address of the build, ordered, without our own entry, and the
// rotation that decides which entry the next showing plays.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Json.h"
#include "engine/net/Http.h"

class CrossPromotionAdsGroup;

// What a picture slot shows: the picture's address, its cache id and the app it opens.
struct PictureAdsInfo {
    std::string Url;
    std::string PId;
    std::string GameUrl;
    bool PictureInfoEnable() const { return !Url.empty() && !GameUrl.empty(); }
};

// One promoted app of the list.
struct CrossPromotionAdsInfo {
    std::string GameUrl;  // the app's store package id
    std::string VideoUrl;
    std::string VideoId;
    std::string PictureUrl;
    std::string PictureId;
    std::string IconUrl;
    std::string IconId;
    int LoopTimes = 0;  // extra plays after the first; negative: plays until the slot goes
    int ShowOrder = 0;
    int ShowTimes = 0;  // showings in a row before the next entry (at least one)

    bool VideoInfoEnable() const { return !VideoUrl.empty() && !GameUrl.empty(); }
    bool PictureInfoEnable() const { return !PictureUrl.empty() && !IconUrl.empty() && !GameUrl.empty(); }
    PictureAdsInfo GetGamePictureAdsInfo() const { return {PictureUrl, PictureId, GameUrl}; }
    PictureAdsInfo GetGameIconAdsInfo() const { return {IconUrl, IconId, GameUrl}; }
};
CARLOT_JSON_RECORD(CrossPromotionAdsInfo, GameUrl, VideoUrl, VideoId, PictureUrl, PictureId, IconUrl, IconId,
                   LoopTimes, ShowOrder, ShowTimes)

struct CrossPromotionInfosConfig {
    std::vector<CrossPromotionAdsInfo> Infos;

    // By ShowOrder, ascending.
    void Sort();
    // Drops every entry of this app itself (its package id is a build setting).
    void DeleteSelfInfo();
};
CARLOT_JSON_RECORD(CrossPromotionInfosConfig, Infos)

class CrossPromotionMgr : public eng::Behaviour {
public:
    using ClickHandler = std::function<void(const std::string& packageId)>;

    // The promotion object of the scene; nullptr when the scene has none.
    static CrossPromotionMgr* Instance();

    eng::Ref<eng::GameObject> Root;
    eng::Ref<CrossPromotionAdsGroup> AdsGroup;
    CrossPromotionInfosConfig CrossPromotionInfos;
    CrossPromotionAdsInfo CurCrossPromotionAdsInfo;
    int CurShowIndex = 0;
    int ShowedTimes = 0;

    bool LoadConfigCompleted() const { return loadConfigCompleted_; }
    // The fetch of the list; started on the first frame with the build's list address.
    eng::Routine LoadConfig(std::string configUrl);
    // One showing of the current entry in the slot group; false while the list is not loaded or
    // holds no entry.
    bool ShowOnce(std::function<void()> startedAct, std::function<void()> completedAct);
    // Every entry one after the other, wrapping around; nothing while the list is not loaded.
    void ShowInTurn(std::function<void()> startedAct, std::function<void()> completedAct);
    // Adds a handler told the package id of every tapped picture or video slot.
    static void SetOnAdClicked(ClickHandler handler);
    void Hide();
    void SetParent(eng::Transform* parent, float localPos_x, float localPos_y, float localPos_z, float scale);
    // The package id of the group's current entry, or empty.
    std::string PlayingVideoAdsGameUrl() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnConfigFetched(const eng::HttpResponse& response);
    bool loadConfigCompleted_ = false;
};
