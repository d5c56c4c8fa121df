#pragma once
// The premium bundle panel: the two dearest shop bundles for the first 48 hours. Nothing in the
// game opens it yet; its "more" button leads to the shop.
#include <string>

#include "core/GameTime.h"
#include "core/UIBase.h"

class UILimitedOffer : public UIBase {
public:
    GameTime BundleST;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();
    void OnMore();
    void DownUp();

private:
    void Reflesh();
};
