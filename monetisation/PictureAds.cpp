/*
 * Loads one promoted picture into a slot, times it and reports taps. InitPictureAdsInfo resets the
 * slot for a record, ShowPicture asks the cache for the image, and its callback reveals it and
 * lets Update start counting. A tap opens the store page and then tells the handlers shared by all
 * slots.
 */
#include "monetisation/PictureAds.h"

#include "core/AndroidBase.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsResourcesMgr.h"
#include "monetisation/PromotionCallbacks.h"

namespace {
using PromotionCallbacks::RunOnce;

// A function-local static is built on first use, so a handler can be added at any time without
// depending on the start-up order of globals.
PromotionCallbacks::ClickListeners& ClickActs() {
    static PromotionCallbacks::ClickListeners listeners;
    return listeners;
}
}  // namespace

void PictureAds::AddOnPictureAdsClickedAct(ClickAct act) {
    ClickActs().Add(std::move(act));
}

eng::Vector2 PictureAds::GetPictureSize(PictureType pictureType) {
    return pictureType == PictureType::GameIcon ? eng::Vector2(192, 192) : eng::Vector2(400, 400);
}

void PictureAds::InitPictureAdsInfo(const PictureAdsInfo& info, PictureType pictureType, bool andShow,
                                    float showTimes, float stayTime) {
    gameObject()->SetActive(true);
    if (Loading) Loading->SetActive(true);
    // The old picture stays hidden until the new one arrives, so it is never shown under the new
    // record.
    if (AdsCarrierImg) AdsCarrierImg->gameObject()->SetActive(false);
    ShowedTime = 0;
    PictureLoaded = false;
    CurPictureAdsInfo = info;
    TotalShowTime = showTimes;
    TotalStayTime = stayTime;
    PictureSize = GetPictureSize(pictureType);
    // Marks earlier loads as outdated: if record A asked with 1 and record B raises this to 2, A's
    // late picture still carries 1 and is dropped.
    ++request_;
    if (andShow) ShowPicture();
}

void PictureAds::ShowPicture() {
    if (!CurPictureAdsInfo.PictureInfoEnable()) return;
    AdsResourcesMgr* cache = AdsResourcesMgr::Instance();
    if (!cache) return;
    eng::Ref<PictureAds> self(this);
    const int request = request_;
    cache->LoadPicture(CurPictureAdsInfo.Url, CurPictureAdsInfo.PId, PictureSize.x, PictureSize.y,
                       [self, request](const AdsSprite& sprite) {
                           PictureAds* slot = self.get();
                           if (!slot || slot->request_ != request) return;
                           if (slot->AdsCarrierImg) {
                               slot->AdsCarrierImg->SetSprite(sprite.name);
                               slot->AdsCarrierImg->gameObject()->SetActive(true);
                           }
                           // Time on screen counts from here, so a slow load does not use up the
                           // stay time.
                           slot->PictureLoaded = true;
                           if (slot->Loading) slot->Loading->SetActive(false);
                           slot->OnPictureLoaded();
                           RunOnce(slot->OnPictureLoadedAct);
                       });
}

void PictureAds::Hide() {
    gameObject()->SetActive(false);
}

void PictureAds::Start() {
    if (!ClickBtn) return;
    eng::Ref<PictureAds> self(this);
    ClickBtn->onClick.AddListener([self] {
        if (PictureAds* slot = self.get()) slot->OnClicked();
    });
}

void PictureAds::OnClicked() {
    if (!CurPictureAdsInfo.PictureInfoEnable()) return;
    // Copied because the hook or a handler may give the slot a new record before the last use.
    const std::string pkg = CurPictureAdsInfo.GameUrl;
    AndroidBase::JumpToMarketByPackageName(pkg, true);
    OnPictureAdsClicked();
    ClickActs().Tell(pkg);
}

void PictureAds::Update() {
    // Once the total is reached this returns every frame, so the finish is reported once per
    // record. With a stay time of 0 it is not reported at all.
    if (!PictureLoaded || ShowedTime >= TotalStayTime) return;
    ShowedTime += eng::Time::deltaTime();
    if (ShowedTime < TotalStayTime) return;
    OnAdsShowFinished();
    RunOnce(OnAdsShowFinishAct);
}

CARLOT_REGISTER_COMPONENT(PictureAds, .Field("AdsCarrierImg", &PictureAds::AdsCarrierImg)
                                          .Field("ClickBtn", &PictureAds::ClickBtn)
                                          .Field("Loading", &PictureAds::Loading)
                                          .Field("TotalStayTime", &PictureAds::TotalStayTime))
