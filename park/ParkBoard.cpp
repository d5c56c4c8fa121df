/*
 * Runs the parking board: slots that hold cars, the drag that moves, merges, swaps or sells them,
 * and the board that starts automatic merges. A slot has two views of its car, the model parented
 * under its transform and the ParkUnit record. Drops and merges change the model first and then
 * call UpdateParkInfo, which rebuilds the record from the model and hands it to the store. A press
 * goes from ParkSlotDrag to the shared ParkCarDrag receiver, and the release picks the outcome
 * from ExchangePark. Slots learn of a drag elsewhere on the board through messages.
 */
#include "park/ParkBoard.h"

#include <algorithm>
#include <set>

#include "core/MusicManager.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIDeleteCar.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "park/DragCarInfo.h"
#include "park/LuckyUpgradeMgr.h"
#include "park/ParkCarDrag.h"
#include "park/ParkStore.h"
#include "park/EconomyMath.h"

namespace {

constexpr float kLiftHeight = 1.5f;
constexpr float kLiftTime = 0.25f;
constexpr float kAutoMergeFlight = 0.5f;
constexpr float kAutoMergeSettle = 0.25f;
constexpr int kSalePrice = 100;

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

ParkUnit EmptyRecord(const std::string& parkId) {
    ParkUnit unit;
    unit.ParkId = parkId;
    return unit;
}

// The drag receiver while it is shown; a hidden receiver takes no pointer events.
ParkCarDrag* ShownReceiver() {
    ParkCarDrag* receiver = ParkCarDrag::Instance();
    return receiver && receiver->Enable() ? receiver : nullptr;
}

// The car a record holds and its level, for the messages' level tests.
bool HoldsCarOfLevel(const ParkUnit& unit, int lv) {
    return unit.ParkedCar && unit.CarLv == lv;
}

}  // namespace

// ---------------------------------------------------------------- slot

ParkSlot::ParkSlot(ParkBoardPolicyRef policy) : policy_(policy) {}

// The listening_ flag makes this do nothing when OnDestroy has already removed the handlers.
ParkSlot::~ParkSlot() {
    Listen(false);
}

// Looks at the model, not the record. The two differ when a car's model could not be loaded: the
// record then says parked while this returns false.
bool ParkSlot::ParkedCar() const {
    return transform()->childCount() > 0;
}

// The -1 of an empty slot must be tested before levels are compared, or two empty slots would
// count as a matching pair.
int ParkSlot::ParkCarLv() const {
    return ParkUnit.ParkedCar ? ParkUnit.CarLv : -1;
}

std::optional<std::string> ParkSlot::DragCarId() const {
    if (!ParkUnit.ParkedCar) return std::nullopt;
    return ParkUnit.CarId;
}

bool ParkSlot::InMaxLv() const {
    return ParkUnit.CarLv >= Policy().hooks.store().MaxLv();
}

bool ParkSlot::ParkEnable() const {
    return ParkRoot && ParkRoot->activeInHierarchy();
}

eng::Vector3 ParkSlot::Position() const {
    return transform()->position();
}

eng::Vector3 ParkSlot::ParkPosition() const {
    return ParkTipTrf ? ParkTipTrf->position() : Position();
}

// True from the press on, before the car is lifted, so StartPairs also leaves alone a car that is
// only pressed.
bool ParkSlot::InPlayerDrag() const {
    auto* drag = GetComponent<ParkSlotDrag>();
    return drag && (drag->PlayerSelected || drag->PlayerPointDown);
}

void ParkSlot::OnEnable() {
    std::optional<::ParkUnit> stored = Policy().hooks.store().GetParkUnitInfo(ParkId);
    ParkUnit = stored ? *stored : EmptyRecord(ParkId);
    // A model already under the transform is kept, so switching the slot off and on does not load
    // a second one.
    if (ParkUnit.ParkedCar && !ParkedCar()) LoadCarById(ParkUnit.CarId);
    // A locked slot switches its own object off again here, while it is being enabled.
    SetState(ParkUnit.Unlocked);
    ApplyModel();
}

void ParkSlot::Start() {
    Listen(true);
}

void ParkSlot::OnDestroy() {
    Listen(false);
}

