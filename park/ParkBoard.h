#pragma once
// The park board of a mode, written once: a slot with the car model standing on it (ParkSlot), the
// lift, drag and drop of one slot's car (ParkSlotDrag) and the board that holds the slots
// (ParkBoard). The normal board (ParkInfo, ParkCarDragCollider, ParkManager) is the first
// configuration; the Monster and Pass boards are the same classes with their own ParkBoardPolicy,
// a struct of differences (ParkBoardConfig) and of side effects (ParkBoardHooks).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/UIMergeInfoTip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "park/ParkUnit.h"

class DragCarInfo;
class LuckyUpgradeOffer;
class ParkStore;
class ParkSlot;
class ParkBoard;
namespace eng {
class Collider;
}


// One automatic merge under way: ParkFrom's car flies to ParkTo, which receives the merged car.
struct AutoMergeInfo {
    eng::Ref<ParkSlot> ParkFrom;
    eng::Ref<ParkSlot> ParkTo;
    bool AutoMergeCompleted = false;
};

// What a board differs in.
struct ParkBoardConfig {
    // The channel on which the mode's collection announces a newly equipped colour of a level.
    std::string equipChannel = "EquipReflesh";
    // A drop over the armed delete bin sells the car even when a target slot was chosen (normal);
    // otherwise a target slot wins over the bin.
    bool binBeforeTarget = true;
    // The pre-merge hint shows only on slots below the top level.
    bool preTipBelowTopOnly = true;
    // An equip announcement refreshes only slots whose object is active.
    bool equipRefreshActiveOnly = false;
    // One automatic merge per request (normal), or every disjoint pair at once.
    bool autoMergeAllPairs = false;
    // The automatic merge starts before finished entries are popped (so a new sweep waits a frame).
    bool autoMergeStartsBeforePop = false;
};

// What a board does to the rest of the game. Every hook but the store and the model loader may
// be left empty (it then does nothing, or answers "no").
struct ParkBoardHooks {
    // The park store the board's slots read and write.
    std::function<ParkStore&()> store;
    // A new car model of that id under the slot; null when the car has no model.
    std::function<eng::GameObject*(const std::string& carId, eng::Transform* slot)> loadModel;
    // The equipped car id of a level; none when the level has no row.
    std::function<std::optional<std::string>(int carLv)> equippedIdByLv;
    // The rising "Lv" label of the level over the slot.
    std::function<void(ParkSlot& slot, int carLv)> showLvUpTip;
    // After a merged car stands on the slot and the merge sound played: missions, ads, offers.
    std::function<void(ParkSlot& slot, int carLv)> afterMerge;
    // Whether the board may start automatic merges now (it has none under way).
    std::function<bool(const ParkBoard& board)> autoMergeWanted;
    // An automatic merge has finished (its 0.25 s after the merge included).
    std::function<void()> autoMergeDone;
    // The canvas position (x, y, 0) over which a world position lies.
    std::function<eng::Vector3(const eng::Vector3& world)> canvasPosition;
};

struct ParkBoardPolicy {
    ParkBoardConfig config;
    ParkBoardHooks hooks;
};

// Each board family reaches its policy through a function, so tests can wrap the hooks.
using ParkBoardPolicyRef = ParkBoardPolicy& (*)();

// One park slot: the scene values, the slot's copy of its record and the car model, which is the
// slot object's first (and only) child. Hints, lock marker and labels live beside it.
class ParkSlot : public eng::Behaviour {
public:
    explicit ParkSlot(ParkBoardPolicyRef policy);
    ~ParkSlot() override;

    // Scene values.
    std::string ParkId;
    eng::Ref<eng::GameObject> ParkRoot;
    eng::Ref<eng::GameObject> ParkLockTip;
    eng::Ref<eng::GameObject> EnableTip;
    eng::Ref<eng::GameObject> DisableTip;
    eng::Ref<eng::Transform> ParkTipTrf;
    eng::Ref<eng::GameObject> MergePreTip;
    eng::Ref<eng::GameObject> MergeEffect;

