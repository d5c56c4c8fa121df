/*
 * Runs the sound manager on the engine's audio sources in frames of fixed length. Loops play on
 * the background, rail and speed-up channels, one-shots on a normal and a fading one, and the
 * saved sound and music switches turn these channels on and off. The tests read the channels'
 * state and the play log, which gets a record when a sound starts. Delays and fades need frames to
 * pass, so the checks follow a Run.
 */
#include "core/MusicManager.h"

#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"
#include "tests/unit/core/CoreTestFixture.h"

using eng::AudioSource;

namespace {

// About 14.3 ms, so 7 frames make 0.1 s and 35 make 0.5 s.
constexpr float kFrame = 1.0f / 70.0f;

class MusicManagerTest : public PlayerTest {
protected:
    // A new launch: no objects, no managers, nothing saved.
    void Fresh() {
        // Destroys the manager as well: references and channel pointers taken before this call are
        // stale, so tests ask for Instance again afterwards.
        TearDown();
        SetUp();
    }
    static void Run(int frames) { eng::Player::Get().RunFrames(frames, kFrame); }
    // Counts from the start of the test or the last Fresh, loops and one-shots together.
    static size_t Started() { return AudioSource::PlayLog().size(); }
    // Needs at least one record, as back() on an empty log is undefined.
    static const eng::AudioPlayRecord& LastStarted() { return AudioSource::PlayLog().back(); }
    // Counts lines and not occurrences: each line adds 1 or 0, whatever its level.
    int LinesMentioning(const std::string& text) const {
        int n = 0;
        for (const auto& l : log_.Lines())
            n += l.text.find(text) != std::string::npos;
        return n;
    }

    LogCapture log_;
};

}  // namespace

TEST_F(MusicManagerTest, ClipTableHoldsEveryClipTheGamePlays) {
    // Every name the game plays; "show" and "Show" are two clips.
    // clang-format off
    const char* names[] = {
        // panels and buttons
        "click", "Hide", "show", "Show", "Open", "OpenShop", "PopUp_1", "PopUp_2", "NoMoney", "costCoin",
        "MainClick_1", "tapcontinue", "Tap",
        // park
        "AddCar", "Merge", "deletecar_1", "CarSelected", "unlockpark", "upgrading", "fuel",
        // road and results
        "qte", "HitKey", "oilbuff_1", "boostbuff_4", "break_slowDown_car_001", "CoutingTime", "finish",
        "monsterplaysuccess", "tstar_2", "Number", "Perfect",
        // rewards and shop
        "Picture_Show", "OpenBox", "BoxRefuse", "sku_finished",
        // loops
        "Play_1", "PlayBGM_V3", "CityBGM", "car_boost_001_cir"};
    // clang-format on
    const auto& all = MusicManager::Instance().AllMusic();
    for (const char* name : names) {
        auto it = all.find(name);
        // Stops the test before the iterator is used when a name is missing.
        ASSERT_NE(it, all.end()) << name;
        EXPECT_GT(it->second->length(), 0.03f) << name;
        EXPECT_EQ(it->second->name(), name);
    }
    // The two names must lead to two clip objects; a lookup that ignored case would merge them.
    EXPECT_NE(all.at("show"), all.at("Show"));
    for (const char* loop : {"Play_1", "PlayBGM_V3", "CityBGM", "car_boost_001_cir"})
        EXPECT_GE(all.at(loop)->length(), 1.0f) << loop;
    EXPECT_EQ(LinesMentioning("sound"), 0);
}

TEST_F(MusicManagerTest, FiveChannelsLiveOnAHolderThatOutlastsSceneLoads) {
    MusicManager& m = MusicManager::Instance();
    EXPECT_EQ(MusicManager::Music(), &m);
    eng::GameObject* holder = m.MusicControll();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "MusicControll");
    auto channels = holder->GetComponents<AudioSource>();
    const std::vector<AudioSource*> expected{m.MusicClip_Rail(), m.MusicClip_BGM(), m.MusicClip_SpeedUp(),
                                             m.ShotClip_Normal(), m.ShotClip_Fade()};
    // The order counts too: the channels must sit on the holder as rail, background, speed-up,
    // normal, fade.
    EXPECT_EQ(channels, expected);
    for (AudioSource* c : channels) {
        EXPECT_EQ(c->volume(), 1.0f);
        EXPECT_FALSE(c->loop());
        EXPECT_TRUE(c->enabled());
    }

    eng::SceneManager::RegisterBuilder("MainScene", [] { eng::GameObject::Create("Park"); });
    eng::SceneManager::LoadScene("MainScene");
    // The load is carried out by the running frames, so they must pass before the holder is looked
    // for again.
    Run(2);
    EXPECT_EQ(&MusicManager::Instance(), &m);
    EXPECT_EQ(m.MusicControll(), holder);
    // The search by name must find the old holder, not a second one made after the load.
    EXPECT_EQ(eng::GameObject::Find("MusicControll"), holder);
}