void ParkSlot::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        // Keeps the name used to subscribe, so the removal below uses the same channel even if the
        // configuration has changed since.
        equipChannel_ = Policy().config.equipChannel;
        onDrag_ = MsgHandler([this](const MessageKeyValue& kv) { OnParkCarDrag(kv); });
        onEndDrag_ = MsgHandler([this](const MessageKeyValue& kv) { OnParkCarEndDrag(kv); });
        onEquip_ = MsgHandler([this](const MessageKeyValue& kv) { OnEquipReflesh(kv); });
        MessageMgr::AddMsgListener("OnParkCarDrag", onDrag_);
        MessageMgr::AddMsgListener("OnParkCarEndDrag", onEndDrag_);
        MessageMgr::AddMsgListener(equipChannel_, onEquip_);
        return;
    }
    MessageMgr::RemoveMsgListener("OnParkCarDrag", onDrag_);
    MessageMgr::RemoveMsgListener("OnParkCarEndDrag", onEndDrag_);
    MessageMgr::RemoveMsgListener(equipChannel_, onEquip_);
}

// Compares levels only, while a drop compares ids. A car of the same level but another id
// therefore gets this tip, yet dropping on it swaps the two cars.
void ParkSlot::OnParkCarDrag(const MessageKeyValue& kv) {
    const int* lv = kv.Get<int>();
    if (kv.key != "DragedCarLv" || !lv || !HoldsCarOfLevel(ParkUnit, *lv)) return;
    if (Policy().config.preTipBelowTopOnly && InMaxLv()) return;
    ShowMergePreTip();
}

void ParkSlot::OnParkCarEndDrag(const MessageKeyValue& kv) {
    if (kv.key == "DragEnd") HideMergePreTip();
}

void ParkSlot::OnEquipReflesh(const MessageKeyValue& kv) {
    const int* lv = kv.Get<int>();
    if (kv.key != "CarLv" || !lv || !HoldsCarOfLevel(ParkUnit, *lv)) return;
    if (Policy().config.equipRefreshActiveOnly && !gameObject()->activeInHierarchy()) return;
    RefleshParkInfo();
}

void ParkSlot::ApplyModel() {
    if (eng::Transform* car = GetCarTrf()) car->SetLocalPosition(eng::Vector3::zero());
}

void ParkSlot::RefleshParkInfo() {
    std::optional<::ParkUnit> stored = Policy().hooks.store().GetParkUnitInfo(ParkId);
    if (!stored || stored->Equals(ParkUnit)) return;
    // The old model goes first: GetCarTrf takes the first child, so a car loaded beside the old
    // one would not be found.
    if (ParkUnit.ParkedCar) DestroyCar();
    if (stored->ParkedCar) LoadCarById(stored->CarId);
    SetState(stored->Unlocked);
    ParkUnit.Copy(*stored);
}

void ParkSlot::LoadCarById(const std::string& cid) {
    const ParkBoardHooks& hooks = Policy().hooks;
    eng::GameObject* model = hooks.loadModel ? hooks.loadModel(cid, transform()) : nullptr;
    if (!model && hooks.equippedIdByLv) {
        // A car whose model is missing is shown as the equipped car of its level.
        std::optional<std::string> equipped = hooks.equippedIdByLv(hooks.store().GetCarlv(cid));
        if (equipped && *equipped != cid) {
            model = hooks.loadModel(*equipped, transform());
            if (model)
                eng::Log::Warning("park slot " + ParkId + ": no model for car \"" + cid + "\", showing \"" +
                                  *equipped + "\"");
        }
    }
    if (!model) {
        eng::Log::Warning("park slot " + ParkId + ": no model for car \"" + cid + "\"; the slot stays empty");
        return;
    }
    // The local origin is the resting place to which ParkCar and EndDrag also return a car.
    model->transform()->SetLocalRotation(eng::Quaternion::identity());
    model->transform()->SetLocalPosition(eng::Vector3::zero());
}

// Show and Hide switch the same object but leave the lock tip as it is; this keeps the two in
// step.
void ParkSlot::SetState(bool unlocked) {
    gameObject()->SetActive(unlocked);
    SetShown(ParkLockTip, !unlocked);
}

void ParkSlot::Show() {
    gameObject()->SetActive(true);
}
void ParkSlot::Hide() {
    gameObject()->SetActive(false);
}
void ParkSlot::ShowRoot() {
    SetShown(ParkRoot, true);
}
void ParkSlot::HideRoot() {
    SetShown(ParkRoot, false);
}

void ParkSlot::SetMergeTip(const std::optional<std::string>& carId) {
    if (!ParkedCar()) return;
    // If the dragged id is "a" and this slot holds "a" below the top level, EnableTip shows.
    // Another id, no id or a top-level car shows DisableTip.
    bool mergeable = carId && DragCarId() == carId && !InMaxLv();
    SetShown(EnableTip, mergeable);
    SetShown(DisableTip, !mergeable);
}

void ParkSlot::HideMergeTip() {
    SetShown(EnableTip, false);
    SetShown(DisableTip, false);
}

