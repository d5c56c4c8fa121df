/*
 * Runs the motion shared by the three kinds of pop-up. Each Init hands its own label, count and
 * timing to Pop, which marks the tip busy, shows it, and leaves one common ending to hide and free
 * it, reached through either a tween or a plain timer.
 */
#include "core/GetedTip.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kRise = 200;
constexpr float kCoinGemTime = 0.55f;
constexpr float kEnergyTime = 0.75f;
}  // namespace

void GetedTip::Pop(eng::Text* label, int count, float duration, float delay) {
    InUsing = true;
    gameObject()->SetActive(true);
    if (label) {
        // Built by appending: GCC 12 warns falsely on a one-letter literal joined in front.
        std::string shown = "+";
        shown += std::to_string(count);
        label->SetText(shown);
    }
    // The ending may run after the object is destroyed, so it holds a Ref and tests it instead of
    // using this.
    eng::Ref<GetedTip> self(this);
    auto done = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        self->InUsing = false;
    };
    eng::Transform* root = ContentRoot.get();
    if (!root) {
        // A pop-up without content still takes its time, so the pool sees it busy as usual.
        eng::Tweens::DelayedCall(delay + duration, done, false);
        return;
    }
    // Placed at once, not after the delay, so a waiting tip already sits at y -200. An energy tip
    // with a delay of 0.5 stays busy for 0.5 + 0.75 = 1.25 seconds.
    root->SetLocalPosition({0, -kRise, 0});
    eng::Tweens::DOLocalMove(root, eng::Vector3::zero(), duration).SetDelay(delay).OnComplete(done);
}

void GetedCoinTip::Init(int count) {
    Pop(CoinText.get(), count, kCoinGemTime, 0);
}
void GetedGemTip::Init(int count) {
    Pop(GemText.get(), count, kCoinGemTime, 0);
}
void GetedEnergyTip::Init(int count, float delay) {
    Pop(EnergyText.get(), count, kEnergyTime, delay);
}

CARLOT_REGISTRATION {
    using eng::ComponentRegistry;
    ComponentRegistry::Type<GetedCoinTip>("GetedCoinTip")
        .Field("ContentRoot", &GetedCoinTip::ContentRoot)
        .Field("CoinText", &GetedCoinTip::CoinText);
    ComponentRegistry::Type<GetedGemTip>("GetedGemTip")
        .Field("ContentRoot", &GetedGemTip::ContentRoot)
        .Field("GemText", &GetedGemTip::GemText);
    ComponentRegistry::Type<GetedEnergyTip>("GetedEnergyTip")
        .Field("ContentRoot", &GetedEnergyTip::ContentRoot)
        .Field("EnergyText", &GetedEnergyTip::EnergyText);
}
