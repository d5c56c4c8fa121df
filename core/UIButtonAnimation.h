#pragma once
// The press effect of a button: it shrinks (or grows) a little while held and springs back when
// let go. An enabled one is also how other code tells that a button is live.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

enum class BtnScaleType { None = 0, Big = 1, Small = 2 };

class UIButtonAnimation : public eng::Behaviour,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler {
public:
    BtnScaleType BtnScale = BtnScaleType::Small;
    // What scales; its own transform when the layout leaves it empty.
    eng::Ref<eng::Transform> TarTrf;
    eng::Tween ClickTween;
    eng::Vector3 OriScale = eng::Vector3::one();

    static constexpr float kPressTime = 0.1f;

    // Stops the running press tween where it stands.
    void Kill();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

private:
    void ScaleTo(const eng::Vector3& scale);
};
