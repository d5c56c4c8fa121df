#pragma once
// The car offers on screen: the home screen's offer button with its countdown, the add-car swap
// that brings in the offer add-car button while bought cars wait, that button, and the offer panel
// with one page per running offer.
#include <optional>
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CarOfferBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> TimeTipText;

    void Start() override;
    void Update() override;
};

class AddCarBtnContent : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> AddNormalCarBtn;
    eng::Ref<eng::GameObject> AddOfferCarBtn;
    eng::Ref<eng::GameObject> AddCarHandTip;

    void OnEnable() override { Reflesh(); }
    void Update() override { Reflesh(); }

private:
    void Reflesh();
};

class AddOfferCarBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> EnableBG;
    eng::Ref<eng::GameObject> DisableBG;
    eng::Ref<eng::GameObject> CountTip;
    eng::Ref<eng::Text> CarCountText;

    // Why a tap cannot park: 1 a slot is still locked, 3 every slot is open and full.
    int FailReason = 0;

    std::optional<std::string> GetReleaseParkId() const;
    void RefleshPark() const;
    bool Reflesh();
    void OnClick();

    void Start() override;
    void OnEnable() override { Reflesh(); }
    void LateUpdate() override { Reflesh(); }
};

// One page of the offer panel; the four pages differ only in the offer they show.
class CarPurchaseOfferItemBase : public eng::Behaviour {
public:
    eng::Ref<eng::Text> TimeTipText;
    eng::Ref<eng::Image> TimeTipImg;
    int OfferLeftTime = 0;
    int OfferStayTime = 0;

    virtual int Offer() const = 0;
    void OnEnable() override;
    void Update() override;

    template <class Page>
    static void RegisterPage(const char* name);
};

class CarPurchaseOffer_1 : public CarPurchaseOfferItemBase {
public:
    int Offer() const override { return 1; }
};
class CarPurchaseOffer_2 : public CarPurchaseOfferItemBase {
public:
    int Offer() const override { return 2; }
};
class CarPurchaseOffer_3 : public CarPurchaseOfferItemBase {
public:
    int Offer() const override { return 3; }
};
class CarPurchaseOffer_4 : public CarPurchaseOfferItemBase {
public:
    int Offer() const override { return 4; }
};

class UICarsOffer : public UIBase {
public:
    static constexpr float PageWidth = 1080;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();
    // The page the scroll shows, from the content's x, for n pages.
    static int CurrentPage(float contentX, int pages);
};
