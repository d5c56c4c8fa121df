// Road pickups: how often a shown segment gets one and of which kind, what a fuel can and a boost
// do to the cars that drive through them, and the road sign.
#include <gtest/gtest.h>

#include "core/PlayerPrefsManager.h"
#include "engine/data/Templates.h"
#include "engine/media/AudioSource.h"
#include "road/BuffsMgr.h"
#include "road/CarBoostMgr.h"
#include "tests/support/RoadTest.h"

namespace {

// Pickups are put on the road in two ways here: BuffsMgr is asked for them and its cache is then
// counted, or a single pickup is made from its template and watched frame by frame. For the effect
// tests two cars drive on a quiet road with random pickups off, so the hand-placed pickup is the
// one they meet. The tests share the manager singletons, which is why the remote settings come
// before the offers they should affect. The road sign test stands apart and reads only the saved
// distance and level.
class BuffsTest : public RoadTest {
protected:
    static BuffsMgr* Buffs() { return BuffsMgr::Instance(); }
    // Released pickups stay in BuffsCache with InUsing false, so the cache size says how many were
    // made, and this count how many are on the road.
    static int InUse() {
        int n = 0;
        for (const auto& b : Buffs()->BuffsCache)
            n += b->InUsing ? 1 : 0;
        return n;
    }
    // A pickup standing still in the middle lane, `ahead` units in front of the car.
    static GameBuff* PickupAhead(const char* path, const GameMove::PlayerCarMove& car, float ahead) {
        eng::GameObject* go = eng::Templates::Instantiate(path);
        auto* buff = go->GetComponent<GameBuff>();
        // Without a bound or a speed the pickup cannot drift out of the lane. The speed is cleared
        // after Init, so nothing Init does can set it moving again. The distance is taken from
        // where the car is now, so the car still has to drive it.
        buff->MoveBound = 0;
        buff->Init({0, 0.02f, car.transform()->position().z + ahead});
        buff->MoveSpeed = 0;
        return buff;
    }
    // Searches the whole play log, so a hit means the clip was played at some point, not when or
    // how often.
    static bool Played(const std::string& clip) {
        for (const auto& r : eng::AudioSource::PlayLog())
            if (r.clip == clip) return true;
        return false;
    }
    // Two cars leave the park, one behind the other in the same lane, so both pass through
    // whatever lies in the middle. The remote setting is made before the scene opens, so no random
    // pickup joins the placed one.
    void DriveOneCarInTheMiddle() {
        SetRemote("cfg_randomBuff_enable", "0");
        OpenMainScene();
        NoTraffic();
        ShortLevels(2000);
        ClearPark();
        ParkCar(2, "Morva", 1);
        ParkCar(5, "Pipkin", 2);  // the same lane, a row behind
        StartLevel(1);
    }
};

}  // namespace

TEST_F(BuffsTest, AnOfferIsSkippedAtMostOnceInARowAndTheDefaultsOfferOnlyFuel) {
    OpenMainScene();
    Buffs()->Init();
    int before = InUse();
    bool lastEmpty = false;
    for (int i = 0; i < 200; ++i) {
        Buffs()->LoadBuffRandom({0, 0.02f, 1000.0f + 35 * i});
        // No frame runs in this loop, so nothing is driven through and an unchanged count means
        // the offer was skipped. Counts of 4, 5, 5, 6 pass, with one gap; 4, 5, 5, 5 fails at the
        // second gap.
        bool empty = InUse() == before;
        EXPECT_FALSE(empty && lastEmpty) << "two offers in a row placed nothing at " << i;
        lastEmpty = empty;
        before = InUse();
    }
    for (const auto& b : Buffs()->BuffsCache)
        EXPECT_FALSE(GameBuff::IsBoost(b->Buff));
}

