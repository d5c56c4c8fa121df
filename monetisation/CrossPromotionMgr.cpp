/*
 * Fetches the list of promoted apps, orders it, removes this app's own entry and hands entries to
 * the slot group for showing. Start launches LoadConfig, whose request completion calls
 * OnConfigFetched; only a list that parses sets loadConfigCompleted_, and until then ShowOnce and
 * ShowInTurn do nothing. ShowOnce walks the list through CurShowIndex and ShowedTimes, which carry
 * over from one showing to the next, while ShowInTurn gives the group the whole list and leaves
 * that rotation untouched.
 */
#include "monetisation/CrossPromotionMgr.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/net/Http.h"
#include "monetisation/CrossPromotionAdsGroup.h"
#include "monetisation/PictureAds.h"
#include "monetisation/VideoAds.h"
#include "platform/BuildSettings.h"

namespace {
eng::Ref<CrossPromotionMgr> gInstance;
}  // namespace

// Entries with an equal ShowOrder keep the order the list gave them: orders 2, 1, 2 become 1, then
// the first 2, then the second.
void CrossPromotionInfosConfig::Sort() {
    std::stable_sort(Infos.begin(), Infos.end(), [](const CrossPromotionAdsInfo& a, const CrossPromotionAdsInfo& b) {
        return a.ShowOrder < b.ShowOrder;
    });
}

void CrossPromotionInfosConfig::DeleteSelfInfo() {
    const std::string self = BuildSettings::Load(eng::Application::persistentDataPath()).packageId;
    std::erase_if(Infos, [&](const CrossPromotionAdsInfo& info) { return info.GameUrl == self; });
}

CrossPromotionMgr* CrossPromotionMgr::Instance() {
    return gInstance.get();
}

void CrossPromotionMgr::Awake() {
    gInstance = eng::Ref<CrossPromotionMgr>(this);
}

// Clears the instance only if it is still this object: if a second manager has woken since, its
// Awake took the place over and must keep it.
void CrossPromotionMgr::OnDestroy() {
    if (gInstance.get() == this) gInstance = {};
}

void CrossPromotionMgr::Start() {
    StartCoroutine(LoadConfig(BuildSettings::Load(eng::Application::persistentDataPath()).crossPromotionUrl));
}

// configUrl is taken by value because the coroutine can outlive the call in Start; a reference to
// that temporary string would dangle once the routine suspends.
eng::Routine CrossPromotionMgr::LoadConfig(std::string configUrl) {
    if (configUrl.empty()) co_return;  // a build without a list promotes nothing
    // The answer is taken in the request's completion: the promotion object travels between
    // panels, and a panel closing while the list is on its way stops this routine, not the fetch.
    eng::Ref<CrossPromotionMgr> self(this);
    std::shared_ptr<eng::HttpRequest> request = eng::Http::Get(configUrl, [self](const eng::HttpResponse& response) {
        if (CrossPromotionMgr* mgr = self.get()) mgr->OnConfigFetched(response);
    });
    auto done = [request] { return request->isDone(); };
    co_await eng::WaitUntil(done);
}

void CrossPromotionMgr::OnConfigFetched(const eng::HttpResponse& response) {
    if (!response.ok()) {
        eng::Log::Info("cross-promotion: no list (" + response.error + ")");
        return;
    }
    if (response.body.empty()) {
        eng::Log::Info("cross-promotion: the list is empty");
        return;
    }
    // Parsing goes into a local config, so a malformed answer returns with the previous list and
    // loadConfigCompleted_ untouched, and a list loaded earlier stays usable.
    CrossPromotionInfosConfig config;
    if (!eng::FromJsonText(response.body, config, "the cross-promotion list")) return;
    config.Sort();
    config.DeleteSelfInfo();
    CrossPromotionInfos = std::move(config);
    loadConfigCompleted_ = true;
}

bool CrossPromotionMgr::ShowOnce(std::function<void()> startedAct, std::function<void()> completedAct) {
    auto& infos = CrossPromotionInfos.Infos;
    if (!loadConfigCompleted_ || infos.empty()) return false;
    if (Root) Root->SetActive(true);
    ++ShowedTimes;
    // CurShowIndex is public and a new fetch can bring a shorter list, so an index outside the
    // list restarts at the first entry.
    if (CurShowIndex < 0 || CurShowIndex >= static_cast<int>(infos.size())) CurShowIndex = 0;
    CurCrossPromotionAdsInfo = infos[CurShowIndex];
    if (AdsGroup)
        AdsGroup->InitAdsInfo({CurCrossPromotionAdsInfo}, AdsPlayType::PlayFirstOne, std::move(startedAct),
                              std::move(completedAct), true);
    // With two entries whose ShowTimes is 2, showings 1 and 2 play entry 0, showings 3 and 4 play
    // entry 1, and then the index wraps to 0. A ShowTimes of 0 or less still gives one showing,
    // because the counter is raised before this test.
    if (ShowedTimes >= CurCrossPromotionAdsInfo.ShowTimes) {
        CurShowIndex = CurShowIndex + 1 >= static_cast<int>(infos.size()) ? 0 : CurShowIndex + 1;
        ShowedTimes = 0;
    }
    return true;
}

void CrossPromotionMgr::ShowInTurn(std::function<void()> startedAct, std::function<void()> completedAct) {
    if (!loadConfigCompleted_) return;
    if (Root) Root->SetActive(true);
    if (AdsGroup)
        AdsGroup->InitAdsInfo(CrossPromotionInfos.Infos, AdsPlayType::PlayInTurn, std::move(startedAct),
                              std::move(completedAct), true);
}

// One handler serves both kinds of slot: it is copied for the pictures first and moved for the
// videos last, since a moved-from std::function need not hold its target any more.
void CrossPromotionMgr::SetOnAdClicked(ClickHandler handler) {
    PictureAds::AddOnPictureAdsClickedAct(handler);
    VideoAds::AddOnVideoAdsClicked(std::move(handler));
}

void CrossPromotionMgr::Hide() {
    if (Root) Root->SetActive(false);
}

void CrossPromotionMgr::SetParent(eng::Transform* parent, float localPos_x, float localPos_y, float localPos_z,
                                  float scale) {
    // The local values are relative to the parent, so they are written after it has changed.
    // Position, rotation and scale are all replaced, so nothing of the pose under the previous
    // panel remains.
    eng::Transform* t = transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(eng::Vector3(localPos_x, localPos_y, localPos_z));
    t->SetLocalRotation(eng::Quaternion::identity());
    t->SetLocalScale(eng::Vector3(scale, scale, scale));
}

std::string CrossPromotionMgr::PlayingVideoAdsGameUrl() const {
    return AdsGroup ? AdsGroup->GamePkg() : std::string();
}

CARLOT_REGISTER_COMPONENT(CrossPromotionMgr, .Field("Root", &CrossPromotionMgr::Root)
                                                 .Field("AdsGroup", &CrossPromotionMgr::AdsGroup))
