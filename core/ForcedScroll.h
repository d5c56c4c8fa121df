#pragma once
// A paged horizontal scroller: dragging moves a row of pages, resisting past either end, and
// letting go snaps to a whole page (a quick flick always turns the page). Layouts may place it; no
// screen of the game uses one.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

class ForcedScroll : public eng::Behaviour,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    // The row of pages; its children are the pages.
    eng::Ref<eng::RectTransform> content;
    eng::Ref<eng::RectTransform> canvas;
    float WIDTH = 370;
    static constexpr float OUTOFDIS = 200;
    float pointPreX = 0;
    double delayTime = 0;
    float s_xPos = 0;
    float e_xPos = 0;
    int curFocusItem = -1;

    float Width() const { return WIDTH; }
    void SetWidth(float width) { WIDTH = width; }
    std::function<void(int)> updateAct;
    std::function<void()> startAct;
    std::function<void()> stopAct;

    void FocusFirstPage(bool withUpdate);
    void FocusTargetPage(int pageIndex);
    // Turns one page on; neither checks the page range, the caller keeps it.
    void AutoMoveToNext(std::function<void()> completedAct);
    void AutoMoveToPre(std::function<void()> completedAct);

    void Start() override;
    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

    static constexpr float kSnapTime = 0.45f;
    static constexpr float kBounceTime = 0.25f;

private:
    int PageCount() const;
    float ContentX() const;
    void SetContentX(float x);
    float PointerX(const eng::PointerEventData& eventData) const;
    // Resistance of a drag at the content's place: 1 inside the pages, less the farther past an end.
    float DragRate() const;
    void Snap(float moved);
    void BoundCheck();
    // Tweens the content's x; startAct and stopAct follow the given start and end calls.
    void MoveContentTo(float x, float duration, std::function<void()> onStart = {},
                       std::function<void()> onComplete = {});
    void AutoMove(int page, std::function<void()> completedAct);
};
