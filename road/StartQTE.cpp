/*
 * Runs the needle gauge that a start tap stops and grades, and switches the scene's named input
 * sets. Enabling a QTEListener starts the gauge, FixedUpdate swings the needle, and an accepted
 * tap starts the run before Stop freezes and grades the angle. RandomAreaIndex links the painted
 * zones to the grade, so both have to come from the same pick. PlayManager is asked first for the
 * tips and MonsterPlayMgr stands in when there is none.
 */
#include "road/StartQTE.h"

#include <cmath>

#include "core/MusicManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "monster/MonsterPlayMgr.h"
#include "road/CarBoostMgr.h"
#include "road/PlayManager.h"

int QTEArea::RandomPerfectArea() {
    // The upper bound is exclusive, so the pick is 1 to 7 and has a neighbour on both sides among
    // zones 0 to 8.
    int r = eng::Random::Range(1, 8);
    for (int i = 0; i < static_cast<int>(Renders.size()) && i < AreaCount; ++i) {
        eng::MeshRenderer* zone = Renders[static_cast<size_t>(i)].get();
        if (!zone) continue;
        // A pick of 4 paints zone 4 perfect, 3 and 5 middle, and the rest normal.
        zone->color = i == r ? QTEPerfectMat : (i == r - 1 || i == r + 1 ? QTEMidMat : QTENormalMat);
    }
    return r;
}

void StartQTE::ResetNeedle() {
    MoveDir = -1;
    EnableMove = true;
    // The swing begins at the upper end, so MoveDir has to start at -1 to lead into the range.
    CurrentYAngle = MaxAngle;
    if (ZhiZhen) ZhiZhen->SetLocalEulerAngles(eng::Vector3::zero());
}

void StartQTE::StartQte() {
    ResetNeedle();
    // Without a zone display a pick is still made, because GetQTEResult needs an index to grade
    // against.
    RandomAreaIndex = QTEArea ? QTEArea->RandomPerfectArea() : eng::Random::Range(1, 8);
    gameObject()->SetActive(true);
    InShowing = true;
}

void StartQTE::Hide() {
    gameObject()->SetActive(false);
    InShowing = false;
}

void StartQTE::FixedUpdate() {
    if (!EnableMove) return;
    CurrentYAngle += MoveStep * static_cast<float>(MoveDir);
    if (ZhiZhen) ZhiZhen->SetLocalEulerAngles({0, CurrentYAngle, 0});
    // The direction turns only once the limit is passed, so the needle overshoots by up to one
    // step: with the defaults it reaches -92.5 before it comes back.
    if (CurrentYAngle > MaxAngle)
        MoveDir = -1;
    else if (CurrentYAngle < MinAngle)
        MoveDir = 1;
}

int StartQTE::GetQTEResult() const {
    // The defaults give 90 / 9 = 10 degrees a zone, so -34 falls in zone 3. The angle is measured
    // from zero, which fits a range with one end at 0. At -90 and beyond the zone is 9, which is
    // no neighbour of a pick up to 7 and counts as a miss.
    float width = std::fabs(MinAngle - MaxAngle) / static_cast<float>(QTEArea::AreaCount);
    if (width <= 0) return 0;
    int zone = static_cast<int>(std::fabs(CurrentYAngle) / width);
    if (zone == RandomAreaIndex) return 2;
    if (zone == RandomAreaIndex + 1 || zone == RandomAreaIndex - 1) return 1;
    return 0;
}

void StartQTE::AskTapBoostTip() {
    if (PlayManager* play = PlayManager::Instance())
        play->ShowTapBoostTip();
    else if (MonsterPlayMgr* monster = MonsterPlayMgr::Instance())
        monster->ShowTapBoostTip();
}

