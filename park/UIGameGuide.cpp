/*
 * Shows the guide picture for a step number that arrives as a "GameGuide" message, and can check
 * that a hint really points at its target. OnCreate gathers the pictures in order, OnFocused hides
 * them all, and ShowStep switches one on, so step n is always entry n - 1.
 */
#include "park/UIGameGuide.h"

#include "core/UIManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "park/GameGuideMgr.h"
#include "park/PanelParts.h"

void UIGameGuide::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    Root = Child("Root");
    // A missing picture still takes up an entry, which keeps the later numbers in place; ShowStep
    // skips it.
    for (int n = 1; n <= GuideCount; ++n)
        Guides.emplace_back(Child("Guide_" + std::to_string(n)));
    // Entry 11 is Guide_12. The step is advanced before ShowGuide is called, so that call finds
    // the new step.
    PanelParts::OnClick(Guides[11].get(), [] {
        GameGuideMgr::Instance().AddGuideStep();
        GameGuideMgr::Instance().ShowGuide();
    });
}

void UIGameGuide::ReceiveMessage() {
    ReceiveMsg("GameGuide", MsgHandler([this](const MessageKeyValue& kv) {
                   // Other keys, and values that are not an int, are ignored.
                   if (kv.key != "GuideIndex") return;
                   if (const int* step = kv.Get<int>()) ShowStep(*step);
               }));
}

void UIGameGuide::OnFocused() {
    for (const auto& guide : Guides)
        PanelParts::SetShown(guide.get(), false);
}

void UIGameGuide::ShowStep(int step) {
    if (step < 1 || step > static_cast<int>(Guides.size())) return;
    eng::GameObject* guide = Guides[step - 1].get();
    if (!guide) return;
    guide->SetActive(true);
    // Steps 1 to 10 are simply shown; from 11 on, the child "Guide" also slides in.
    if (step <= 10) return;
    eng::Transform* hint = guide->transform()->Find("Guide");
    if (!hint) return;
    // The hint rises into place from 50 units below where the layout puts it.
    auto* rect = dynamic_cast<eng::RectTransform*>(hint);
    if (!rect) return;
    eng::Tweens::Kill(hint);
    // Read before the hint is lowered, as it is the tween's goal: a hint placed at y 120 starts at
    // 70 and rises to 120.
    const eng::Vector2 place = rect->anchoredPosition();
    rect->SetAnchoredPosition({place.x, place.y - RiseDistance});
    eng::Tweens::DOAnchorPos(rect, place, RiseTime);
}

CARLOT_REGISTER_PANEL(UIGameGuide)

eng::PlayDriver::Result UIGameGuide::PointsAt(const std::string& guidePath, const std::string& targetPath) {
    using eng::PlayDriver::Result;
    eng::GameObject* ring = eng::PlayDriver::Find(guidePath);
    eng::GameObject* hand = eng::PlayDriver::Find(guidePath + "/Guide/Hand");
    eng::GameObject* target = eng::PlayDriver::Find(targetPath);
    if (!ring || !hand) return Result::Fail() << "no hint with a hand is shown at '" << guidePath << "'";
    if (!target) return Result::Fail() << "'" << targetPath << "' is not shown";
    eng::Vector2 middle, tip;
    // The ring is tested at its centre and the hand at its fingertip. Both must land on the
    // target, since a well-placed ring can still have a hand that points at a neighbour.
    Result found = eng::PlayDriver::ScreenPointOf(ring, {0.5f, 0.5f}, middle);
    if (!found) return found;
    found = eng::PlayDriver::ScreenPointOf(hand, {HandTipX, HandTipY}, tip);
    if (!found) return found;
    if (Result r = eng::PlayDriver::PressLandsOn(target, middle); !r)
        return Result::Fail() << "the ring of '" << guidePath << "' misses: " << r.message();
    if (Result r = eng::PlayDriver::PressLandsOn(target, tip); !r)
        return Result::Fail() << "the hand of '" << guidePath << "' points elsewhere: " << r.message();
    return Result::Ok();
}