void ParkSlot::ShowMergePreTip() {
    SetShown(MergePreTip, true);
}
void ParkSlot::HideMergePreTip() {
    SetShown(MergePreTip, false);
}

void ParkSlot::ShowMergeEffect() {
    if (!MergeEffect) return;
    MergeEffect->SetActive(true);
    if (auto* effect = MergeEffect->GetComponent<eng::ParticleSystem>()) effect->Play();
}

// Takes the first child as the car, and ParkedCar counts any child, so nothing but a car may be
// parented to the slot.
eng::Transform* ParkSlot::GetCarTrf() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

DragCarInfo* ParkSlot::GetCarInfo() const {
    eng::Transform* car = GetCarTrf();
    return car ? car->gameObject()->GetComponent<DragCarInfo>() : nullptr;
}

void ParkSlot::DestroyCar() {
    eng::Transform* car = GetCarTrf();
    if (!car) return;
    // Detached at once, so the slot counts as empty for the rest of the frame.
    car->SetParent(nullptr, true);
    eng::Destroy(car->gameObject());
}

void ParkSlot::ParkCar(eng::Transform* carTrf) {
    if (!carTrf) return;
    carTrf->SetParent(transform(), false);
    // A lift or flight still running would pull the car off the origin set on the next line.
    eng::Tweens::Kill(carTrf);
    carTrf->SetLocalPosition(eng::Vector3::zero());
}

// Copies from the model to the record, never the other way. Call it only when the model is in its
// final place: a slot without a model is saved as empty, whatever its record said before.
void ParkSlot::UpdateParkInfo() {
    if (DragCarInfo* info = GetCarInfo()) {
        ParkUnit.CarId = info->Id();
        ParkUnit.CarLv = info->Lv();
        ParkUnit.ParkedCar = true;
    } else {
        ParkUnit.CarId.clear();
        ParkUnit.CarLv = -1;
        ParkUnit.ParkedCar = false;
    }
    ParkUnit.ParkId = ParkId;
    Policy().hooks.store().UpdateParkInfo(ParkUnit);
}

// Makes the car one level up in this slot. The caller destroys both old models first and calls
// UpdateParkInfo afterwards, since nothing is saved here.
void ParkSlot::MergeCar(bool /*showAd*/, bool /*fromAutoMerge*/) {
    const ParkBoardHooks& hooks = Policy().hooks;
    // DestroyCar leaves the record alone, so CarLv is still the level of the merged cars: two cars
    // of level 3 give 4. An UpdateParkInfo between the two calls would have set it to -1.
    int lv = ParkUnit.CarLv + 1;
    std::optional<std::string> id = hooks.equippedIdByLv ? hooks.equippedIdByLv(lv) : std::nullopt;
    ParkUnit.CarLv = lv;
    ParkUnit.CarId = id.value_or("");
    if (id) LoadCarById(*id);
    if (hooks.showLvUpTip) hooks.showLvUpTip(*this, lv);
    MusicManager::Instance().PlayShotMusic("Merge");
    if (hooks.afterMerge) hooks.afterMerge(*this, lv);
}

// Unlike MergeCar, this removes the old model and saves the result itself, and it jumps straight
// to the given level instead of adding one.
void ParkSlot::LuckyUpgrade(int rlv) {
    const ParkBoardHooks& hooks = Policy().hooks;
    DestroyCar();
    std::optional<std::string> id = hooks.equippedIdByLv ? hooks.equippedIdByLv(rlv) : std::nullopt;
    ParkUnit.CarId = id.value_or("");
    ParkUnit.CarLv = rlv;
    if (id) LoadCarById(*id);
    if (hooks.showLvUpTip) hooks.showLvUpTip(*this, rlv);
    UpdateParkInfo();
}

void ParkSlot::OfferLuckyUpgrade(LuckyUpgradeOffer* offer, int carLv) {
    if (!offer) return;
    // The answer may come much later, so the callback holds a reference that it tests before use
    // instead of a bare this.
    eng::Ref<ParkSlot> target(this);
    offer->ShowLuckyUpgrade(carLv, [target](int nextLv) {
        if (target) target->LuckyUpgrade(nextLv);
    });
}