TEST_F(MusicManagerTest, SavedSwitchesCountAsOnOnlyWhenTheyAreOne) {
    struct Case {
        int sound, music;  // -1: not saved
        bool soundOn, musicOn;
    };
    // Only 1 means on: 2 and -5 count as off, and a switch never saved counts as on.
    const Case cases[] = {{-1, -1, true, true}, {1, 1, true, true},  {0, 1, false, true},
                          {2, 0, false, false}, {1, 2, true, false}, {-5, -1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SoundSet " << c.sound << " MusicSet " << c.music);
        Fresh();
        if (c.sound != -1) PlayerPrefsManager::Instance().SetSoundSet(c.sound);
        if (c.music != -1) PlayerPrefsManager::Instance().SetMusicSet(c.music);
        // The switches must be saved before this line, because the first Instance call builds the
        // manager from them.
        MusicManager& m = MusicManager::Instance();
        for (AudioSource* s :
             {m.ShotClip_Normal(), m.ShotClip_Fade(), m.MusicClip_Rail(), m.MusicClip_SpeedUp()})
            EXPECT_EQ(s->enabled(), c.soundOn);
        // The music switch governs this one channel; the other four follow the sound switch.
        EXPECT_EQ(m.MusicClip_BGM()->enabled(), c.musicOn);
        EXPECT_EQ(Started(), 0u);  // nothing sounds before the game asks
    }
}

TEST_F(MusicManagerTest, SoundSwitchSilencesEffectsAndBothLoopsButNotTheMusic) {
    MusicManager& m = MusicManager::Instance();
    m.PlayBGM("Play_1", 1.0f);
    m.PlayRailMusic("CityBGM", 0.5f);
    m.PlaySpeedUpMusic("car_boost_001_cir", 1.0f);
    Run(7);

    m.SoundState(false);
    EXPECT_TRUE(m.MusicClip_BGM()->isPlaying());
    EXPECT_FALSE(m.MusicClip_Rail()->isPlaying());
    EXPECT_FALSE(m.MusicClip_SpeedUp()->isPlaying());
    // The three loops have started by now; nothing asked for while the sound is off may add to
    // this number.
    const size_t before = Started();
    m.PlayShotMusic("click");
    // Its 0.02 s run out within the 5 frames of silence, and it is dropped, not kept for the
    // switch.
    m.PlayShotMusicDelay("sku_finished", 0.02f, 1.0f);
    m.PlayShotMusicFade("Hide", 0.0f, 0.5f, 1.0f);
    m.PlaySpeedUpMusic("car_boost_001_cir", 1.0f);  // prepared, not played
    Run(5);
    m.SoundState(true);  // the delayed one asked while off stays dropped
    Run(5);
    EXPECT_EQ(Started(), before);

    // Back on: the speed-up loop is not restarted; the city loop goes on where it was.
    EXPECT_FALSE(m.MusicClip_SpeedUp()->isPlaying());
    EXPECT_TRUE(m.MusicClip_Rail()->isPlaying());
    // Rail ran 7 frames before the switch and 5 after it; the 5 silent frames do not count, so it
    // stands at 12 frames, about 0.171 s.
    EXPECT_NEAR(m.MusicClip_Rail()->time(), 12 * kFrame, 1e-3f);
    m.PlayShotMusic("click");
    EXPECT_EQ(LastStarted().clip, "click");
}

TEST_F(MusicManagerTest, MusicSwitchSilencesTheBackgroundAndReplaysItFromTheStart) {
    MusicManager& m = MusicManager::Instance();
    m.PlayBGM("Play_1", 1.0f);
    m.PlayRailMusic("CityBGM", 0.5f);
    Run(35);

    m.MusicStateOfBGM(false, true);
    EXPECT_FALSE(m.MusicClip_BGM()->isPlaying());
    EXPECT_TRUE(m.MusicClip_Rail()->isPlaying());
    m.PlayShotMusic("click");
    EXPECT_EQ(LastStarted().clip, "click");

    // A track chosen while the music is off waits for the switch.
    m.PlayBGM("PlayBGM_V3", 1.0f);
    EXPECT_FALSE(m.MusicClip_BGM()->isPlaying());
    Run(10);
    m.MusicStateOfBGM(true, true);
    EXPECT_TRUE(m.MusicClip_BGM()->isPlaying());
    EXPECT_EQ(m.MusicClip_BGM()->clip()->name(), "PlayBGM_V3");
    // Exactly 0, because the switch starts the track anew; the 10 frames spent off do not move it
    // on.
    EXPECT_EQ(m.MusicClip_BGM()->time(), 0.0f);
    EXPECT_EQ(LastStarted().clip, "PlayBGM_V3");
    EXPECT_TRUE(LastStarted().loop);
}

TEST_F(MusicManagerTest, LoopingTrackAlreadyPlayingIsNotRestarted) {
    using Op = void (MusicManager::*)(const std::string&, float);
    // Pointers to members let the same steps run over the three looping channels.
    struct Case {
        const char* what;
        Op play;
        AudioSource* (MusicManager::*channel)() const;
        const char* track;
        const char* other;
    };
    const Case cases[] = {
        {"background", &MusicManager::PlayBGM, &MusicManager::MusicClip_BGM, "Play_1", "PlayBGM_V3"},
        {"rail", &MusicManager::PlayRailMusic, &MusicManager::MusicClip_Rail, "CityBGM", "Play_1"},
        {"speed-up", &MusicManager::PlaySpeedUpMusic, &MusicManager::MusicClip_SpeedUp, "car_boost_001_cir",
         "CityBGM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the play log, so the counts 1, 2 and 3 below hold for each case.
        Fresh();
        MusicManager& m = MusicManager::Instance();
        AudioSource* ch = (m.*c.channel)();
        (m.*c.play)(c.track, 0.9f);
        EXPECT_TRUE(ch->isPlaying());
        EXPECT_TRUE(ch->loop());
        Run(20);
        const float time = ch->time();

        (m.*c.play)(c.track, 0.3f);
        EXPECT_EQ(ch->time(), time);
        // A repeated request for the running track is ignored whole: position, log and the old
        // volume 0.9 stay, and the 0.3 is not taken.
        EXPECT_FLOAT_EQ(ch->volume(), 0.9f);
        EXPECT_EQ(Started(), 1u);

        // Pausing keeps the position, so the 0 below shows that the track was started again and
        // not resumed.
        ch->Pause();
        (m.*c.play)(c.track, 0.3f);  // not playing: played again, with the new volume
        EXPECT_TRUE(ch->isPlaying());
        EXPECT_EQ(ch->time(), 0.0f);
        EXPECT_FLOAT_EQ(ch->volume(), 0.3f);
        EXPECT_EQ(Started(), 2u);

        (m.*c.play)(c.other, 1.0f);
        EXPECT_EQ(ch->clip()->name(), c.other);
        EXPECT_EQ(Started(), 3u);
    }
}

TEST_F(MusicManagerTest, DelayedOneShotWaitsRealTimeThenSetsTheChannelVolume) {
    MusicManager& m = MusicManager::Instance();
    eng::Time::SetTimeScale(0.0f);  // a paused game does not hold it back
    m.PlayShotMusicDelay("sku_finished", 0.1f, 0.5f);
    Run(6);  // 0.086 s
    EXPECT_EQ(Started(), 0u);
    Run(2);  // 0.114 s
    ASSERT_EQ(Started(), 1u);
    EXPECT_EQ(LastStarted().clip, "sku_finished");
    EXPECT_TRUE(LastStarted().oneShot);
    EXPECT_FLOAT_EQ(LastStarted().volume, 1.0f);  // played at scale 1 over the old volume

    // The new channel volume stays for every later one-shot.
    EXPECT_FLOAT_EQ(m.ShotClip_Normal()->volume(), 0.5f);
    // The log records scale times channel volume: 2.0 * 0.5 = 1.0 here, and 1 * 0.5 = 0.5 for the
    // plain click.
    m.PlayShotMusic("click", 2.0f);
    EXPECT_FLOAT_EQ(LastStarted().volume, 1.0f);
    m.PlayShotMusic("click");
    EXPECT_FLOAT_EQ(LastStarted().volume, 0.5f);
}

TEST_F(MusicManagerTest, MissingClipNameLogsOnceAndChangesNothing) {
    MusicManager& m = MusicManager::Instance();
    m.PlayBGM("Play_1", 1.0f);
    Run(3);
    // Three rounds of five calls ask for "Klick" 15 times, and the log may mention it once.
    for (int i = 0; i < 3; ++i) {
        m.PlayShotMusic("Klick");
        m.PlayShotMusicDelay("Klick", 0.02f, 0.2f);
        m.PlayShotMusicFade("Klick", 0.0f, 1.0f, 0.2f);
        m.PlayBGM("Klick", 0.2f);
        m.PlaySpeedUpMusic("Klick", 0.2f);
    }
    m.PlayShotMusic("CLICK");
    // 5 frames are about 0.071 s, enough for the 0.02 s delay to run out, so a late play or volume
    // change would show.
    Run(5);
    EXPECT_EQ(LinesMentioning("\"Klick\""), 1);
    EXPECT_EQ(LinesMentioning("\"CLICK\""), 1);  // names are case-sensitive
    EXPECT_EQ(Started(), 1u);
    EXPECT_EQ(m.MusicClip_BGM()->clip()->name(), "Play_1");
    EXPECT_TRUE(m.MusicClip_BGM()->isPlaying());
    EXPECT_FLOAT_EQ(m.MusicClip_BGM()->volume(), 1.0f);
    // Each failed request carried the volume 0.2; none of it may reach a channel.
    EXPECT_FLOAT_EQ(m.ShotClip_Normal()->volume(), 1.0f);
    EXPECT_FALSE(m.MusicFadeTween().IsActive());
}

TEST_F(MusicManagerTest, FadingOneShotStartsAfterItsDelayFadesOutAndStops) {
    MusicManager& m = MusicManager::Instance();
    AudioSource* fade = m.ShotClip_Fade();
    m.PlayShotMusicFade("PopUp_2", 0.1f, 0.5f, 0.8f);
    // The tween is active during the delay already, before anything sounds.
    EXPECT_TRUE(m.MusicFadeTween().IsActive());
    Run(6);
    EXPECT_EQ(Started(), 0u);
    Run(2);
    ASSERT_EQ(Started(), 1u);
    EXPECT_EQ(LastStarted().clip, "PopUp_2");
    EXPECT_FLOAT_EQ(LastStarted().volume, 1.0f);  // played at scale 1, then the fade takes over
    // 18 frames are 0.257 s, which is 0.157 s into the 0.5 s fade, so the volume must lie strictly
    // between the ends.
    Run(10);
    const float midway = fade->volume();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.8f);

    // A new fade ends the running one first (its channel stops), then runs on its own.
    m.PlayShotMusicFade("Hide", 0.0f, 0.2f, 0.6f);
    // Checked without a frame in between: the new request itself stops the old sound and sets the
    // volume to 0.
    EXPECT_EQ(fade->oneShotCount(), 0);
    EXPECT_EQ(fade->volume(), 0.0f);
    EXPECT_TRUE(m.MusicFadeTween().IsActive());
    Run(1);
    EXPECT_EQ(LastStarted().clip, "Hide");
    // One frame is 1/14 of the 0.2 s fade, so the volume is still near its start of 0.6.
    EXPECT_GT(fade->volume(), 0.4f);
    EXPECT_LE(fade->volume(), 0.6f);
    EXPECT_EQ(fade->oneShotCount(), 1);
    // 16 frames in all make 0.229 s, past the end of the fade; the channel must then be stopped
    // and not merely silent.
    Run(15);
    EXPECT_FALSE(m.MusicFadeTween().IsActive());
    EXPECT_EQ(fade->volume(), 0.0f);
    EXPECT_EQ(fade->oneShotCount(), 0);
}
