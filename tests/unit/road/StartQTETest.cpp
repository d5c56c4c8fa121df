// The start gauge: its grades, the zones' looks, the needle's swing, and the free extra boost a good
// start gives; and the scene's event sets.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "road/CarBoostMgr.h"
#include "road/PlayerCarsManager.h"
#include "road/StartQTE.h"
#include "tests/support/RoadTest.h"

namespace {

// Two kinds of gauge serve these tests: a bare component for the angle arithmetic, and the one in
// the opened main scene for zone colours, boosts and event sets. OpenRoad must come before
// SceneGauge, which looks the gauge up through the scene's PlayEventHelper.
class StartQTETest : public RoadTest {
protected:
    // A bare gauge swinging from 0 to -90 degrees, as the scene's is.
    StartQTE* BareGauge() {
        auto* qte = eng::GameObject::Create("Gauge")->AddComponent<StartQTE>();
        qte->MinAngle = -90;
        qte->MaxAngle = 0;
        return qte;
    }
    // The remote setting goes in before the scene opens, so the random buff is already off when
    // the scene comes up.
    void OpenRoad() {
        SetRemote("cfg_randomBuff_enable", "0");
        OpenMainScene();
        NoTraffic();
        ShortLevels(2000);
    }
    StartQTE* SceneGauge() { return PlayEventHelper::Instance()->GetStartQte(); }
};

}  // namespace

TEST_F(StartQTETest, TheNeedlesAngleGradesAgainstThePerfectZoneAndItsNeighbours) {
    StartQTE* qte = BareGauge();
    struct Case {
        int perfect;
        float angle;
        int grade;
    };
    // Nine zones of 10 degrees run down from 0, so perfect zone 4 covers -40 to -50. Thus -40
    // grades 2, -39.9 falls in neighbour zone 3 and grades 1, and -60 is already zone 6 and grades
    // 0. The last rows probe the ends: -91 lies past the lower limit and grades 0, while 1 degree
    // above the upper limit still counts as zone 0.
    for (const Case& c : {Case{4, -45, 2}, Case{4, -40, 2}, Case{4, -39.9f, 1}, Case{4, -55, 1},
                          Case{4, -35, 1}, Case{4, -25, 0}, Case{4, -60, 0}, Case{1, -5, 1}, Case{7, -85, 1},
                          Case{7, -89.9f, 1}, Case{7, -91, 0}, Case{1, 1, 1}}) {
        qte->RandomAreaIndex = c.perfect;
        qte->CurrentYAngle = c.angle;
        EXPECT_EQ(qte->GetQTEResult(), c.grade) << "perfect " << c.perfect << " at " << c.angle;
    }
}

