/*
 * Runs a three-star result bar. Reset brings it to the empty state, then ShowStars tweens the fill
 * and asks LightNext on each step whether the next star is due. lastLit_ is the shared cursor:
 * LightStar moves it forward, so stars light in the order 0, 1, 2. ShowStars rewinds the cursor
 * but leaves the star objects as they are, so Init or Reset has to come before a repeat showing.
 */
#include "core/StarsRate.h"

#include "core/MusicManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace {
// Tied to the array size in Reset's parameter and to the cases in Reached; change them together.
constexpr int kStars = 3;
}

// A missing container or one with too few children gives nullptr, which callers skip, so a layout
// with fewer stars still runs.
eng::GameObject* StarsRate::Star(eng::Transform* content, int index) const {
    if (!content || index >= content->childCount()) return nullptr;
    return content->GetChild(index)->gameObject();
}

void StarsRate::Init(int m1, int m2, int m3) {
    const std::string labels[kStars] = {std::to_string(m1) + "M", std::to_string(m2) + "M",
                                        std::to_string(m3) + "M"};
    Reset(labels);
}

void StarsRate::Reset(const std::string (&labels)[3]) {
    if (StarsRateImg) StarsRateImg->SetFillAmount(0);
    lastLit_ = -1;
    for (int i = 0; i < kStars; ++i) {
        if (eng::GameObject* gray = Star(StarsGrayContent.get(), i)) gray->SetActive(true);
        if (eng::GameObject* lit = Star(StarsLightContent.get(), i)) lit->SetActive(false);
    }
    // Bounded by both counts: a layout with two texts gets the first two labels.
    for (int i = 0; i < kStars && i < static_cast<int>(StarsTargetText.size()); ++i)
        if (StarsTargetText[i]) StarsTargetText[i]->SetText(labels[i]);
}

// Star 0 needs a fill strictly above 0, so a rate of 0 lights nothing. The other marks are
// inclusive: a fill of exactly 0.5 reaches stars 0 and 1.
bool StarsRate::Reached(int star, float fill) {
    switch (star) {
        case 0:
            return fill > 0;
        case 1:
            return fill >= 0.5f;
        case 2:
            return fill >= 1.0f;
        default:
            return false;
    }
}

bool StarsRate::LightNext(float fill) {
    int next = lastLit_ + 1;
    // After the last star next is 3, and this false is what ends the catch-up loop in ShowStars.
    if (next >= kStars || !Reached(next, fill)) return false;
    LightStar(next);
    return true;
}

void StarsRate::LightStar(int index) {
    // Moved before the objects are looked up, so a star missing from the layout still counts and
    // does not block the one after it.
    lastLit_ = index;
    if (eng::GameObject* gray = Star(StarsGrayContent.get(), index)) gray->SetActive(false);
    if (eng::GameObject* lit = Star(StarsLightContent.get(), index)) {
        lit->SetActive(true);
        eng::Transform* t = lit->transform();
        t->SetLocalScale(eng::Vector3::zero());
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::DOScale(t, 1.15f, 0.2f))
            .Append(eng::Tweens::DOScale(t, 1.0f, 0.1f));
    }
    MusicManager::Instance().PlayShotMusic("tstar_2");
}

void StarsRate::ShowStars(float rate, std::function<void()> completedAct) {
    lastLit_ = -1;
    eng::Image* bar = StarsRateImg.get();
    if (!bar) {
        // No bar to fill: the result still moves on after the usual time.
        eng::Tweens::DelayedCall(
            kFillTime + kDoneDelay,
            [completedAct = std::move(completedAct)] {
                if (completedAct) completedAct();
            },
            false);
        return;
    }
    bar->SetFillAmount(0);
    // The callbacks outlive this call, so they hold references they can test instead of a bare
    // this.
    eng::Ref<StarsRate> self(this);
    eng::Ref<eng::Image> barRef(bar);
    eng::Tweens::DOFillAmount(bar, rate, kFillTime)
        .SetEase(eng::Ease::Linear)
        .OnUpdate([self, barRef] {
            // At most one star per step, so they pop one after another.
            if (self && barRef) self->LightNext(barRef->fillAmount());
        })
        .OnComplete([self, barRef, completedAct = std::move(completedAct)] {
            if (!self) return;
            // A fill over in fewer steps than the stars it passed (a long frame) still ends with
            // every star it reached lit.
            if (barRef)
                while (self->LightNext(barRef->fillAmount())) {
                }
            // Captures only the callback, so this last wait does not depend on the bar still
            // existing.
            eng::Tweens::DelayedCall(kDoneDelay, [completedAct] {
                if (completedAct) completedAct();
            });
        });
}

CARLOT_REGISTRATION {
    StarsRate::RegisterBar<StarsRate>("StarsRate");
}
