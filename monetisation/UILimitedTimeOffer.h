#pragma once
// The four-bundle offer panel (four no-ads bundles for the first 30 minutes of play) and the
// offer button of the main screens, which follows the no-ads offer's window.
#include <functional>
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class UILimitedTimeOffer : public UIBase {
public:
    std::function<void()> CloseAct;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();

protected:
    void ReceiveMessage() override;

private:
    void ShowTime(bool withEnds);
};

class LimitedOfferBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> TimeTipText;

    void Awake() override;
    void OnEnable() override { Reflesh(); }
    void Update() override { Reflesh(); }

private:
    void Reflesh();
};