TEST_F(BuffsTest, TheRemoteSettingsSwitchPickupsOffOrToBoosts) {
    OpenMainScene();
    Buffs()->Init();
    SetRemote("cfg_randomBuff_enable", "0");
    for (int i = 0; i < 20; ++i)
        Buffs()->LoadBuffRandom({0, 0.02f, 1000.0f + 35 * i});
    EXPECT_EQ(InUse(), 0);
    SetRemote("cfg_randomBuff_enable", "1");
    SetRemote("cfg_buff_boostRate", "100");
    // LoadBuff places a pickup on every call, unlike LoadBuffRandom, which may skip one. That is
    // why 20 calls must give exactly 20 boosts at a rate of 100.
    for (int i = 0; i < 20; ++i)
        Buffs()->LoadBuff({0, 0.02f, 2000.0f + 35 * i});
    int boosts = 0;
    for (const auto& b : Buffs()->BuffsCache)
        boosts += b->InUsing && GameBuff::IsBoost(b->Buff) ? 1 : 0;
    EXPECT_EQ(boosts, 20);
}

TEST_F(BuffsTest, ARoadBuildReleasesThePoolForReuse) {
    OpenMainScene();
    for (int i = 0; i < 10; ++i)
        Buffs()->LoadBuff({0, 0.02f, 1000.0f + 35 * i});
    const size_t made = Buffs()->BuffsCache.size();
    // Init hides all ten pickups but keeps them in the cache. The four loaded next must come from
    // those ten, so the cache size may not grow.
    Buffs()->Init();
    EXPECT_EQ(InUse(), 0);
    for (int i = 0; i < 4; ++i)
        Buffs()->LoadBuff({0, 0.02f, 1000.0f + 35 * i});
    EXPECT_EQ(Buffs()->BuffsCache.size(), made) << "hidden pickups are used again";
}

TEST_F(BuffsTest, APickupDriftsAcrossTheRoadAndTurnsAtItsBounds) {
    OpenMainScene();
    eng::GameObject* go = eng::Templates::Instantiate("Road/Buffs/OilBuff_1");
    auto* buff = go->GetComponent<GameBuff>();
    Frames(1);
    ASSERT_FLOAT_EQ(buff->MoveSpeed, 0.05f);
    buff->Init({0, 0.02f, 600});
    float lo = 0, hi = 0;
    // At 0.05 a frame, 600 frames cover 30 units. Starting from the centre, seeing both bounds
    // takes three times MoveBound, so the run is long enough for bounds up to about 10.
    for (int i = 0; i < 600; ++i) {
        float x = go->transform()->position().x;
        Frames(1);
        // The size of the step is checked without its sign, so the frame in which the pickup turns
        // must also move it a full step.
        EXPECT_NEAR(std::fabs(go->transform()->position().x - x), 0.05f, 1e-4f);
        lo = std::min(lo, go->transform()->position().x);
        hi = std::max(hi, go->transform()->position().x);
    }
    // The tolerance is a little over one step of 0.05, because the turn can come up to a step away
    // from the bound itself.
    EXPECT_NEAR(lo, -buff->MoveBound, 0.06f);
    EXPECT_NEAR(hi, buff->MoveBound, 0.06f);
}

