#pragma once
// The small widget that floats over the park's next locked slot: the unlock button (in state Lock),
// the skip button (while counting down) and the time, plus the guide's hand hint. It hides for good
// once every slot is open. The Monster widget is the same with the Monster timer and no guide.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace eng {
class Text;
}
class ParkUnlockTimer;

struct ParkUnlockListenerConfig {
    std::function<ParkUnlockTimer&()> timer;
    // The normal park teaches the unlock with a hand hint and saved guide steps.
    bool withGuide = true;
};

class ParkUnlockListener : public eng::Behaviour {
public:
    ParkUnlockListener();
    explicit ParkUnlockListener(ParkUnlockListenerConfig config);

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> UnlockBtn;
    eng::Ref<eng::GameObject> SkipBtn;
    eng::Ref<eng::Text> UnlockTimeText;
    eng::Ref<eng::Text> LeftTimeText;
    eng::Ref<eng::GameObject> UnlockParkHandTip;

    static constexpr int kVideoSkipSeconds = 900;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetShowState(bool show);
    void OnClickUnlock();
    // Shows the skip panel and hands it this countdown.
    void OnClickSkip();

    template <class Widget>
    static void Register(const char* name) {
        eng::ComponentRegistry::Type<Widget>(name)
            .Field("Root", &Widget::Root)
            .Field("UnlockBtn", &Widget::UnlockBtn)
            .Field("SkipBtn", &Widget::SkipBtn)
            .Field("UnlockTimeText", &Widget::UnlockTimeText)
            .Field("LeftTimeText", &Widget::LeftTimeText)
            .Field("UnlockParkHandTip", &Widget::UnlockParkHandTip);
    }

private:
    void Listen();
    ParkUnlockTimer& Timer() const { return config_.timer(); }

    ParkUnlockListenerConfig config_;
};
