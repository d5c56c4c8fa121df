#pragma once
// A row of one mode's park slots for the board tests: slots Park_1.. four and a half apart along x
// with the scenes' triggers, the board that holds them and the drag receiver, and a drop of one
// slot's car over another (or beside the row).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/EventSystem.h"
#include "park/DragCarInfo.h"
#include "park/ParkBoard.h"
#include "park/ParkCarDrag.h"
#include "tests/support/GameHost.h"
#include "tests/support/SlotTrigger.h"

struct BoardRow {
    static constexpr float kSpacing = 4.5f;
    using AddSlot = ParkSlot* (*)(eng::GameObject*);
    using AddBoard = ParkBoard* (*)(eng::GameObject*);

    // The slots' records must be in the store already: each slot reads its own on its first frame,
    // which runs here.
    void Build(GameHost& host, size_t count, AddSlot addSlot, AddBoard addBoard) {
        eng::GameObject::Create("Receiver")->AddComponent<ParkCarDrag>();
        eng::GameObject* boardObject = eng::GameObject::Create("Board");
        {
            eng::Player::AwakeScope scope;
            for (size_t n = 1; n <= count; ++n) {
                eng::GameObject* group = eng::GameObject::Create("Slot_" + std::to_string(n));
                group->transform()->SetPosition({kSpacing * static_cast<float>(n - 1), 0, 0});
                eng::GameObject* go = eng::GameObject::Create("Park_" + std::to_string(n), group->transform());
                ParkSlot* slot = addSlot(go);
                slot->ParkId = go->name();
                AddSlotTrigger(go);
                slots.push_back(slot);
            }
            board = addBoard(boardObject);
            for (ParkSlot* slot : slots)
                board->Parks.push_back(slot);
        }
        host.RunFrames(1);
    }
    std::string CarOn(size_t n) const {
        DragCarInfo* info = slots[n - 1]->GetCarInfo();
        return info ? info->Id() : "";
    }
    ParkSlotDrag* Drag(size_t n) const { return slots[n - 1]->GetComponent<ParkSlotDrag>(); }
    // Lifts slot n's car, holds it over slot "over" (or far beside the row for 0), releases it.
    void DropOn(GameHost& host, size_t n, size_t over) {
        Drag(n)->OnPointerDown(pointer);
        host.RunFrames(1);
        const float x = over == 0 ? -20.0f : kSpacing * static_cast<float>(over - 1);
        slots[n - 1]->transform()->SetPosition({x, 0, 0});
        host.RunFrames(4);
        Drag(n)->OnPointerUp(pointer);
    }

    eng::PointerEventData pointer;
    std::vector<ParkSlot*> slots;
    ParkBoard* board = nullptr;
};
