/*
 * Shows short rising texts from a pool. The manager takes a tip whose InUsing is false, or has a
 * new one made, and the tip then moves itself, hides and marks itself free when its tween
 * completes.
 */
#include "core/TextTipMgr.h"

#include "core/TipPool.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
eng::Ref<TextTipMgr> gInstance;
constexpr float kRiseTime = 0.76f;
}  // namespace

void TextTip::OnEnable() {
    InUsing = false;
}

void TextTip::ShowTip(const std::string& tip, eng::Vector3 startPos, eng::Vector3 endPos) {
    if (TipText) TipText->SetText(tip);
    gameObject()->SetActive(true);
    transform()->SetLocalPosition(startPos);
    // Set after SetActive, because activation can run OnEnable, which clears the flag; the other
    // way round a moving tip would look free.
    InUsing = true;
    eng::Ref<TextTip> self(this);
    eng::Tweens::DOLocalMove(transform(), endPos, kRiseTime).OnComplete([self] {
        if (!self) return;
        self->InUsing = false;
        self->gameObject()->SetActive(false);
    });
}

TextTipMgr* TextTipMgr::Instance() {
    return gInstance.get();
}

void TextTipMgr::Awake() {
    gInstance = this;
}

void TextTipMgr::OnDestroy() {
    // Clears the reference only if it is still this one, so a newer manager stays registered.
    if (gInstance.get() == this) gInstance.reset();
}

void TextTipMgr::ShowTip(const std::string& tip) {
    TextTip* item = TipPool::Take(Tips, Prefab, transform(), [](const TextTip& t) { return !t.InUsing; });
    item->ShowTip(tip, {0, -65, 0}, {0, 65, 0});
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<TextTip>("TextTip").Field("TipText", &TextTip::TipText);
    eng::ComponentRegistry::Type<TextTipMgr>("TextTipMgr").Field("Prefab", &TextTipMgr::Prefab);
}
