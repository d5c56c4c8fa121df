#pragma once
// The small widget that floats over the park's next locked slot: the unlock button (in state Lock),
// the skip button (while counting down) and the time, plus the guide's hand hint. It hides for good
// once every slot is open.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class ParkUnlockListener : public eng::Behaviour {
public:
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

private:
    void Listen();
};