void ParkSlot::AutoMergeTo(ParkSlot* pif, std::function<void()> completedAct) {
    eng::Transform* car = GetCarTrf();
    if (!car || !pif) {
        // Completion is reported even when there is nothing to fly. Otherwise the AutoMergeInfo of
        // this pair would stay open, and AutoMergeListener starts nothing while AMInfos has
        // entries.
        if (completedAct) completedAct();
        return;
    }
    // Both ends count as in flight until the landing. OnPointerDown, ChooseTarget and StartPairs
    // refuse such slots, so neither car can be lifted, dropped on or paired again meanwhile.
    ++flights_;
    ++pif->flights_;
    eng::Ref<ParkSlot> from(this);
    eng::Ref<ParkSlot> to(pif);
    eng::Tweens::DOMove(car, pif->Position(), kAutoMergeFlight).OnComplete([from, to, completedAct] {
        if (!from || !to) return;
        --from->flights_;
        --to->flights_;
        // Both old models must be gone before MergeCar loads the new one, because the first child
        // is taken as the slot's car.
        from->DestroyCar();
        to->DestroyCar();
        to->MergeCar(false, true);
        // The source has no model left and is saved as empty; the target is saved with the merged
        // car.
        from->UpdateParkInfo();
        to->UpdateParkInfo();
        to->ShowMergeEffect();
        MessageMgr::SendMessage("CarMerge", MessageKeyValue("Success", std::any()));
        // Completion comes 0.25 s after the landing, so a pair takes 0.5 + 0.25 = 0.75 s from its
        // start.
        eng::Tweens::DelayedCall(
            kAutoMergeSettle,
            [completedAct] {
                if (completedAct) completedAct();
            },
            false);
    });
}

// ---------------------------------------------------------------- drag and drop

ParkSlotDrag::ParkSlotDrag(ParkBoardPolicyRef policy) : policy_(policy) {}

void ParkSlotDrag::Awake() {
    if (!ParkInfo) ParkInfo = GetComponent<ParkSlot>();
}

void ParkSlotDrag::OnPointerDown(eng::PointerEventData& eventData) {
    ParkCarDrag* receiver = ParkCarDrag::Instance();
    // The receiver sees every press on the park, whatever it lands on; a hidden one sees none.
    if (!receiver || !receiver->Enable()) return;
    receiver->OnPointerDown(eventData);
    // The receiver has seen this press, but a car is already held, so no second lift is prepared.
    if (receiver->DragTrf) return;
    if (!ParkInfo || ParkInfo->InAutoMergeFlight()) return;
    // Only notes the press. Update does the lift, once the receiver reports the pointer as down
    // too.
    PlayerPointDown = true;
}

void ParkSlotDrag::Update() {
    if (!PlayerPointDown || InPointDown) return;
    ParkCarDrag* receiver = ParkCarDrag::Instance();
    if (!receiver || !receiver->Enable() || !receiver->PlayerPointDown || receiver->DragTrf) return;
    MouseDownAct();
    // Set even when MouseDownAct found no car, so a slot is tried once per press and a car that
    // arrives later under the finger is not lifted.
    InPointDown = true;
}

void ParkSlotDrag::MouseDownAct() {
    if (!ParkInfo || !ParkInfo->ParkedCar()) return;
    // Drops a target left from an earlier drag, against which ChooseTarget would otherwise measure
    // new slots.
    ExchangePark.reset();
    PlayerSelected = true;
    UIDeleteCar::SetInDragingCar(true);
    // The receiver is given the slot's transform, not the car's, and a set DragTrf keeps the other
    // slots from lifting. The car itself is only raised inside its slot.
    if (ParkCarDrag* receiver = ParkCarDrag::Instance()) receiver->DragTrf = transform();
    eng::Tweens::DOLocalMoveY(ParkInfo->GetCarTrf(), kLiftHeight, kLiftTime);
    MessageMgr::SendMessage("OnParkCarDrag", MessageKeyValue("DragedCarLv", ParkInfo->ParkCarLv()));
}

void ParkSlotDrag::OnPointerUp(eng::PointerEventData& eventData) {
    PlayerPointDown = false;
    InPointDown = false;
    if (PlayerSelected) {
        // Must run before EndDrag, which clears ExchangePark and with it the drop target.
        MergeOrExchangeCar();
        EndDrag();
    }
    // The receiver hears of the release even when no car was lifted.
    if (ParkCarDrag* receiver = ShownReceiver()) receiver->OnPointerUp(eventData);
}

void ParkSlotDrag::OnBeginDrag(eng::PointerEventData& eventData) {
    if (ParkCarDrag* receiver = ShownReceiver()) receiver->OnBeginDrag(eventData);
}

void ParkSlotDrag::OnDrag(eng::PointerEventData& eventData) {
    if (ParkCarDrag* receiver = ShownReceiver()) receiver->OnDrag(eventData);
}

void ParkSlotDrag::OnEndDrag(eng::PointerEventData& eventData) {
    if (ParkCarDrag* receiver = ShownReceiver()) receiver->OnEndDrag(eventData);
}

