#pragma once
// A strip of three tabs (merge, road, collection): a tap selects its tab, releases the others and
// tells the owner which tab it is. The strip rises above the bottom banner while one may show.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldCodec.h"

class PlayTap : public eng::Behaviour {
public:
    enum class TapType { MergeCar = 0, TrelmRoad = 1, Collection = 2 };
    enum class TapState { Release = 0, Selected = 1 };

    // One tab: the object taken by taps and its two looks.
    struct TapUnit {
        eng::Ref<eng::GameObject> TapObj;
        eng::Ref<eng::GameObject> TapRelease;
        eng::Ref<eng::GameObject> TapSelected;
        PlayTap::TapType TapType = PlayTap::TapType::MergeCar;
        PlayTap::TapState TapState = PlayTap::TapState::Release;
        std::function<void(PlayTap::TapType)> ClickAct;

        // The look of the state, and the state kept.
        void SetState(PlayTap::TapState state);
        // A tap on a released tab selects it, tells ClickAct and plays "Tap"; a selected tab ignores it.
        void OnClick();
    };

    // How far up the strip sits while the bottom banner may show.
    static constexpr float BannerLift = 168.75f;

    eng::Ref<eng::Transform> Content;
    std::vector<TapUnit> Taps;
    std::function<void(TapType)> OnTapClickedAct;

    // Releases every tab of another type and tells the owner.
    void OnTapClicked(TapType type);
    // Selects exactly the tab of that type (looks only) and tells the owner.
    void FocusTargetTapType(TapType type);
    void Show();
    void Hide();
    // The strip and all its parents are active.
    bool InShowing() const;

    void Awake() override;
    void Update() override;
};

namespace eng {
// {"TapObj": path, "TapRelease": path, "TapSelected": path, "TapType": 0, "TapState": 0}
template <>
struct FieldCodec<PlayTap::TapUnit> {
    static std::string Expected() {
        return "{\"TapObj\", \"TapRelease\", \"TapSelected\": paths, \"TapType\", \"TapState\": numbers}";
    }
    static Json Write(const PlayTap::TapUnit& unit, TemplateWriter& w);
    static bool Read(const Json& j, PlayTap::TapUnit& out, TemplateReader& r);
};
}  // namespace eng
