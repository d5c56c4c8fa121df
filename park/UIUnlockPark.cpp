/*
 * Unlocks one park slot after a rewarded video and writes the result through the store, timer and
 * board that the config supplies. The slot id comes by message and is kept in ParkId until the
 * reward uses it. On focus the buttons stay hidden until the panel has popped in, then slide up,
 * and the end of the video button's slide allows closing. The close button may bring an
 * interstitial, while the video route does not ask for one.
 */
#include "park/UIUnlockPark.h"

#include <utility>

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"
#include "park/MergeInfoMgr.h"
#include "park/PanelParts.h"
#include "park/ParksUnlockMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

UIUnlockPark::UIUnlockPark()
    : UIUnlockPark({"UnlockPark", []() -> ParkStore& { return MergeInfoMgr::Instance(); },
                    []() -> ParkUnlockTimer& { return ParksUnlockMgr::Instance(); },
                    [] {
                        // The normal board comes first; the pass mode's board is refreshed only
                        // when there is no PlayManager. With neither, nothing is redrawn here.
                        if (PlayManager* play = PlayManager::Instance()) {
                            play->RefleshPark();
                        } else if (PMPlayMgr* pass = PMPlayMgr::Instance()) {
                            pass->RefleshPark();
                        }
                    }}) {}

UIUnlockPark::UIUnlockPark(UnlockParkConfig config) : config_(std::move(config)) {}

void UIUnlockPark::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("Close"), [this] { OnClose(); });
    PanelParts::OnReward(Child("UnlockByVideo"), [this] { OnUnlockByVideo(); });
}

void UIUnlockPark::ReceiveMessage() {
    ReceiveMsg(config_.channel, [this](const MessageKeyValue& kv) {
        if (kv.key != "ParkId") return;
        if (const std::string* id = kv.Get<std::string>()) ParkId = *id;
    });
}

void UIUnlockPark::OnFocused() {
    eng::GameObject* close = Child("Close");
    eng::GameObject* video = Child("UnlockByVideo");
    PanelParts::SetShown(video, false);
    PanelParts::SetShown(close, false);
    EnableClose = false;
    eng::GameObject* root = Child("Root");
    if (!root) return;
    // The refs are tested again in the callback, because the buttons may be gone by the time the
    // entry animation ends.
    eng::Ref<eng::GameObject> closeRef = close;
    eng::Ref<eng::GameObject> videoRef = video;
    PanelEntry::PopIn(root->transform(), [this, closeRef, videoRef] {
        PanelParts::SetShown(closeRef.get(), true);
        PanelParts::SetShown(videoRef.get(), true);
        if (closeRef) ShowDownUpAnimation(closeRef->transform(), kButtonDrop, kButtonRise, nullptr);
        if (videoRef)
            ShowDownUpAnimation(videoRef->transform(), kButtonDrop, kButtonRise,
                                [this] { EnableClose = true; });
    });
}

// With the 76 unit drop, a button resting at y 100 starts at 24 and is back at 100 after 0.4 s.
void UIUnlockPark::ShowDownUpAnimation(eng::Transform* trf, float distance, float time,
                                       std::function<void()> completedAct) {
    if (!trf) return;
    // A button still on its way back is finished first, so its place is where it rests.
    eng::Tweens::Kill(trf, true);
    const eng::Vector3 place = trf->localPosition();
    trf->SetLocalPosition(place - eng::Vector3(0, distance, 0));
    eng::Tween slide = eng::Tweens::DOLocalMove(trf, place, time);
    if (completedAct) slide.OnComplete(std::move(completedAct));
}

void UIUnlockPark::OnClose() {
    if (!EnableClose) return;
    MusicManager::Instance().PlayShotMusic("Hide");
    UIManager::HideUI(tag_);
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

void UIUnlockPark::OnUnlockByVideo() {
    // The store is changed first because the board refresh re-reads it; refreshing before the
    // unlock would still draw the slot as locked.
    config_.store().UnlockPark(ParkId);
    config_.timer().OnSlotOpened();
    if (config_.refreshBoard) config_.refreshBoard();
    UIManager::HideUI(tag_);
    eng::Tweens::DelayedCall(
        kSoundDelay, [] { MusicManager::Instance().PlayShotMusic(ParkUnlockTimer::kUnlockSound); }, true);
}

CARLOT_REGISTER_PANEL(UIUnlockPark)
