/*
 * Plays clips by name on five audio channels, two for one-shots and three for loops. The
 * constructor puts the channels on one holder object, indexes the clips by name and then applies
 * the saved switches; later calls look a clip up and act on a channel if it still exists. A
 * channel's enabled flag is its on/off switch: one-shots are dropped while it is off, whereas a
 * loop still stores its clip on the channel.
 */
#include "core/MusicManager.h"

#include "core/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tweens.h"

MusicManager& MusicManager::Instance() {
    return eng::Lazy<MusicManager>::Get();
}

// Asks Exists first, because Get would create the manager as a side effect.
MusicManager* MusicManager::Music() {
    return eng::Lazy<MusicManager>::Exists() ? &eng::Lazy<MusicManager>::Get() : nullptr;
}

MusicManager::MusicManager() {
    // The holder lives for the whole run of the game, across scene loads.
    eng::GameObject* holder = eng::GameObject::Create("MusicControll");
    eng::DontDestroyOnLoad(holder);
    musicControll_ = holder;
    // The channels sound only when the game asks, so none starts by itself when it is switched on.
    auto addChannel = [holder] {
        auto* source = holder->AddComponent<eng::AudioSource>();
        source->SetPlayOnAwake(false);
        return eng::Ref<eng::AudioSource>(source);
    };
    rail_ = addChannel();
    bgm_ = addChannel();
    speedUp_ = addChannel();
    // The fade has a channel of its own so that its falling volume does not touch the ordinary
    // one-shots.
    shotNormal_ = addChannel();
    shotFade_ = addChannel();

    for (const eng::AudioClipPtr& clip : eng::AudioClips::LoadAll(kFolder)) {
        if (!allMusic_.emplace(clip->name(), clip).second)
            eng::Log::Warning("two sound clips are named \"" + clip->name() + "\"; the first is kept");
    }
    if (allMusic_.empty()) eng::Log::Warning("no sound clips found in the assets folder \"Music\"");

    // Has to follow the channel set-up: both calls act on the channels and silently skip one that
    // is null.
    PlayerPrefsManager& saved = PlayerPrefsManager::Instance();
    SoundState(saved.SoundSet() == 1);
    MusicStateOfBGM(saved.MusicSet() == 1, true);
}

MusicManager::~MusicManager() {
    // The holder outlives scene loads, so it has to be removed here, unless it is already gone.
    if (eng::GameObject* holder = musicControll_.get()) eng::DestroyImmediate(holder);
}

eng::AudioClipPtr MusicManager::Find(const std::string& name) {
    if (auto it = allMusic_.find(name); it != allMusic_.end()) return it->second;
    if (reportedMissing_.insert(name).second) eng::Log::Warning("no sound clip named \"" + name + "\"");
    return nullptr;
}

void MusicManager::PlayShotMusic(const std::string& shotName, float volumn) {
    eng::AudioSource* shot = ShotClip_Normal();
    if (!shot || !shot->enabled()) return;
    if (eng::AudioClipPtr clip = Find(shotName)) shot->PlayOneShot(clip, volumn);
}

void MusicManager::PlayShotMusicDelay(const std::string& shotName, float delayTime, float volumn) {
    eng::AudioSource* shot = ShotClip_Normal();
    if (!shot || !shot->enabled()) return;
    eng::AudioClipPtr clip = Find(shotName);
    if (!clip) return;
    // The callback captures the channel reference and the clip rather than the manager, and looks
    // the channel up again when it fires, since it may have been destroyed during the delay.
    eng::Tweens::DelayedCall(
        delayTime,
        [channel = shotNormal_, clip, volumn] {
            eng::AudioSource* s = channel.get();
            if (!s) return;
            s->PlayOneShot(clip, 1.0f);
            s->SetVolume(volumn);
        },
        true)
        .SetTarget(MusicControll());
}

void MusicManager::PlayShotMusicFade(const std::string& shotName, float delayTime, float duration,
                                     float volumn) {
    eng::AudioSource* fade = ShotClip_Fade();
    if (!fade || !fade->enabled()) return;
    eng::AudioClipPtr clip = Find(shotName);
    if (!clip) return;
    // A running fade ends first: its last step sets volume 0 and its end stops the channel.
    // (Killed through a copy: its end clears the member.)
    if (eng::Tween running = musicFadeTween_; running.IsActive()) running.Kill(true);
    // The callbacks share this reference instead of the raw pointer, so each can notice that the
    // channel is gone.
    eng::Ref<eng::AudioSource> channel = shotFade_;
    // With volumn 0.8, delayTime 1 and duration 2, the clip starts after one second at volume 0.8
    // and reaches 0 two seconds later; then the channel stops and the handle is emptied.
    musicFadeTween_ = eng::Tweens::Value(
                          volumn, 0.0f, duration,
                          [channel](float v) {
                              if (eng::AudioSource* s = channel.get()) s->SetVolume(v);
                          },
                          fade)
                          .SetDelay(delayTime)
                          .OnStart([channel, clip, volumn] {
                              eng::AudioSource* s = channel.get();
                              if (!s) return;
                              // Played at scale 1, so that the channel's own volume, which the
                              // fade drives, alone sets the loudness.
                              s->PlayOneShot(clip, 1.0f);
                              s->SetVolume(volumn);
                          })
                          .OnComplete([this, channel] {
                              if (eng::AudioSource* s = channel.get()) s->Stop();
                              musicFadeTween_ = eng::Tween();
                          });
}