void ParkSlotDrag::OnDisable() {
    // A slot hidden while its car is pressed or lifted gets no release: its car drops back and the
    // receiver lets go, so the next press can lift again.
    bool pressed = PlayerPointDown || InPointDown;
    PlayerPointDown = false;
    InPointDown = false;
    // Ends the drag without MergeOrExchangeCar, so a slot hidden in mid-drag neither merges, swaps
    // nor sells.
    if (PlayerSelected) EndDrag();
    // A slot that was not pressed leaves the receiver alone, as another slot may be using it.
    if (!pressed) return;
    if (ParkCarDrag* receiver = ParkCarDrag::Instance()) {
        receiver->PlayerPointDown = false;
        receiver->DragTrf.reset();
    }
}

// The target is chosen at every physics step of an overlap, its first one included.
void ParkSlotDrag::OnTriggerEnter(eng::Collider* other) {
    OnTriggerStay(other);
}

void ParkSlotDrag::OnTriggerStay(eng::Collider* other) {
    if (!PlayerSelected || !other) return;
    ChooseTarget(other->gameObject()->GetComponent<ParkSlot>());
}

// Keeps as target the overlapped slot nearest to the dragged one, and moves the tip along with the
// choice.
void ParkSlotDrag::ChooseTarget(ParkSlot* slot) {
    if (!slot || slot == ExchangePark.get() || slot == ParkInfo.get()) return;
    // A slot whose car is flying in an automatic merge, or whose car could not be shown, takes no drop.
    if (slot->InAutoMergeFlight() || slot->HoldsUnshownCar()) return;
    // With the current target 2.0 away, a slot at 1.5 takes over. At an equal distance the current
    // one stays, so the choice does not flip between two slots at every physics step.
    if (ParkSlot* current = ExchangePark.get()) {
        eng::Vector3 here = ParkInfo->Position();
        if (!(eng::Vector3::Distance(slot->Position(), here) <
              eng::Vector3::Distance(current->Position(), here)))
            return;
        current->HideMergeTip();
    }
    ExchangePark = slot;
    // An empty slot shows no tip, since SetMergeTip returns early for it, but it is a target all
    // the same.
    slot->SetMergeTip(ParkInfo->DragCarId());
}

void ParkSlotDrag::OnTriggerExit(eng::Collider* other) {
    if (!other || !ExchangePark) return;
    // Leaving a slot that is not the target changes nothing.
    if (other->gameObject()->GetComponent<ParkSlot>() != ExchangePark.get()) return;
    ExchangePark->HideMergeTip();
    // If another slot is still overlapped, its next OnTriggerStay makes it the target.
    ExchangePark.reset();
}

void ParkSlotDrag::MergeOrExchangeCar() {
    ParkSlot* target = ExchangePark.get();
    // The bin arms only while more than one car is parked; the test is repeated at the drop.
    bool sell = UIDeleteCar::EnableDeleteCar() && Policy().hooks.store().EnableDeleteCar();
    // Decides which wins when the car is over both the bin and a slot: the sale when
    // binBeforeTarget is set, the slot otherwise. With neither a sale nor a target nothing happens
    // here, and EndDrag puts the car back.
    if (Policy().config.binBeforeTarget) {
        if (sell) {
            DeleteCar();
            if (target) target->HideMergeTip();
            return;
        }
        if (!target) return;
    } else if (!target) {
        if (sell) DeleteCar();
        return;
    }
    // Looks at the model. An occupied target goes to MergeCar, which may still turn into a swap;
    // an empty one just receives the car.
    if (target->ParkedCar())
        MergeCar();
    else
        ExchangePlace();
    target->HideMergeTip();
}

void ParkSlotDrag::DeleteCar() {
    // The model goes first, so that UpdateParkInfo finds none and saves the slot as empty.
    ParkInfo->DestroyCar();
    ParkInfo->UpdateParkInfo();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), kSalePrice));
    // Shows the amount read back from the preferences after the change; there may be no counter on
    // screen.
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(prefs.PlayerCoin());
    MessageMgr::SendMessage("DeleteCar", MessageKeyValue("Completed", std::any()));
    MusicManager::Instance().PlayShotMusic("deletecar_1");
}

