#pragma once
// The delete bin: a dragged park car dropped on it is sold for 100 coins (the board sells and
// pays). It arms when the pointer comes over it with a car lifted and more than one car parked on
// the board of the loaded scene.
#include "core/MessageMgr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

class ParkStore;

class UIDeleteCar : public eng::Behaviour, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::GameObject> ReleasedBG;
    eng::Ref<eng::GameObject> SelectedBG;
    eng::Ref<eng::Transform> CoinTrf;
    eng::Ref<eng::GameObject> DeleteTip;
    eng::Vector3 CoinOriPos;
    eng::Vector3 DeleteTipOriPos;

    // Shared by every bin and board: a park car is lifted; a drop now sells it.
    static bool InDragingCar();
    static void SetInDragingCar(bool value);
    static bool EnableDeleteCar();
    static void SetEnableDeleteCar(bool value);
    // The park whose cars the bin counts: the board's of the loaded scene, else the normal park.
    static ParkStore& BoardStore();

    ~UIDeleteCar() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerExit(eng::PointerEventData& eventData) override;

private:
    void OnDeleted(const MessageKeyValue& kv);
    void ShowLook(bool selected);

    MsgHandler onDeleted_;
    bool listening_ = false;
};
