/*
 * Drags a row of pages sideways and tweens it to rest on one. Page n rests at x = -n * WIDTH, so
 * the row's range runs from 0 down to -(pages - 1) * WIDTH. OnBeginDrag notes the start, OnDrag
 * moves the row, and OnEndDrag calls Snap, which acts inside that range, and BoundCheck, which
 * acts outside it. The Focus calls jump at once and the AutoMove calls tween; both set
 * curFocusItem.
 */
#include "core/ForcedScroll.h"

#include <algorithm>
#include <cmath>

#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"

namespace {
// A flick shorter than this always turns the page.
constexpr double kQuickDrag = 0.2;
// Past this share of a page a slow drag turns it.
constexpr float kTurnShare = 0.25f;
// Limit for one drag event: a pointer jump of 50 moves the row by at most 20, and the rest is
// dropped.
constexpr float kMaxDragStep = 20;
}  // namespace

void ForcedScroll::Start() {
    canvas = UIManager::CanvasRect();
    if (canvas) return;
    // Outside the panels' canvas: the canvas the pages stand in.
    if (auto* own = GetComponentInParent<eng::Canvas>())
        if (eng::Canvas* root = own->rootCanvas()) canvas = root->rectTransform();
}

int ForcedScroll::PageCount() const {
    return content ? content->childCount() : 0;
}
float ForcedScroll::ContentX() const {
    return content ? content->anchoredPosition().x : 0.0f;
}

void ForcedScroll::SetContentX(float x) {
    if (!content) return;
    eng::Vector2 p = content->anchoredPosition();
    p.x = x;
    content->SetAnchoredPosition(p);
}

float ForcedScroll::PointerX(const eng::PointerEventData& eventData) const {
    // Stays the raw screen position when there is no canvas to convert into.
    eng::Vector2 local = eventData.position;
    if (canvas)
        eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas.get(), eventData.position,
                                                                      UIManager::UICamera(), local);
    return local.x;
}

float ForcedScroll::DragRate() const {
    float x = ContentX();
    float last = WIDTH * static_cast<float>(PageCount() - 1);
    // Pulled 50 past the first page the rate is 0.75, at 100 it is 0.5, and at 200 the row stops
    // following.
    if (x > 0) return 1.0f - x / OUTOFDIS;
    if (-x > last) return 1.0f - (-x - last) / OUTOFDIS;
    return 1.0f;
}

void ForcedScroll::OnBeginDrag(eng::PointerEventData& eventData) {
    pointPreX = PointerX(eventData);
    // Holds the start time during the drag; OnEndDrag turns it into the duration.
    delayTime = eng::Time::realtimeSinceStartup();
    s_xPos = ContentX();
}

void ForcedScroll::OnDrag(eng::PointerEventData& eventData) {
    float x = PointerX(eventData);
    float delta = std::clamp(x - pointPreX, -kMaxDragStep, kMaxDragStep);
    SetContentX(ContentX() + delta * DragRate());
    pointPreX = x;
}

void ForcedScroll::OnEndDrag(eng::PointerEventData&) {
    e_xPos = ContentX();
    delayTime = eng::Time::realtimeSinceStartup() - delayTime;
    // Snap reads e_xPos and delayTime, so both must be final before this call.
    Snap(e_xPos);
    BoundCheck();
}

void ForcedScroll::MoveContentTo(float x, float duration, std::function<void()> onStart,
                                 std::function<void()> onComplete) {
    if (!content) return;
    eng::Ref<ForcedScroll> self(this);
    eng::Tweens::DOAnchorPosX(content.get(), x, duration)
        .OnStart([self, onStart = std::move(onStart)] {
            if (!self) return;
            if (onStart) onStart();
            if (self->startAct) self->startAct();
        })
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (!self) return;
            if (onComplete) onComplete();
            if (self->stopAct) self->stopAct();
        });
}

void ForcedScroll::Snap(float x) {
    float last = WIDTH * static_cast<float>(PageCount() - 1);
    if (!content || !(x < 0 && -x < last)) return;
    // With WIDTH 370 and x = -500, f is about 1.35. Moving toward later pages, 0.35 exceeds the
    // 0.25 share and page 2 is chosen; moving back, 0.65 of the way from page 2 is covered, so
    // page 1 is.
    float f = -x / WIDTH;
    int k = static_cast<int>(std::floor(f));
    float frac = f - static_cast<float>(k);
    bool quick = delayTime < kQuickDrag;
    int target = 0;
    if (s_xPos > e_xPos)  // moved toward later pages
        target = (frac > kTurnShare || quick) ? k + 1 : k;
    else
        target = (1.0f - frac > kTurnShare || quick) ? k : k + 1;
    // updateAct hears only of a changed page, but the tween below runs either way, to bring a
    // short drag back.
    if (target != curFocusItem) {
        curFocusItem = target;
        if (updateAct) updateAct(target);
    }
    MoveContentTo(-WIDTH * static_cast<float>(target), kSnapTime);
}

void ForcedScroll::BoundCheck() {
    if (!content) return;
    float x = ContentX();
    float last = WIDTH * static_cast<float>(PageCount() - 1);
    float to = 0;
    if (x > 0)
        to = 0;
    else if (-x > last)
        to = -last;
    else
        return;
    MoveContentTo(to, kBounceTime);
}

void ForcedScroll::FocusFirstPage(bool withUpdate) {
    curFocusItem = 0;
    SetContentX(0);
    if (updateAct && withUpdate) updateAct(0);
}

void ForcedScroll::FocusTargetPage(int pageIndex) {
    curFocusItem = pageIndex;
    SetContentX(-WIDTH * static_cast<float>(pageIndex));
    if (updateAct) updateAct(pageIndex);
}

void ForcedScroll::AutoMove(int page, std::function<void()> completedAct) {
    // Set before the tween starts, so a second AutoMoveToNext during the move counts on from the
    // new page.
    curFocusItem = page;
    eng::Ref<ForcedScroll> self(this);
    MoveContentTo(
        -WIDTH * static_cast<float>(page), kSnapTime,
        [self] {
            // Needs no test of self, as MoveContentTo makes it before calling onStart.
            if (self->updateAct) self->updateAct(self->curFocusItem);
        },
        std::move(completedAct));
}

void ForcedScroll::AutoMoveToNext(std::function<void()> completedAct) {
    AutoMove(curFocusItem + 1, std::move(completedAct));
}

void ForcedScroll::AutoMoveToPre(std::function<void()> completedAct) {
    AutoMove(curFocusItem - 1, std::move(completedAct));
}

CARLOT_REGISTER_COMPONENT(ForcedScroll,
                          .Field("content", &ForcedScroll::content).Field("WIDTH", &ForcedScroll::WIDTH))
