#pragma once
// The shop rows' widgets: the purchase button that starts a store purchase of its product, the
// coin, energy and gem rows' double-or-plain art, and an inert button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// A button that buys one product of the store; its label shows the store's price.
class PurchaseButton : public eng::Behaviour {
public:
    std::string ProductId;
    eng::Ref<eng::Text> PriceText;
    // Played on the tap, before the store asks (empty: none).
    std::string ClickSound;

    // The tap is wired when the button is made, so it answers from its first frame.
    void Awake() override;
    void OnClick();
};

// A coin row: the double art and tip until the row was bought once.
class PurchaseItem : public eng::Behaviour {
public:
    std::string PurchaseItemId;
    eng::Ref<eng::GameObject> DoubleObj;
    eng::Ref<eng::GameObject> OriObj;
    eng::Ref<eng::GameObject> DoubleTip;

    void Update() override;
};

// An energy row (and, without the double art, a gem row).
class EnergyPurchaseItem : public eng::Behaviour {
public:
    std::string PurchaseGemId;
    eng::Ref<eng::GameObject> DoubleTip;
    eng::Ref<eng::GameObject> DoubleCoin;
    eng::Ref<eng::GameObject> DoubleCoinBG;
    eng::Ref<eng::GameObject> CoinText;

    void Start() override { Reflesh(); }
    void Update() override { Reflesh(); }

protected:
    virtual bool ShowDouble() const;

private:
    void Reflesh();
};

// A gem row: gem rows never pay double, so it always shows the plain amount.
class GemItem : public EnergyPurchaseItem {
protected:
    bool ShowDouble() const override { return false; }
};

class OnPurchaseBtnClicked : public eng::Behaviour {
public:
    void Awake() override;
};
