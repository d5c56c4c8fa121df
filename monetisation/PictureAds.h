#pragma once
// A picture slot of the cross-promotion: shows a promoted app's large picture or icon, counts its
// time on screen and opens the app's store page when tapped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "monetisation/CrossPromotionMgr.h"

enum class PictureType { GamePicture = 0, GameIcon = 1 };

class PictureAds : public eng::Behaviour {
public:
    using ClickAct = std::function<void(const std::string&)>;

    eng::Ref<eng::Image> AdsCarrierImg;
    eng::Ref<eng::Button> ClickBtn;
    eng::Ref<eng::GameObject> Loading;
    PictureAdsInfo CurPictureAdsInfo;
    bool PictureLoaded = false;
    float ShowedTime = 0;
    float TotalShowTime = 0;
    float TotalStayTime = 0;
    eng::Vector2 PictureSize;
    std::function<void()> OnPictureLoadedAct;  // one-shot
    std::function<void()> OnAdsShowFinishAct;  // one-shot

    PictureType pictureType() const { return pictureType_; }
    void SetPictureType(PictureType type) { pictureType_ = type; }

    // Told the package id of every tapped picture.
    static void AddOnPictureAdsClickedAct(ClickAct act);

    void InitPictureAdsInfo(const PictureAdsInfo& info, PictureType pictureType, bool andShow, float showTimes,
                            float stayTime);
    void ShowPicture();
    void Hide();
    virtual eng::Vector2 GetPictureSize(PictureType pictureType);
    virtual void OnPictureLoaded() {}
    virtual void OnAdsShowFinished() {}
    virtual void OnPictureAdsClicked() {}

    void Start() override;
    void Update() override;

private:
    void OnClicked();
    PictureType pictureType_ = PictureType::GamePicture;
    int request_ = 0;  // a picture of an earlier record that arrives late is not shown
};