TEST_F(BuffsTest, AFuelCanRefillsTheCarsAndTheGaugeUpToTheirTanksAndIsTaken) {
    DriveOneCarInTheMiddle();
    Seconds(3);
    GameMove::PlayerCarMove* car = Car("Morva");
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    GameBuff* can = PickupAhead("Road/Buffs/OilBuff_1", *car, 6);
    float oil = 0, left = 0;
    // The predicate stores both fuel readings while the can is still there. Once it is taken, they
    // hold the values from just before the pickup, which the expected sums start from.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!can->InUsing) return true;
            oil = car->LeftOil;
            left = gauge->LeftBoost;
            return false;
        },
        140))
        << "the car never reached the can";
    EXPECT_FALSE(can->gameObject()->activeSelf());
    const float frame = 1.0f / 70;  // burnt in the frame of the pickup
    // The refill is capped at the tank first, then one frame's fuel is burnt: at one unit a second
    // and 70 frames a second, that is 1/70. A full tank therefore reads slightly below Oil after
    // the pickup.
    EXPECT_NEAR(car->LeftOil, std::min(oil + car->Oil * 0.15f, car->Oil) - frame, 1e-3f);
    EXPECT_NEAR(gauge->LeftBoost,
                std::min(left + gauge->TotalBoostTime * 0.15f, gauge->TotalBoostTime) - frame, 1e-3f);
    EXPECT_TRUE(Played("oilbuff_1"));

    // A can right under a full tank fills it and no more.
    can = PickupAhead("Road/Buffs/OilBuff_2", *car, 4);
    car->LeftOil = car->Oil - 0.5f;
    gauge->LeftBoost = gauge->TotalBoostTime - 0.5f;
    ASSERT_TRUE(RunUntil([&] { return !can->InUsing; }, 140));
    EXPECT_LE(car->LeftOil, car->Oil);
    // The margin of 0.1 allows about seven frames of burning at 1/70 each, while staying well
    // above the half unit that was missing before the can.
    EXPECT_GT(car->LeftOil, car->Oil - 0.1f);
    EXPECT_LE(gauge->LeftBoost, gauge->TotalBoostTime);

    // After the home button emptied the gauge, a can refills the cars but not the gauge.
    gauge->ForceOutOfOil();
    can = PickupAhead("Road/Buffs/OilBuff_1", *car, 3);
    ASSERT_TRUE(RunUntil([&] { return !can->InUsing; }, 140));
    EXPECT_FLOAT_EQ(gauge->LeftBoost, 0);
    // The car still counts as out of fuel after the can, so a refill does not undo that state.
    EXPECT_TRUE(car->InOutOfOil());
}

TEST_F(BuffsTest, ABoostStaysOnTheRoadAndEveryCarThroughItStartsTheBurstAgain) {
    DriveOneCarInTheMiddle();
    Seconds(1);
    GameMove::PlayerCarMove* front = Car("Morva");
    GameMove::PlayerCarMove* back = Car("Pipkin");
    GameBuff* boost = PickupAhead("Road/Buffs/BoostBuff_1", *front, 5);
    ASSERT_TRUE(RunUntil([&] { return front->InBoostBuff; }, 140));
    EXPECT_TRUE(back->InBoostBuff) << "every moving car gets the burst";
    EXPECT_TRUE(boost->InUsing);
    EXPECT_TRUE(boost->gameObject()->activeSelf());
    EXPECT_TRUE(Played("boostbuff_4"));
    // The car behind reaches the same boost later and starts the two seconds again.
    ASSERT_TRUE(
        RunUntil([&] { return back->transform()->position().z > boost->transform()->position().z; }, 140));
    // A burst lasts two seconds. If the cars cross 0.6 seconds apart, the front car is now 2.1
    // seconds past its own crossing, and only the restart by the car behind keeps its burst going.
    Seconds(1.5f);
    EXPECT_TRUE(front->InBoostBuff);
}

TEST_F(BuffsTest, TheRoadSignShowsTheNextLevelAndTheRecordDistance) {
    // Saved before the scene opens, because the sign's distance is checked before any further
    // frame has run. The fraction is cut off, not rounded: 123.7 shows as 123.
    PlayerPrefsManager::Instance().SetRecordDistance(123.7f);
    OpenMainScene();
    GameTarget3D* sign = GameTarget3D::Instance();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->TargetDistance, 123);
    Frames(1);
    EXPECT_EQ(sign->TargetText->text, "123M");
    EXPECT_EQ(sign->BGText->text, "Level 1");
    // The level text follows the saved level while the scene runs; one frame is enough, with no
    // reload.
    PlayerPrefsManager::Instance().SetChallengePlayCurrentLv(3);
    Frames(1);
    EXPECT_EQ(sign->BGText->text, "Level 3");
    sign->SetActive(false);
    EXPECT_FALSE(sign->Root->activeSelf());
}
