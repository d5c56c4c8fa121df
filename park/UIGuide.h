#pragma once
// The old merge tutorial panel: a looping arrow and hand show how to drag one slot's car onto
// another, until a merge succeeds. GuideMgr works out the slots' canvas positions for each step.
#include <functional>

#include "core/UIBase.h"
#include "engine/core/Math.h"

class UIGuide : public UIBase {
public:
    // True while the panel is shown; the board does not pan the camera meanwhile.
    static inline bool InGuide = false;

    static constexpr float HandScale = 1.15f;
    static constexpr float HandPressTime = 0.4f;
    static constexpr float HandMoveTime = 0.95f;
    static constexpr float ArrowMoveTime = 0.85f;
    // How far below a slot its tip stands, and how far left the step-3 tip starts.
    static constexpr float TipBelow = 200;
    static constexpr float TipLeft = 150;

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> GuideTip_1;
    eng::Ref<eng::GameObject> GuideTip_2;
    eng::Ref<eng::GameObject> GuideTip_3;
    eng::Ref<eng::GameObject> GuideTip_4;
    eng::Ref<eng::GameObject> GuideHand;
    eng::Ref<eng::GameObject> GuideArrow;
    eng::Ref<eng::GameObject> GuideTip;
    // The running step, 1 to 4 (0 before the first).
    int GuideIndex = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void OnDestroy() override;

    // Only the first tip.
    void StartGuide_1();
    // The drag hint from p1 to p2, its arrow from o1 to o2, looping until a merge succeeds.
    void StartGuide_2(const eng::Vector3& p1, const eng::Vector3& p2, const eng::Vector3& o1,
                      const eng::Vector3& o2);
    // One hand movement from the first slot to the second; ads are switched on.
    void StartGuide_3(const eng::Vector3& first, const eng::Vector3& second);
    // Only the last tip.
    void StartGuide_4();

protected:
    void ReceiveMessage() override;

private:
    void GuideLoop();
    void HandMove(const eng::Vector3& from, const eng::Vector3& to, std::function<void()> done);
    void ArrowMove(const eng::Vector3& from, const eng::Vector3& to, std::function<void()> done);
    void OnMergeSuccess();
    void ShowOnly(eng::GameObject* tip);
    bool Active() const;

    eng::Vector3 p1_, p2_, o1_, o2_;
    MsgHandler onMerge_;
};
