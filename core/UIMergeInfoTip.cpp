/*
 * Keeps two separate sets of labels. ShowCarLvTips matches CarLvTips by index to the list it gets,
 * so each call replaces the whole picture, while ShowLvUpTip asks TipPool for a label whose
 * Release flag is set. CarLvUpTip drives that flag itself: cleared as its motion starts, set when
 * the tween completes.
 */
#include "core/UIMergeInfoTip.h"

#include "core/TipPool.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace {
// Offsets added to the y of the given position: a label asked for at y 50 moves from 70 to 150 in
// half a second.
constexpr float kLvUpStart = 20;
constexpr float kLvUpEnd = 100;
constexpr float kLvUpTime = 0.5f;
}  // namespace

void CarLvTip::UpdateLvText(int clv) {
    if (LvText) LvText->SetText(std::to_string(clv));
}

void CarLvTip::UpdatePosition(eng::Vector3 uiPos) {
    transform()->SetLocalPosition(uiPos);
}
void CarLvTip::Show() {
    gameObject()->SetActive(true);
}
void CarLvTip::Hide() {
    gameObject()->SetActive(false);
}

void CarLvUpTip::ShowLvUpTip(int carLv, eng::Vector3 uiPos) {
    gameObject()->SetActive(true);
    // Cleared before the motion starts, so a second level-up within the half second does not take
    // this label.
    Release = false;
    transform()->SetAsLastSibling();
    if (LvUpText) LvUpText->SetText("Lv " + std::to_string(carLv));
    transform()->SetLocalPosition(uiPos + eng::Vector3{0, kLvUpStart, 0});
    // The callback runs after this method has returned, so it holds a Ref it can test in case the
    // label is gone by then.
    eng::Ref<CarLvUpTip> self(this);
    eng::Tweens::DOLocalMove(transform(), uiPos + eng::Vector3{0, kLvUpEnd, 0}, kLvUpTime).OnComplete([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        self->Release = true;
    });
}

void UIMergeInfoTip::ShowCarLvTips(const std::vector<CarLvTipInfo>& tipInfos) {
    for (size_t i = 0; i < tipInfos.size(); ++i) {
        // i rises by one from 0, so a missing label is at most one past the end and a single
        // emplace_back fills the gap.
        if (i >= CarLvTips.size())
            CarLvTips.emplace_back(TipPool::Make<CarLvTip>(CarLvTipPrefab, transform()));
        CarLvTip* label = CarLvTips[i].get();
        if (!label) continue;
        label->Show();
        label->UpdateLvText(tipInfos[i].CarLv);
        label->UpdatePosition(tipInfos[i].UIPosition);
    }
    // With 5 labels and 3 entries, labels 3 and 4 are hidden; an empty list hides them all.
    for (size_t i = tipInfos.size(); i < CarLvTips.size(); ++i)
        if (CarLvTip* label = CarLvTips[i].get()) label->Hide();
}

void UIMergeInfoTip::Show() {
    gameObject()->SetActive(true);
}
void UIMergeInfoTip::Hide() {
    gameObject()->SetActive(false);
}

void UIMergeInfoTip::ShowLvUpTip(int carLv, eng::Vector3 uiPos) {
    CarLvUpTip* tip =
        TipPool::Take(CarLvUpTips, LvUpTipPrefab, transform(), [](const CarLvUpTip& t) { return t.Release; });
    tip->ShowLvUpTip(carLv, uiPos);
}

CARLOT_REGISTRATION {
    using eng::ComponentRegistry;
    ComponentRegistry::Type<CarLvTip>("CarLvTip").Field("LvText", &CarLvTip::LvText);
    ComponentRegistry::Type<CarLvUpTip>("CarLvUpTip").Field("LvUpText", &CarLvUpTip::LvUpText);
    ComponentRegistry::Type<UIMergeInfoTip>("UIMergeInfoTip")
        .Field("CarLvTipPrefab", &UIMergeInfoTip::CarLvTipPrefab)
        .Field("LvUpTipPrefab", &UIMergeInfoTip::LvUpTipPrefab);
}