TEST_F(StartQTETest, ThePerfectZoneIsNeverAtAnEndAndItsNeighboursLookGood) {
    OpenRoad();
    QTEArea* area = SceneGauge()->QTEArea.get();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Renders.size(), 9u);
    std::set<int> seen;
    // Sixty draws make the check for all seven zones dependable: with an even pick, a given zone
    // is missed with probability (6/7)^60, about 1 in 10,000.
    for (int i = 0; i < 60; ++i) {
        int r = area->RandomPerfectArea();
        seen.insert(r);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 7);
        for (int z = 0; z < 9; ++z) {
            // For r = 4, zone 4 wears the perfect colour, 3 and 5 the middle one and the rest the
            // normal one. Since r stays within 1 to 7, both neighbours exist among zones 0 to 8.
            const eng::Color want =
                z == r ? area->QTEPerfectMat : (std::abs(z - r) == 1 ? area->QTEMidMat : area->QTENormalMat);
            EXPECT_EQ(area->Renders[z]->color, want) << "zone " << z << " with perfect " << r;
        }
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(StartQTETest, TheNeedleSwingsBetweenItsLimits) {
    StartQTE* qte = BareGauge();
    qte->MoveStep = 2.5f;
    qte->StartQte();
    // Highest starts below the whole range, so the first step replaces it.
    float lowest = 0, highest = -100;
    bool turnedBack = false;
    for (int i = 0; i < 100; ++i) {
        float before = qte->CurrentYAngle;
        qte->FixedUpdate();
        lowest = std::min(lowest, qte->CurrentYAngle);
        highest = std::max(highest, qte->CurrentYAngle);
        turnedBack = turnedBack || qte->CurrentYAngle > before;
    }
    EXPECT_TRUE(turnedBack);
    // The needle may pass a limit by one MoveStep before it turns, so the bounds are -92.5 and 2.5
    // rather than -90 and 0.
    EXPECT_GE(lowest, -90 - 2.5f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_TRUE(StartQTE::InShowing);
}

TEST_F(StartQTETest, AGoodStartGivesFreeBoostDuringWhichNothingBurnsFuel) {
    OpenRoad();
    struct Case {
        int grade;
        float seconds;
    };
    for (const Case& c : {Case{2, 2.0f}, Case{1, 1.0f}}) {
        SCOPED_TRACE(c.grade);
        // The second grade runs in the same scene, so each pass sets the game up afresh before it
        // starts the level.
        play->Init();
        Frames(12);
        StartLevelGraded(1, CameraViewType::LookForward, c.grade);
        CarBoostMgr* gauge = CarBoostMgr::Instance();
        EXPECT_TRUE(gauge->InExtraBoost);
        GameMove::PlayerCarMove* car = Cars().front();
        const float oil = car->LeftOil, left = gauge->LeftBoost;
        // The fuel and boost readings are compared 0.3 seconds before the free boost ends: at 1.7
        // seconds for grade 2 and 0.7 for grade 1.
        Seconds(c.seconds - 0.3f);
        EXPECT_FLOAT_EQ(car->LeftOil, oil);
        EXPECT_FLOAT_EQ(gauge->LeftBoost, left);
        EXPECT_GT(car->SpeedRate, 1.5f) << "every car boosts";
        // A press on the boost button starts nothing while the free boost runs.
        ASSERT_TRUE(host->Press("BoostEvent"));
        EXPECT_FALSE(gauge->InUsingBoost);
        ASSERT_TRUE(host->Release());
        // This carries the clock at least 0.2 seconds past the end of the boost, when fuel must
        // burn again. The speed is checked half a second later, once it has settled back to 1.
        Seconds(0.5f);
        EXPECT_FALSE(gauge->InExtraBoost);
        EXPECT_LT(car->LeftOil, oil);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(car->SpeedRate, 1);
    }
}

TEST_F(StartQTETest, AMissGivesNoBoostAndASecondTapDoesNothing) {
    OpenRoad();
    StartLevel(1);
    EXPECT_FALSE(CarBoostMgr::Instance()->InExtraBoost);
    EXPECT_FALSE(SceneGauge()->EnableMove) << "the tap stopped the needle";
    const size_t cars = Cars().size();
    auto* listener = One<QTEListener>();
    // The second tap goes straight to the listener, so it arrives whatever the screen now shows.
    eng::PointerEventData press;
    listener->OnPointerDown(press);
    Frames(1);
    EXPECT_EQ(Cars().size(), cars) << "the run started once";
    EXPECT_EQ(play->GameState, GameState::Playing);
}

TEST_F(StartQTETest, ExactlyTheNamedEventSetIsShown) {
    OpenRoad();
    GameEventMgr* events = GameEventMgr::Instance();
    // Collects the names of the active sets in list order. Comparing the whole list also catches a
    // set left showing beside the requested one.
    auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& obj : events->EventObjs)
            if (obj->activeSelf()) names.push_back(obj->name());
        return names;
    };
    events->ShowEvent("QTEEvent");
    EXPECT_EQ(shown(), std::vector<std::string>{"QTEEvent"});
    EXPECT_TRUE(StartQTE::InShowing) << "the start-tap area starts the gauge";
    events->ShowEvent("BoostEvent");
    EXPECT_EQ(shown(), std::vector<std::string>{"BoostEvent"});
    EXPECT_FALSE(StartQTE::InShowing) << "the gauge goes with its tap area";
    events->HideAll();
    EXPECT_TRUE(shown().empty());
}
