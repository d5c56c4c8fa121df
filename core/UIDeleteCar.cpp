/*
 * Handles the bin that dragged cars are dropped on. OnPointerEnter arms deletion if a car is being
 * dragged and the board's store allows it; OnPointerExit and OnDisable disarm it. A "DeleteCar"
 * message with the key "Completed" then plays the coin animation and ends the drag. The two flags
 * are shared by all bins, while the look, tip and coin belong to the instance.
 */
#include "core/UIDeleteCar.h"

#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "park/MergeInfoMgr.h"
#include "park/ParkBoard.h"

namespace {
// State behind the static accessors, kept outside the component so it can be read without a bin at
// hand.
struct BinFlags {
    bool inDragingCar = false;
    bool enableDeleteCar = false;
};
BinFlags& Flags() {
    return eng::Lazy<BinFlags>::Get();
}

constexpr float kTipRise = 20.0f;
constexpr float kTipTime = 0.35f;
// Offsets from the coin's resting height: with a rest at y 100 it starts at 80 and rises to 130.
constexpr float kCoinFrom = -20.0f;
constexpr float kCoinTo = 30.0f;
constexpr float kCoinTime = 0.5f;
}  // namespace

bool UIDeleteCar::InDragingCar() {
    return Flags().inDragingCar;
}
void UIDeleteCar::SetInDragingCar(bool value) {
    Flags().inDragingCar = value;
}
bool UIDeleteCar::EnableDeleteCar() {
    return Flags().enableDeleteCar;
}
void UIDeleteCar::SetEnableDeleteCar(bool value) {
    Flags().enableDeleteCar = value;
}

ParkStore& UIDeleteCar::BoardStore() {
    // The Monster board counts its own park, not the normal one.
    if (ParkBoard* board = ParkBoard::Current()) return board->Store();
    return MergeInfoMgr::Instance();
}

void UIDeleteCar::Awake() {
    // Resting places are taken before any animation moves the objects; each run starts from them,
    // so repeated runs do not wander.
    if (CoinTrf) CoinOriPos = CoinTrf->localPosition();
    if (DeleteTip) DeleteTipOriPos = DeleteTip->transform()->localPosition();
}

void UIDeleteCar::Start() {
    // Kept in a member because OnDestroy must hand the same handler back for removal. It captures
    // this, so it must be off the bus before the object dies.
    onDeleted_ = MsgHandler([this](const MessageKeyValue& kv) { OnDeleted(kv); });
    MessageMgr::AddMsgListener("DeleteCar", onDeleted_);
    listening_ = true;
}

// A world thrown away without callbacks still takes the handler off the bus.
UIDeleteCar::~UIDeleteCar() { OnDestroy(); }

void UIDeleteCar::OnDestroy() {
    // OnDestroy can run twice, once as a callback and once from the destructor; the flag makes the
    // second run do nothing.
    if (listening_) MessageMgr::RemoveMsgListener("DeleteCar", onDeleted_);
    listening_ = false;
}

void UIDeleteCar::OnEnable() {
    ShowLook(false);
}

void UIDeleteCar::OnDisable() {
    // A bin that is disabled under the pointer must not stay armed.
    SetEnableDeleteCar(false);
}

void UIDeleteCar::ShowLook(bool selected) {
    if (ReleasedBG) ReleasedBG->SetActive(!selected);
    if (SelectedBG) SelectedBG->SetActive(selected);
}

void UIDeleteCar::OnPointerEnter(eng::PointerEventData&) {
    // Without a drag, or when the store refuses, the bin keeps its plain look and stays disarmed.
    if (!InDragingCar() || !BoardStore().EnableDeleteCar()) return;
    ShowLook(true);
    SetEnableDeleteCar(true);
    if (!DeleteTip) return;
    eng::Transform* tip = DeleteTip->transform();
    // An earlier rise may still be running and would move the tip away from the position set next.
    eng::Tweens::Kill(tip);
    tip->SetLocalPosition(DeleteTipOriPos);
    DeleteTip->SetActive(true);
    eng::Tweens::DOLocalMoveY(tip, DeleteTipOriPos.y + kTipRise, kTipTime);
}

void UIDeleteCar::OnPointerExit(eng::PointerEventData&) {
    ShowLook(false);
    SetEnableDeleteCar(false);
    if (DeleteTip) DeleteTip->SetActive(false);
}

void UIDeleteCar::OnDeleted(const MessageKeyValue& kv) {
    // The same message type can carry other keys; those are ignored.
    if (kv.key != "Completed") return;
    if (CoinTrf) {
        eng::Transform* coin = CoinTrf.get();
        eng::Tweens::Kill(coin);
        coin->SetLocalPosition(CoinOriPos + eng::Vector3(0, kCoinFrom, 0));
        coin->gameObject()->SetActive(true);
        // The icon may be gone when the tween ends, so the callback tests a reference.
        eng::Ref<eng::GameObject> icon(coin->gameObject());
        eng::Tweens::DOLocalMoveY(coin, CoinOriPos.y + kCoinTo, kCoinTime).OnComplete([icon] {
            if (icon) icon->SetActive(false);
        });
    }
    // Outside the coin branch, so the drag ends even in a layout without a coin.
    SetInDragingCar(false);
    if (DeleteTip) DeleteTip->SetActive(false);
}

CARLOT_REGISTER_COMPONENT(UIDeleteCar, .Field("ReleasedBG", &UIDeleteCar::ReleasedBG)
                                           .Field("SelectedBG", &UIDeleteCar::SelectedBG)
                                           .Field("CoinTrf", &UIDeleteCar::CoinTrf)
                                           .Field("DeleteTip", &UIDeleteCar::DeleteTip))