void MusicManager::PlayLoop(eng::AudioSource* channel, const std::string& name, float volumn) {
    if (!channel) return;
    // Needs both the same clip name and a playing channel; a paused or stopped one is set up again
    // below. The early return also skips volumn, so asking for the running track at another volume
    // changes nothing.
    if (channel->clip() && channel->clip()->name() == name && channel->isPlaying()) return;
    eng::AudioClipPtr clip = Find(name);
    if (!clip) return;
    channel->SetLoop(true);
    channel->SetVolume(volumn);
    // The clip goes in before Play, which starts whatever clip the channel holds.
    channel->SetClip(clip);
    // A disabled channel keeps the track for when it is switched on and played.
    if (channel->enabled()) channel->Play();
}

void MusicManager::PlayBGM(const std::string& musicName, float volumn) {
    PlayLoop(MusicClip_BGM(), musicName, volumn);
}

void MusicManager::PlayRailMusic(const std::string& musicName, float volumn) {
    PlayLoop(MusicClip_Rail(), musicName, volumn);
}

void MusicManager::PlaySpeedUpMusic(const std::string& musicName, float volumn) {
    PlayLoop(MusicClip_SpeedUp(), musicName, volumn);
}

void MusicManager::StopSpeedUpMusic() {
    if (eng::AudioSource* s = MusicClip_SpeedUp()) s->Stop();
}

void MusicManager::SoundState(bool open) {
    for (eng::AudioSource* s : {ShotClip_Normal(), ShotClip_Fade(), MusicClip_Rail(), MusicClip_SpeedUp()})
        if (s) s->SetEnabled(open);
    // Runs for on and off alike, so after either the speed-up loop has to be started again by a
    // separate call.
    StopSpeedUpMusic();
}

// With andPlay false the track is paused whatever open says, so (true, false) leaves an enabled
// but paused channel. With (false, true) the channel is only disabled.
void MusicManager::MusicStateOfBGM(bool open, bool andPlay) {
    eng::AudioSource* s = MusicClip_BGM();
    if (!s) return;
    s->SetEnabled(open);
    if (open && andPlay) s->Play();
    if (!andPlay) s->Pause();
}

void MusicManager::MusicStateOfRail(bool open, bool andPlay) {
    eng::AudioSource* s = MusicClip_Rail();
    if (!s) return;
    s->SetEnabled(open);
    if (open && andPlay) s->Play();
    if (!andPlay) s->Pause();
}

void MusicManager::MusicStateOfSpeedUp(bool open, bool andPlay) {
    eng::AudioSource* s = MusicClip_SpeedUp();
    if (!s) return;
    s->SetEnabled(open);
    if (open && andPlay) s->Play();
    // Stops where the rail and background versions pause, so the speed-up loop does not keep its
    // position.
    if (!andPlay) s->Stop();
}

void MusicManager::SetMusicVolumnOfRail(float volumn) {
    if (eng::AudioSource* s = MusicClip_Rail()) s->SetVolume(volumn);
}

void MusicManager::SetMusicVolumnOfBGM(float volumn) {
    if (eng::AudioSource* s = MusicClip_BGM()) s->SetVolume(volumn);
}

void MusicManager::PauseBGM() {
    if (eng::AudioSource* s = MusicClip_BGM()) s->Pause();
}

void MusicManager::PauseRailMusic() {
    if (eng::AudioSource* s = MusicClip_Rail()) s->Stop();
}

void MusicManager::PlayBGM() {
    eng::AudioSource* s = MusicClip_BGM();
    if (s && s->enabled()) s->Play();
}

void MusicManager::PlayRailMusic() {
    eng::AudioSource* s = MusicClip_Rail();
    if (s && s->enabled()) s->Play();
}

// Acts only on an enabled channel, unlike PauseRailMusic, which calls Stop in either state.
void MusicManager::StopRailMusic() {
    eng::AudioSource* s = MusicClip_Rail();
    if (s && s->enabled()) s->Stop();
}

void MusicManager::StopBGM() {
    eng::AudioSource* s = MusicClip_BGM();
    if (s && s->enabled()) s->Stop();
}