void StartQTE::Stop() {
    // Freezes the needle before the grade is read, and FixedUpdate then leaves it where the tap
    // caught it.
    EnableMove = false;
    int result = GetQTEResult();
    // A miss earns no boost, so the tap tip is asked for at once; after a hit it is handed to the
    // gauge as the boost's callback.
    if (result == 0) return AskTapBoostTip();
    if (CarBoostMgr* gauge = CarBoostMgr::Instance())
        gauge->StartExtraBoost(result == 2 ? 2.0f : 1.0f, [] { AskTapBoostTip(); });
    PlayManager* play = PlayManager::Instance();
    MonsterPlayMgr* monster = play ? nullptr : MonsterPlayMgr::Instance();
    if (play) play->HideTapBoostTip();
    if (monster) monster->HideTapBoostTip();
    if (result != 2) return;
    if (play) play->ShowPerfectTip();
    if (monster) monster->ShowPerfectTip();
}

// ---- start-tap area

void QTEListener::OnEnable() {
    // A reference set in the scene wins; the helper is asked only when the field is empty.
    if (!StartQTE)
        if (PlayEventHelper* helper = PlayEventHelper::Instance()) StartQTE = helper->GetStartQte();
    if (StartQTE) StartQTE->StartQte();
}

void QTEListener::OnDisable() {
    if (StartQTE) StartQTE->Hide();
}

void QTEListener::ShowQTE() {
    if (StartQTE) StartQTE->StartQte();
}

bool QTEListener::StartRun() {
    PlayManager* play = PlayManager::Instance();
    if (!play || play->GameState != ::GameState::WaitingToStart) return false;
    play->Play();
    return true;
}

void QTEListener::OnPointerDown(eng::PointerEventData&) {
    // A tap outside the waiting state must not reach Stop, or it would freeze the needle and grant
    // a boost without starting a run.
    if (!StartRun()) return;
    if (StartQTE) StartQTE->Stop();
    MusicManager::Instance().PlayShotMusic("qte");
}

// ---- scene helpers

void PlayEventHelper::Awake() {
    instance_ = this;
}

void PlayEventHelper::OnDestroy() {
    // Clears the pointer only if it still names this object, so destroying an older copy does not
    // drop a newer one.
    if (instance_.get() == this) instance_.reset();
}

void GameEventMgr::Awake() {
    instance_ = this;
}

void GameEventMgr::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

// An object that already bears the name is not switched off in between, and a name that matches
// nothing leaves the whole list off.
void GameEventMgr::ShowEvent(const std::string& eventStr) {
    // Everything else off first, so the set that comes on never overlaps another.
    for (const auto& obj : EventObjs)
        if (obj && obj->name() != eventStr) obj->SetActive(false);
    for (const auto& obj : EventObjs)
        if (obj && obj->name() == eventStr) obj->SetActive(true);
}

void GameEventMgr::HideAll() {
    for (const auto& obj : EventObjs)
        if (obj) obj->SetActive(false);
}

CARLOT_REGISTER_COMPONENT(QTEArea, .Field("QTEPerfectMat", &QTEArea::QTEPerfectMat)
                                       .Field("QTEMidMat", &QTEArea::QTEMidMat)
                                       .Field("QTENormalMat", &QTEArea::QTENormalMat)
                                       .Field("Renders", &QTEArea::Renders))
CARLOT_REGISTER_COMPONENT(StartQTE, .Field("ZhiZhen", &StartQTE::ZhiZhen)
                                        .Field("QTEArea", &StartQTE::QTEArea)
                                        .Field("MinAngle", &StartQTE::MinAngle)
                                        .Field("MaxAngle", &StartQTE::MaxAngle)
                                        .Field("MoveStep", &StartQTE::MoveStep))
CARLOT_REGISTER_COMPONENT(QTEListener, .Field("StartQTE", &QTEListener::StartQTE))
CARLOT_REGISTER_COMPONENT(PlayEventHelper, .Field("StartQTE", &PlayEventHelper::StartQTE)
                                               .Field("CameraDrag", &PlayEventHelper::CameraDrag))
CARLOT_REGISTER_COMPONENT(GameEventMgr, .Field("EventObjs", &GameEventMgr::EventObjs))