    ::ParkUnit ParkUnit;

    // Derived values.
    bool ParkedCar() const;  // a car model stands on the slot
    int ParkCarLv() const;   // the record's level when it holds a car, else -1
    std::optional<std::string> DragCarId() const;
    bool InMaxLv() const;
    bool InMaxLvBySetting() const { return InMaxLv(); }
    bool ParkEnable() const;
    bool ParkUnlocked() const { return ParkUnit.Unlocked; }
    eng::Vector3 Position() const;
    eng::Vector3 ParkCarPosition() const { return Position(); }
    eng::Vector3 ParkPosition() const;
    const std::string& Pid() const { return ParkId; }

    void RefleshParkInfo();
    // Both flags are accepted and not used.
    void MergeCar(bool showAd, bool fromAutoMerge);
    void AutoMergeTo(ParkSlot* pif, std::function<void()> completedAct);
    void UpdateParkInfo();
    void ParkCar(eng::Transform* carTrf);
    void DestroyCar();
    void LoadCarById(const std::string& cid);
    void SetState(bool unlocked);
    void Show();
    void Hide();
    void ShowRoot();
    void HideRoot();
    void SetMergeTip(const std::optional<std::string>& carId);
    void HideMergeTip();
    void ShowMergePreTip();
    void HideMergePreTip();
    void ShowMergeEffect();
    eng::Transform* GetCarTrf() const;
    DragCarInfo* GetCarInfo() const;
    void LuckyUpgrade(int rlv);
    // Asks the mode's lucky-upgrade offer about the car just merged here; a taken offer upgrades
    // this slot's car, if the slot still exists then.
    void OfferLuckyUpgrade(LuckyUpgradeOffer* offer, int carLv);
    // The slot's coin tick; only the normal board's slots earn.
    virtual void UpdateParkCoin() {}

    // From the start of an automatic merge's flight until the merge is placed, neither of its two
    // slots may be lifted or dropped onto: the flying car would be duplicated or lost.
    bool InAutoMergeFlight() const { return flights_ > 0; }
    // The record holds a car whose model could not be shown; the slot keeps the record and is
    // neither free for a new car nor a drop target.
    bool HoldsUnshownCar() const { return ParkUnit.ParkedCar && !ParkedCar(); }
    // The slot's car is pressed or lifted by the player.
    bool InPlayerDrag() const;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    ParkBoardPolicy& Policy() const { return policy_(); }

private:
    void OnParkCarDrag(const MessageKeyValue& kv);
    void OnParkCarEndDrag(const MessageKeyValue& kv);
    void OnEquipReflesh(const MessageKeyValue& kv);
    void ApplyModel();
    void Listen(bool on);

    ParkBoardPolicyRef policy_;
    MsgHandler onDrag_, onEndDrag_, onEquip_;
    std::string equipChannel_;
    bool listening_ = false;
    int flights_ = 0;
};

// The drag and drop of one slot's car, on the slot object with its trigger. Presses that land on
// the slot's trigger come here and are handed on to the screen-wide drag receiver (ParkCarDrag).
class ParkSlotDrag : public eng::Behaviour,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    explicit ParkSlotDrag(ParkBoardPolicyRef policy);

    eng::Ref<ParkSlot> ParkInfo;
    bool PlayerSelected = false;
    eng::Ref<ParkSlot> ExchangePark;
    bool PlayerPointDown = false;
    bool InPointDown = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

    // The lift of the pressed car.
    void MouseDownAct();
    // The drop: sale, merge, swap, move or nothing.
    void MergeOrExchangeCar();
    void DeleteCar();
    void MergeCar();
    void ExchangeCar();
    void ExchangePlace();

protected:
    ParkBoardPolicy& Policy() const { return policy_(); }

