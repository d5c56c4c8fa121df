/*
 * Shows how much of the current picture is uncovered and animates the next part after a win.
 * OnEnable sets the still state through Init, which also notes the part to reveal; ShowNewPicture,
 * called afterwards, plays that reveal as a chain of tweens. The part index ties the masks, the
 * flying parts and the percentage together, so the mask and part lists must share one order.
 */
#include "road/PlayerPictureUIs.h"

#include <cmath>

#include "core/MusicManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "monetisation/JourneyPictureMgr.h"
#include "road/PlayManager.h"

namespace {
constexpr float kStartScale = 1.3f;
constexpr float kGrowScale = 1.5f;
constexpr float kGrowTime = 0.3f;
constexpr float kFlyTime = 0.45f;
constexpr float kCountTime = 0.45f;

// Cuts the fraction off, so a count passing 37.9 shows "37%".
std::string Percent(float value) {
    return std::to_string(static_cast<int>(value)) + "%";
}

// Gives null for a negative index, one past the end or an emptied reference, so callers need just
// one check.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
}  // namespace

void PlayerPictureUIs::OnEnable() {
    // Init sets this on a win only, so an index from an earlier showing has to be cleared first.
    NewUnlockedPart = -1;
    PlayManager* play = PlayManager::Instance();
    Init(play && play->ReachEndCarCount > 0);
}

void PlayerPictureUIs::Init(bool winForm) {
    JourneyPictureMgr& pictures = JourneyPictureMgr::Instance();
    const int k = pictures.CurPictureWaitingUnlockPart();
    const std::string sprite = pictures.CurPictureImg();
    if (PictureImg) PictureImg->SetSprite(sprite);
    for (const auto& img : PicturePartsPicImg)
        if (img) img->SetSprite(sprite);
    // Each of the four parts is worth 25: with k = 2 the text reads "50%", masks 0 and 1 come off,
    // and on a win part 2 is the one to reveal.
    if (UnlockRateText) UnlockRateText->SetText(Percent(static_cast<float>(k * 25)));
    for (const auto& part : PictureParts)
        if (part) part->SetActive(false);
    // All masks go on before the first k come off, so a panel shown again for a new picture keeps
    // no old gaps.
    for (const auto& mask : PictureMasks)
        if (mask) mask->SetActive(true);
    for (int n = 0; n < k; ++n)
        if (eng::GameObject* mask = At(PictureMasks, n)) mask->SetActive(false);
    if (winForm) NewUnlockedPart = k;
}

void PlayerPictureUIs::ShowNewPicture(std::function<void()> completed) {
    const int k = NewUnlockedPart;
    eng::GameObject* part = At(PictureParts, k);
    if (k < 0 || !part) {
        // Nothing to reveal still counts as finished, so a caller waiting on completed can go on.
        if (completed) completed();
        return;
    }
    MusicManager::Instance().PlayShotMusic("Picture_Show");
    eng::Transform* trf = part->transform();
    part->SetActive(true);
    // The start is a world position, while the flight ends at local zero, which is the part's
    // place under its parent.
    if (PictureAniSpTrf) trf->SetPosition(PictureAniSpTrf->position());
    trf->SetLocalScale(eng::Vector3::one() * kStartScale);
    // The tweens may outlive the panel or the part, so the callbacks hold references they can
    // test. If either is gone when the growth ends, the chain stops there and completed is not
    // called.
    eng::Ref<PlayerPictureUIs> self(this);
    eng::Ref<eng::GameObject> flying(part);
    eng::Tweens::DOScale(trf, kGrowScale, kGrowTime).OnComplete([self, flying, k, completed] {
        if (!self || !flying) return;
        eng::Transform* t = flying->transform();
        eng::Tweens::DOScale(t, 1.0f, kFlyTime);
        // Shrinking and flying take the same time; the next step hangs on the move alone.
        eng::Tweens::DOLocalMove(t, eng::Vector3::zero(), kFlyTime).OnComplete([self, flying, k, completed] {
            if (!self) return;
            // The mask comes off only on landing, and the flying copy is hidden in the same step,
            // so the uncovered picture takes its place.
            if (eng::GameObject* mask = At(self->PictureMasks, k)) mask->SetActive(false);
            if (flying) flying->SetActive(false);
            eng::Ref<eng::Text> rate = self->UnlockRateText;
            // For k = 2 the text counts from 50 to 75. This last tween holds only the text, so
            // completed is still called if the panel goes away during the count.
            eng::Tweens::Value(static_cast<float>(k * 25), static_cast<float>((k + 1) * 25), kCountTime,
                               [rate](float v) {
                                   if (rate) rate->SetText(Percent(v));
                               })
                .OnComplete([completed] {
                    if (completed) completed();
                });
        });
    });
}

CARLOT_REGISTER_COMPONENT(PlayerPictureUIs,
                          .Field("UnlockRateText", &PlayerPictureUIs::UnlockRateText)
                              .Field("PictureImg", &PlayerPictureUIs::PictureImg)
                              .Field("PictureMasks", &PlayerPictureUIs::PictureMasks)
                              .Field("PictureParts", &PlayerPictureUIs::PictureParts)
                              .Field("PicturePartsPicImg", &PlayerPictureUIs::PicturePartsPicImg)
                              .Field("PictureAniSpTrf", &PlayerPictureUIs::PictureAniSpTrf))
