/*
 * Turns a tap on a tab into one selection for the strip. A tap reaches the unit's OnClick, which
 * selects it and calls ClickAct; Awake has tied that to OnTapClicked, which releases the other
 * tabs and informs the owner. The codec carries the units to and from templates, without the
 * callbacks, which Awake fills in.
 */
#include "road/PlayTap.h"

#include <utility>

#include "core/MusicManager.h"
#include "core/UIEventManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsShowManager.h"

namespace eng {

Json FieldCodec<PlayTap::TapUnit>::Write(const PlayTap::TapUnit& unit, TemplateWriter& w) {
    Json out = Json::object();
    out["TapObj"] = FieldCodec<Ref<GameObject>>::Write(unit.TapObj, w);
    out["TapRelease"] = FieldCodec<Ref<GameObject>>::Write(unit.TapRelease, w);
    out["TapSelected"] = FieldCodec<Ref<GameObject>>::Write(unit.TapSelected, w);
    out["TapType"] = FieldCodec<PlayTap::TapType>::Write(unit.TapType, w);
    out["TapState"] = FieldCodec<PlayTap::TapState>::Write(unit.TapState, w);
    return out;
}

bool FieldCodec<PlayTap::TapUnit>::Read(const Json& j, PlayTap::TapUnit& out, TemplateReader& r) {
    if (!j.is_object()) return false;
    PlayTap::TapUnit unit;
    // A missing key keeps the field's default, while a key with an unreadable value fails the
    // whole unit.
    auto part = [&](const char* key, auto& field) {
        using V = std::remove_cvref_t<decltype(field)>;
        return !j.contains(key) || FieldCodec<V>::Read(j[key], field, r);
    };
    if (!part("TapObj", unit.TapObj) || !part("TapRelease", unit.TapRelease) ||
        !part("TapSelected", unit.TapSelected) || !part("TapType", unit.TapType) ||
        !part("TapState", unit.TapState))
        return false;
    // Assigned only when all five parts were read, so a failed read leaves the caller's unit as it
    // was.
    out = std::move(unit);
    return true;
}

}  // namespace eng

void PlayTap::TapUnit::SetState(PlayTap::TapState state) {
    TapState = state;
    if (TapRelease) TapRelease->SetActive(state == PlayTap::TapState::Release);
    if (TapSelected) TapSelected->SetActive(state == PlayTap::TapState::Selected);
}

void PlayTap::TapUnit::OnClick() {
    if (TapState == PlayTap::TapState::Selected) return;
    SetState(PlayTap::TapState::Selected);
    if (ClickAct) ClickAct(TapType);
    MusicManager::Instance().PlayShotMusic("Tap");
}

void PlayTap::Awake() {
    for (size_t i = 0; i < Taps.size(); ++i) {
        TapUnit& unit = Taps[i];
        unit.ClickAct = [this](TapType type) { OnTapClicked(type); };
        // Puts the two looks in line with the state from the template; no callback is run, so the
        // owner hears nothing at start.
        unit.SetState(unit.TapState);
        // By index: the list may move its units, the strip stays.
        if (unit.TapObj)
            UIEventManager::Get(unit.TapObj.get())->OnClick = [this, i](eng::GameObject*) {
                if (i < Taps.size()) Taps[i].OnClick();
            };
    }
}

void PlayTap::Update() {
    if (!Content) return;
    AdsShowManager* ads = AdsShowManager::adsMgr;
    const bool banner = ads && ads->EnableShowBanner();
    // Set again every frame, so the strip moves as soon as the banner is allowed or withdrawn.
    Content->SetLocalPosition(banner ? eng::Vector3{0, BannerLift, 0} : eng::Vector3::zero());
}

void PlayTap::OnTapClicked(TapType type) {
    for (TapUnit& unit : Taps)
        if (unit.TapType != type) unit.SetState(TapState::Release);
    if (OnTapClickedAct) OnTapClickedAct(type);
}

void PlayTap::FocusTargetTapType(TapType type) {
    // Goes around OnClick, so a tab that is already selected is announced again and no sound is
    // played.
    for (TapUnit& unit : Taps)
        unit.SetState(unit.TapType == type ? TapState::Selected : TapState::Release);
    if (OnTapClickedAct) OnTapClickedAct(type);
}

void PlayTap::Show() {
    gameObject()->SetActive(true);
}

void PlayTap::Hide() {
    gameObject()->SetActive(false);
}

bool PlayTap::InShowing() const {
    return gameObject()->activeInHierarchy();
}

CARLOT_REGISTER_COMPONENT(PlayTap, .Field("Content", &PlayTap::Content).Field("Taps", &PlayTap::Taps))