private:
    void EndDrag();
    void ChooseTarget(ParkSlot* slot);

    ParkBoardPolicyRef policy_;
};

// The board: its main and extra slots, the automatic merge and the level controller's questions.
class ParkBoard : public eng::Behaviour {
public:
    explicit ParkBoard(ParkBoardPolicyRef policy);
    ~ParkBoard() override;

    // Scene values.
    std::vector<eng::Ref<ParkSlot>> Parks;
    std::vector<eng::Ref<ParkSlot>> ExtraParks;
    // Parks then ExtraParks, built on the board's first frame.
    std::vector<eng::Ref<ParkSlot>> AllParks;
    // Automatic merges under way; the back is the top of the stack.
    std::vector<std::shared_ptr<AutoMergeInfo>> AMInfos;
    // A request for automatic merging, cleared by every AutoMergeListener step.
    bool EnableAutoMerge = false;

    // The board of the loaded scene (the last one created that still exists), or null.
    static ParkBoard* Current();
    ParkStore& Store() const;

    void ShowParks(bool withExtraPark);
    void HideParkCars(bool withExtraPark);
    // The lot itself (each slot's group: its markings, hints and car), out of sight while a level
    // is driven, so the cars leave over the road and not over a lot painted on it.
    void ShowLot(bool shown);
    void RefleshParks();
    void RefleshExtraParks();
    std::optional<std::string> GetReleaseParkId() const;
    bool InAutoMerge() const { return !AMInfos.empty(); }
    void AutoMergeListener();
    bool EnableMerge() const;
    std::vector<CarLvTipInfo> GetParkCarLvTips() const;
    void UpdateParksCoin();
    eng::Vector3 GetParkUIPosition(const std::string& parkId, const eng::Vector3& offset) const;
    void ShowParks(const std::vector<std::string>& parkIds);
    void ShowAllParks();
    // Every disjoint mergeable pair at once.
    void StartAutoMerge();
    // The first mergeable pair only.
    void StartAutoMergeOnce();
    void SetParkActive(const std::string& pid, bool active);
    std::optional<std::string> GetParkedCarPark() const;
    void ShowParkRoot();
    void HideParkRoot();
    void ShowAllExtraParksRoot();
    void HideAllExtraParksRoot();
    void ShowTargetPark(const std::string& parkId);
    void ShowExtraPark(const std::string& parkId);
    void ShowExtraParkRoot(const std::string& parkId);
    void SetParkState(const std::string& parkId, bool unlocked);

    void Awake() override;
    void Start() override;

protected:
    ParkBoardPolicy& Policy() const { return policy_(); }

private:
    void BuildAllParks();
    void PopCompleted();
    void StartPairs(bool allPairs);
    ParkSlot* FindSlot(const std::string& parkId) const;
    eng::Vector3 CanvasPosition(const eng::Vector3& world) const;

    ParkBoardPolicyRef policy_;
};

// Registers one mode's three board components under their names, with the scene values every
// board's templates set.
template <class Slot, class Drag, class Board>
void RegisterParkBoardTypes(const char* slotName, const char* dragName, const char* boardName) {
    eng::ComponentRegistry::Type<Slot>(slotName)
        .Field("ParkId", &Slot::ParkId)
        .Field("ParkRoot", &Slot::ParkRoot)
        .Field("ParkLockTip", &Slot::ParkLockTip)
        .Field("EnableTip", &Slot::EnableTip)
        .Field("DisableTip", &Slot::DisableTip)
        .Field("ParkTipTrf", &Slot::ParkTipTrf)
        .Field("MergePreTip", &Slot::MergePreTip)
        .Field("MergeEffect", &Slot::MergeEffect);
    eng::ComponentRegistry::Type<Drag>(dragName).Field("ParkInfo", &Drag::ParkInfo);
    eng::ComponentRegistry::Type<Board>(boardName)
        .Field("Parks", &Board::Parks)
        .Field("ExtraParks", &Board::ExtraParks);
}