void ParkSlotDrag::MergeCar() {
    ParkSlot* target = ExchangePark.get();
    // Copied now because the record is cleared by UpdateParkInfo below, while the closing message
    // still needs the id.
    std::optional<std::string> draggedId = ParkInfo->DragCarId();
    // Another colour of the same level counts as another car; a top-level car never merges.
    if (draggedId != target->DragCarId() || ParkInfo->InMaxLv()) {
        ExchangeCar();
        return;
    }
    // The order matters: MergeCar reads the old level from the target's record, so both saves must
    // follow it, and both old models must be gone before it loads the new one.
    ParkInfo->DestroyCar();
    target->DestroyCar();
    target->MergeCar(true, false);
    target->UpdateParkInfo();
    ParkInfo->UpdateParkInfo();
    target->ShowMergeEffect();
    // Carries the id of the dragged car; the automatic merge sends the same key with no value.
    MessageMgr::SendMessage("CarMerge", MessageKeyValue("Success", draggedId.value_or("")));
}

// Swaps the two models. Ids and levels need no copying, because they are read back from the
// DragCarInfo that travels with each car.
void ParkSlotDrag::ExchangeCar() {
    ParkSlot* target = ExchangePark.get();
    // Both cars are looked up before either moves, since moving one changes what GetCarTrf returns
    // for its old slot.
    eng::Transform* mine = ParkInfo->GetCarTrf();
    eng::Transform* theirs = target->GetCarTrf();
    target->ParkCar(mine);
    ParkInfo->ParkCar(theirs);
    // Saved only after both moves. In between, the target has two children and its first is still
    // the car about to leave.
    target->UpdateParkInfo();
    ParkInfo->UpdateParkInfo();
}

void ParkSlotDrag::ExchangePlace() {
    ParkSlot* target = ExchangePark.get();
    // The car takes its DragCarInfo along, so the target is saved with it and the dragged slot as
    // empty.
    target->ParkCar(ParkInfo->GetCarTrf());
    target->UpdateParkInfo();
    ParkInfo->UpdateParkInfo();
}

void ParkSlotDrag::EndDrag() {
    // The receiver held this slot's transform during the drag, so the slot itself goes back to its
    // place, whatever car it now holds.
    transform()->SetLocalPosition(eng::Vector3::zero());
    PlayerSelected = false;
    UIDeleteCar::SetInDragingCar(false);
    ExchangePark.reset();
    if (ParkInfo) {
        if (eng::Transform* car = ParkInfo->GetCarTrf()) {
            // The lift takes 0.25 s and may still be running after a short press; left alive it
            // would raise the car again.
            eng::Tweens::Kill(car);
            car->SetLocalPosition(eng::Vector3::zero());
        }
    }
    // Sent after a drop and after a cancelled drag alike; the slots hide their merge pre-tips on
    // it.
    MessageMgr::SendMessage("OnParkCarEndDrag", MessageKeyValue("DragEnd", std::any()));
}

// ---------------------------------------------------------------- board

namespace {
eng::Ref<ParkBoard>& CurrentBoard() {
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static eng::Ref<ParkBoard> board;
    return board;
}
}  // namespace

ParkBoard::ParkBoard(ParkBoardPolicyRef policy) : policy_(policy) {}

ParkBoard::~ParkBoard() {
    // Clears the entry only if it is this board, so an old board destroyed after a new one has
    // awoken does not unset the new one.
    if (CurrentBoard().get() == this) CurrentBoard().reset();
}

ParkBoard* ParkBoard::Current() {
    return CurrentBoard().get();
}

ParkStore& ParkBoard::Store() const {
    return Policy().hooks.store();
}

void ParkBoard::Awake() {
    CurrentBoard() = this;
}

void ParkBoard::Start() {
    BuildAllParks();
    // Records the board has no slot for stay saved as they are; say so once.
    std::set<std::string> ids;
    for (const auto& slot : AllParks)
        if (slot) ids.insert(slot->ParkId);
    for (const ParkUnit& unit : Store().ParkUnits().parkUnits)
        if (!ids.count(unit.ParkId))
            eng::Log::Warning("park board " + gameObject()->name() + " has no slot for the saved slot \"" +
                              unit.ParkId + "\"; its record is kept");
}

// AllParks is a copy with the extra slots last, built in Start, so it has to be rebuilt if either
// list changes. Its order decides which slots StartPairs serves first.
void ParkBoard::BuildAllParks() {
    AllParks.clear();
    for (const auto& slot : Parks)
        if (slot) AllParks.push_back(slot);
    for (const auto& slot : ExtraParks)
        if (slot) AllParks.push_back(slot);
}

void ParkBoard::ShowParks(bool withExtraPark) {
    for (const auto& slot : Parks)
        if (slot) slot->Show();
    // Without the flag the extra slots stay as they are; they are not hidden.
    if (!withExtraPark) return;
    for (const auto& slot : ExtraParks)
        if (slot) slot->Show();
}

