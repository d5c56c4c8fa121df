/*
 * Shows the saved gem balance and counts it up when gems arrive. While UpdateSelf is on, Update
 * copies the saved balance as soon as it differs from the shown number; otherwise the number moves
 * through UpdateGem, GetGemAct and GemCompletedAct. Nothing here writes the balance.
 */
#include "core/PlayerGem.h"

#include <algorithm>

#include "core/PlayerPrefsManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
eng::Ref<PlayerGem> gInstance;
// A count-up reaches the balance in about this many steps.
constexpr int kCountSteps = 25;

int SavedGems() {
    return PlayerPrefsManager::Instance().PlayerDiamond();
}
}  // namespace

PlayerGem* PlayerGem::Instance() {
    return gInstance.get();
}

void PlayerGem::OnEnable() {
    gInstance = this;
    if (UpdateSelf) UpdateGem(SavedGems());
}

void PlayerGem::OnDestroy() {
    // A counter destroyed after another was enabled must not clear the newer one's entry.
    if (gInstance.get() == this) gInstance.reset();
}

void PlayerGem::Update() {
    if (!UpdateSelf) return;
    int saved = SavedGems();
    if (CurShowGem != saved) UpdateGem(saved);
}

void PlayerGem::UpdateGem(int gemCount) {
    CurShowGem = gemCount;
    if (GemText) GemText->SetText(std::to_string(gemCount));
}

void PlayerGem::GetGemAct(int gemCount) {
    if (GemBG) {
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::DOScale(GemBG.get(), 1.1f, 0.05f))
            .Append(eng::Tweens::DOScale(GemBG.get(), 1.0f, 0.05f));
    }
    // 60 gems give steps of 60 / 25 = 2; below 25 the division would give 0 and the number would
    // stand still.
    int step = gemCount < kCountSteps ? 1 : gemCount / kCountSteps;
    UpdateGem(std::min(CurShowGem + step, SavedGems()));
}

void PlayerGem::GemCompletedAct(int targetGem) {
    UpdateGem(targetGem);
}

eng::Vector3 PlayerGem::GemBGPosition() const {
    return GemBG ? GemBG->position() : transform()->position();
}

CARLOT_REGISTER_COMPONENT(PlayerGem, .Field("GemText", &PlayerGem::GemText)
                                         .Field("GemBG", &PlayerGem::GemBG)
                                         .Field("UpdateSelf", &PlayerGem::UpdateSelf))
