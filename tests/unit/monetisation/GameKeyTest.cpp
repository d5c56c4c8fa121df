// The road key: laid anew at every level set-up, picked up once per level by a player car only,
// never more than 3 kept, with its spinning key rising for a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "monetisation/GameKeyMgr.h"
#include "road/PlayerCarMove.h"
#include "tests/support/GameHost.h"

namespace {

class RoadKey : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject* root = eng::GameObject::Create("RoadKey");
        eng::GameObject* key = eng::GameObject::Create("Key", root->transform());
        // The height of 1.4 is what the placing test later expects to find unchanged.
        key->transform()->SetLocalPosition({0, 1.4f, 200});
        key->AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
        gameKey = key->AddComponent<GameKey>();
        eng::GameObject* holder = eng::GameObject::Create("FlyKeyHolder");
        flyKey = eng::GameObject::Create("FlyKey", holder->transform())->AddComponent<FlyKey>();
        // The effect starts hidden, so a test that finds the holder active knows that a pick-up
        // showed it.
        holder->SetActive(false);
        eng::GameObject* place = eng::GameObject::Create("RKey");
        // A place away from the origin and from the key, so the pick-up test can tell that the
        // effect was really moved here.
        place->transform()->SetPosition({3, 20, 40});
        mgr = root->AddComponent<GameKeyMgr>();
        // The manager gets its three transforms before the first frame runs, so they are set when
        // the components first update.
        mgr->KeyTrf = key->transform();
        mgr->FlyKeyTrf = holder->transform();
        mgr->RKeyTrf = place->transform();
        host.RunFrames(1);
    }
    // A car body on a layer, with or without the player's mover.
    static eng::Collider* Car(int layer, bool player) {
        eng::GameObject* car = eng::GameObject::Create(player ? "PlayerCar" : "Traffic");
        car->SetLayer(layer);
        car->AddComponent<eng::Rigidbody>();
        if (player) car->AddComponent<GameMove::PlayerCarMove>();
        return car->AddComponent<eng::BoxCollider>();
    }
    static int Keys() { return PlayerPrefsManager::Instance().PlayerKey(); }
    static int Heard(const std::string& clip) {
        int n = 0;
        // The comparison adds 1 for a matching clip and 0 otherwise, over the plays since the log
        // was last cleared.
        for (const auto& play : eng::AudioSource::PlayLog()) n += play.clip == clip;
        return n;
    }
    eng::GameObject* Holder() const { return mgr->FlyKeyTrf->gameObject(); }

    GameHost host;
    GameKeyMgr* mgr = nullptr;
    GameKey* gameKey = nullptr;
    FlyKey* flyKey = nullptr;
};

TEST_F(RoadKey, EveryLevelSetUpLaysTheKeyWithinTheRoadAndHidesTheEffect) {
    EXPECT_EQ(GameKeyMgr::Instance(), mgr);
    // The place is random, so the bounds are tried 200 times. Each round first collects the key,
    // so SetKeyPosition also has to show it again, clear GetedKey and hide the effect.
    for (int level = 0; level < 200; ++level) {
        gameKey->OnTriggerEnter(Car(10, true));
        mgr->SetKeyPosition();
        ASSERT_TRUE(gameKey->gameObject()->activeSelf());
        EXPECT_FALSE(gameKey->GetedKey);
        EXPECT_FALSE(Holder()->activeSelf());
        const eng::Vector3 p = mgr->KeyTrf->localPosition();
        EXPECT_GE(p.z, 120);
        EXPECT_LE(p.z, 300);
        EXPECT_GE(p.x, -5);
        EXPECT_LE(p.x, 5);
        EXPECT_FLOAT_EQ(p.y, 1.4f) << "the key keeps its height";
    }
}

TEST_F(RoadKey, OnlyThePlayersCarsCollectAndOnlyOneKeyALevelUpToThree) {
    struct Case {
        int keysBefore;
        int layer;
        bool player;
        int keysAfter;
        // Whether the key disappears, kept apart from the key count because with 3 keys held it is
        // collected while the count stays at 3.
        bool collected;
    };
    const Case cases[] = {
        {0, 10, true, 1, true},   {2, 10, true, 3, true},
        {3, 10, true, 3, true},   // a fourth key still disappears with its effect and sound
        {0, 14, false, 0, false},  // traffic
        {0, 10, false, 0, false},  // on the car layer but not a player car
        {0, 14, true, 0, false},   // a player mover off the car layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keysBefore) + " keys, layer " + std::to_string(c.layer));
        // Lays the key again, since one collected in the case before would ignore this car. The
        // sound log is cleared below for the same reason, so Heard counts this case alone.
        mgr->SetKeyPosition();
        PlayerPrefsManager::Instance().SetPlayerKey(c.keysBefore);
        eng::AudioSource::ClearPlayLog();
        gameKey->OnTriggerEnter(Car(c.layer, c.player));
        EXPECT_EQ(Keys(), c.keysAfter);
        EXPECT_EQ(gameKey->gameObject()->activeSelf(), !c.collected);
        EXPECT_EQ(Holder()->activeSelf(), c.collected);
        EXPECT_EQ(Heard("HitKey"), c.collected ? 1 : 0);
    }
    // Several cars through one key: the first takes it.
    mgr->SetKeyPosition();
    PlayerPrefsManager::Instance().SetPlayerKey(0);
    gameKey->OnTriggerEnter(Car(10, true));
    // GetedKey is set by the first car, so the two that follow add nothing: the count is 1 and not
    // 3, although there would be room for 3.
    gameKey->OnTriggerEnter(Car(10, true));
    gameKey->OnTriggerEnter(Car(10, true));
    EXPECT_EQ(Keys(), 1);
}

TEST_F(RoadKey, ThePickedUpKeyRisesSpinningWhereThePlayerSeesItThenHides) {
    gameKey->OnTriggerEnter(Car(10, true));
    EXPECT_EQ(mgr->FlyKeyTrf->position(), eng::Vector3(3, 20, 40));
    host.RunFrames(1);
    EXPECT_GT(flyKey->Angle, 0);
    // A frame may hold more than one physics step, so the test asks for a multiple of 20 and not
    // for an exact angle. The check above is needed too, because an angle of 0 would pass this
    // one.
    EXPECT_FLOAT_EQ(std::fmod(flyKey->Angle, 20.0f), 0) << "20 degrees a physics step";
    // After 36 frames in all the key is still on its way up; after the next 40 its second is over,
    // and it is hidden at its top height of 4.
    host.RunFrames(35);
    ASSERT_TRUE(Holder()->activeSelf());
    EXPECT_GT(flyKey->transform()->localPosition().y, 0);
    host.RunFrames(40);
    EXPECT_FALSE(Holder()->activeSelf());
    EXPECT_FLOAT_EQ(flyKey->transform()->localPosition().y, 4);
    // Shown again, it starts from the bottom with no spin.
    mgr->SetKeyPosition();
    gameKey->OnTriggerEnter(Car(10, true));
    // No frame has run since the pick-up, so the height of 4 and the old angle must be reset by
    // the time the key is shown.
    EXPECT_FLOAT_EQ(flyKey->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(flyKey->Angle, 0);
}

}  // namespace