void ParkBoard::HideParkCars(bool withExtraPark) {
    for (const auto& slot : Parks)
        if (slot) slot->Hide();
    if (!withExtraPark) return;
    for (const auto& slot : ExtraParks)
        if (slot) slot->Hide();
}

void ParkBoard::ShowLot(bool shown) {
    for (const auto& slot : AllParks) {
        if (!slot) continue;
        // A slot's group keeps what each part shows; only the whole lot goes out of sight.
        if (eng::Transform* group = slot->transform()->parent()) group->gameObject()->SetActive(shown);
    }
}

void ParkBoard::RefleshParks() {
    for (const auto& slot : Parks)
        if (slot) slot->RefleshParkInfo();
}

void ParkBoard::RefleshExtraParks() {
    for (const auto& slot : ExtraParks)
        if (slot) slot->RefleshParkInfo();
}

// Gives the first free slot, extra slots last, or none when all are taken or locked. The record is
// tested as well as the model, because ParkedCar alone would call a slot free when its car could
// not be shown.
std::optional<std::string> ParkBoard::GetReleaseParkId() const {
    for (const auto* list : {&Parks, &ExtraParks})
        for (const auto& slot : *list)
            if (slot && !slot->ParkedCar() && slot->ParkUnit.Unlocked && !slot->HoldsUnshownCar())
                return slot->ParkId;
    return std::nullopt;
}

// Removes finished pairs from the back only. With the first pair finished and the second still
// flying nothing goes; when the second finishes, both go. The list thus becomes empty only when no
// pair is running.
void ParkBoard::PopCompleted() {
    while (!AMInfos.empty() && AMInfos.back()->AutoMergeCompleted)
        AMInfos.pop_back();
}

void ParkBoard::AutoMergeListener() {
    // With this set, the start is tested while finished pairs are still listed, so new merges
    // begin one call after the list is emptied. Without it, emptying and starting can happen in
    // the same call.
    const bool startFirst = Policy().config.autoMergeStartsBeforePop;
    if (!startFirst) PopCompleted();
    const ParkBoardHooks& hooks = Policy().hooks;
    if (AMInfos.empty() && hooks.autoMergeWanted && hooks.autoMergeWanted(*this)) {
        StartPairs(Policy().config.autoMergeAllPairs);
    } else if (startFirst) {
        PopCompleted();
    }
    // A request made while merges run is dropped.
    EnableAutoMerge = false;
}

void ParkBoard::StartAutoMerge() {
    StartPairs(true);
}

void ParkBoard::StartAutoMergeOnce() {
    StartPairs(false);
}

// Pairs slots greedily in board order. The car of the later slot flies to the earlier one, and a
// slot takes part in at most one pair per call.
void ParkBoard::StartPairs(bool allPairs) {
    std::vector<ParkSlot*> work;
    for (const auto& slot : AllParks)
        // A car the player holds stays out of automatic merges.
        if (slot && !slot->InPlayerDrag() && !slot->InAutoMergeFlight()) work.push_back(slot.get());
    // For levels 2, 3, 2, 2 the first slot receives the car of the third; the 3 and the last 2
    // then find no partner.
    while (!work.empty()) {
        ParkSlot* to = work.front();
        work.erase(work.begin());
        int lv = to->ParkCarLv();
        // Without the -1 test two empty slots would match each other.
        if (lv == -1 || to->InMaxLv()) continue;
        // Only levels are compared: two colours of one level merge here.
        auto from =
            std::find_if(work.begin(), work.end(), [lv](ParkSlot* s) { return s->ParkCarLv() == lv; });
        if (from == work.end()) continue;
        // Copied out before the erase, which makes the iterator invalid.
        ParkSlot* source = *from;
        work.erase(from);
        auto info = std::make_shared<AutoMergeInfo>();
        info->ParkFrom = source;
        info->ParkTo = to;
        // Shares ownership of info and captures the policy rather than the board, so the callback
        // needs neither the board nor its AMInfos entry to be there when the flight ends.
        std::function<void()> done = [info, policy = policy_] {
            info->AutoMergeCompleted = true;
            if (const auto& hook = policy().hooks.autoMergeDone) hook();
        };
        source->AutoMergeTo(to, done);
        // AutoMergeTo may already have reported completion, in which case the entry is added as
        // finished and PopCompleted removes it.
        AMInfos.push_back(info);
        if (!allPairs) return;
    }
}

