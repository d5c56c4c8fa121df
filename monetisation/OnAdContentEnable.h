#pragma once
// The cross-promotion's place in a panel: whichever host was enabled last takes the single
// promotion object and starts a showing of the rotation's current entry; ads-free players and a
// remote switch keep the hosts off. OnAdClicked is a button that opens one fixed store page.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

enum class ShowAniType { None = -1, Drop_Dowd = 0, Slider_Up = 1 };

class OnAdContentEnable : public eng::Behaviour {
public:
    eng::Ref<eng::CanvasGroup> CanvasGroup;
    eng::Ref<eng::GameObject> AdMask;  // the placeholder shown until the promotion starts
    ShowAniType ShowAni = ShowAniType::None;
    eng::Vector3 OriPosition;
    bool AdsFree = false;
    static inline bool AddedClickCallback = false;  // once per process
    bool InShowing = false;

    void ShowAni_DropDown();
    void ShowAni_SliderUp();
    void HideAni_DropUp(std::function<void()> completedAct);
    void HideAni_SliderUp(std::function<void()> completedAct);
    void OnHide();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void InitShow();
    void OnAdStart();
    void OnAdCompleted() {}
};

class OnAdClicked : public eng::Behaviour {
public:
    std::string GamePkg = "com.Quorvane.Tobrelix";

    void Start() override;
};
