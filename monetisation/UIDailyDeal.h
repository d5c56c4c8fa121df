#pragma once
// The daily deal's panel (its two-hour countdown and purchase button) and the deal's button on the
// play screens. Neither is shown in play: the deal is not offered.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class DailyDealBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> TimeTipText;

    void Start() override;
    void OnEnable() override { Hide(); }
    void Update() override { Hide(); }

private:
    void Hide();
};

class UIDailyDeal : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();
};