// Compares by level like StartPairs but also counts cars that are held or in flight, so true does
// not promise that StartPairs finds a pair at this moment.
bool ParkBoard::EnableMerge() const {
    for (size_t i = 0; i < AllParks.size(); ++i) {
        ParkSlot* a = AllParks[i].get();
        if (!a || a->ParkCarLv() == -1 || a->InMaxLv()) continue;
        for (size_t j = i + 1; j < AllParks.size(); ++j)
            if (AllParks[j] && AllParks[j]->ParkCarLv() == a->ParkCarLv()) return true;
    }
    return false;
}

// Without the hook the result is zero, which a caller cannot tell from a real position at the
// origin.
eng::Vector3 ParkBoard::CanvasPosition(const eng::Vector3& world) const {
    const auto& hook = Policy().hooks.canvasPosition;
    return hook ? hook(world) : eng::Vector3::zero();
}

// A car is listed only when it has a model and its ParkRoot is visible in the hierarchy; the level
// comes from the record.
std::vector<CarLvTipInfo> ParkBoard::GetParkCarLvTips() const {
    std::vector<CarLvTipInfo> tips;
    for (const auto* list : {&Parks, &ExtraParks})
        for (const auto& slot : *list)
            if (slot && slot->ParkedCar() && slot->ParkEnable())
                tips.push_back({slot->ParkCarLv(), CanvasPosition(slot->ParkPosition())});
    return tips;
}

void ParkBoard::UpdateParksCoin() {
    for (const auto& slot : AllParks)
        if (slot) slot->UpdateParkCoin();
}

// Searches the two source lists rather than AllParks, so it also works before Start has built that
// list.
ParkSlot* ParkBoard::FindSlot(const std::string& parkId) const {
    for (const auto* list : {&Parks, &ExtraParks})
        for (const auto& slot : *list)
            if (slot && slot->ParkId == parkId) return slot.get();
    return nullptr;
}

// The offset is added in world space, before the conversion to the canvas. An unknown id gives
// zero.
eng::Vector3 ParkBoard::GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const {
    ParkSlot* slot = FindSlot(parkId);
    return slot ? CanvasPosition(slot->ParkPosition() + offset) : eng::Vector3::zero();
}

void ParkBoard::ShowParks(const std::vector<std::string>& parkIds) {
    // Hides all the roots first, so only the listed slots end up visible. The loop covers Parks
    // alone, so the id of an extra slot in the list shows nothing.
    HideParkRoot();
    HideAllExtraParksRoot();
    for (const auto& slot : Parks)
        if (slot && std::find(parkIds.begin(), parkIds.end(), slot->ParkId) != parkIds.end())
            slot->ShowRoot();
}

void ParkBoard::ShowAllParks() {
    ShowParkRoot();
    ShowAllExtraParksRoot();
}

void ParkBoard::SetParkActive(const std::string& pid, bool active) {
    if (ParkSlot* slot = FindSlot(pid)) active ? slot->Show() : slot->Hide();
}

// Follows AllParks, so it finds nothing until that list has been built.
std::optional<std::string> ParkBoard::GetParkedCarPark() const {
    for (const auto& slot : AllParks)
        if (slot && slot->ParkedCar()) return slot->ParkId;
    return std::nullopt;
}

// Works on the ParkRoot objects, which are switched separately from the slots' own objects that
// Show and Hide change.
void ParkBoard::ShowParkRoot() {
    for (const auto& slot : Parks)
        if (slot) slot->ShowRoot();
}

void ParkBoard::HideParkRoot() {
    for (const auto& slot : Parks)
        if (slot) slot->HideRoot();
}

void ParkBoard::ShowAllExtraParksRoot() {
    for (const auto& slot : ExtraParks)
        if (slot) slot->ShowRoot();
}

void ParkBoard::HideAllExtraParksRoot() {
    for (const auto& slot : ExtraParks)
        if (slot) slot->HideRoot();
}

// The id of an extra slot does nothing here; ShowExtraPark handles those.
void ParkBoard::ShowTargetPark(const std::string& parkId) {
    for (const auto& slot : Parks)
        if (slot && slot->ParkId == parkId) slot->Show();
}

void ParkBoard::ShowExtraPark(const std::string& parkId) {
    for (const auto& slot : ExtraParks)
        if (slot && slot->ParkId == parkId) slot->Show();
}

void ParkBoard::ShowExtraParkRoot(const std::string& parkId) {
    for (const auto& slot : ExtraParks)
        if (slot && slot->ParkId == parkId) slot->ShowRoot();
}

// Changes what is shown, not the saved record. OnEnable applies the state found in the store, so a
// state that is not saved there is replaced the next time the slot is enabled.
void ParkBoard::SetParkState(const std::string& parkId, bool unlocked) {
    if (ParkSlot* slot = FindSlot(parkId)) slot->SetState(unlocked);
}
