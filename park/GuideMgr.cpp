/*
 * Drives the park half of a four-step tutorial: a step chooses which slots the board shows and
 * starts the matching step of the panel. The loaded component registers itself in gInstance on
 * Awake. Both the board and the panel are checked before use; steps 2 and 3 need the board for
 * their positions, while steps 1 and 4 serve whichever of the two is there.
 */
#include "park/GuideMgr.h"

#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "park/UIGuide.h"

namespace {

eng::Ref<GuideMgr> gInstance;

// How far above the board (along its depth axis) the hint's second points lie.
const eng::Vector3 kRaised{0, 0, 2.5f};

}  // namespace

GuideMgr* GuideMgr::Instance() {
    return gInstance.get();
}

void GuideMgr::Awake() {
    gInstance = this;
}

void GuideMgr::OnDestroy() {
    // Clears the reference just when it still points here, so a newer GuideMgr that has already
    // awoken stays registered.
    if (gInstance.get() == this) gInstance.reset();
}

void GuideMgr::ShowGuide() {
    UIManager::ShowUI(UITagType::UIGuide);
}

void GuideMgr::StartGuide_1() {
    if (UIGuide) UIGuide->StartGuide_1();
    if (ParkMgr) ParkMgr->ShowParks({"Park_4", "Park_5"});
}

void GuideMgr::StartGuide_2() {
    // Without the board there are no positions to point at, so the panel's step is not started
    // either.
    if (!ParkMgr) return;
    const eng::Vector3 p1 = ParkMgr->GetParkUIPosition("Park_4", eng::Vector3{});
    const eng::Vector3 p2 = ParkMgr->GetParkUIPosition("Park_5", eng::Vector3{});
    // The same two slots again, offset by kRaised, so the panel gets a base and a raised point for
    // each end.
    const eng::Vector3 o1 = ParkMgr->GetParkUIPosition("Park_4", kRaised);
    const eng::Vector3 o2 = ParkMgr->GetParkUIPosition("Park_5", kRaised);
    ParkMgr->ShowParks({"Park_4", "Park_5"});
    if (UIGuide) UIGuide->StartGuide_2(p1, p2, o1, o2);
}

void GuideMgr::StartGuide_3() {
    if (!ParkMgr) return;
    const eng::Vector3 first = ParkMgr->GetParkUIPosition("Park_2", eng::Vector3{});
    const eng::Vector3 second = ParkMgr->GetParkUIPosition("Park_3", eng::Vector3{});
    ParkMgr->ShowParks({"Park_2", "Park_3"});
    if (UIGuide) UIGuide->StartGuide_3(first, second);
}

void GuideMgr::StartGuide_4() {
    if (UIGuide) UIGuide->StartGuide_4();
    if (ParkMgr) ParkMgr->ShowAllParks();
}

void GuideMgr::ShowAllParks() {
    if (ParkMgr) ParkMgr->ShowAllParks();
}

CARLOT_REGISTER_COMPONENT(GuideMgr, .Field("ParkMgr", &GuideMgr::ParkMgr))
