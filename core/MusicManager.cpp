#include "core/MusicManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"

namespace {

// Runs the manager's delayed one-shots and fades on the "MusicControll" object.
class MusicRoutines : public eng::Behaviour {};

eng::Routine DelayedShot(eng::Ref<eng::AudioSource> channel, eng::AudioClipPtr clip, float delayTime,
                         float volumn) {
    co_await eng::WaitForSecondsRealtime(delayTime);
    eng::AudioSource* shot = channel.get();
    if (!shot) co_return;
    shot->PlayOneShot(clip, 1.0f);
    shot->SetVolume(volumn);
}

float EaseOutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

MusicManager& MusicManager::Instance() {
    return eng::Lazy<MusicManager>::Get();
}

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
    shotNormal_ = addChannel();
    shotFade_ = addChannel();
    routines_ = holder->AddComponent<MusicRoutines>();

    for (const eng::AudioClipPtr& clip : eng::AudioClips::LoadAll(kFolder)) {
        if (!allMusic_.emplace(clip->name(), clip).second)
            eng::Log::Warning("two sound clips are named \"" + clip->name() + "\"; the first is kept");
    }
    if (allMusic_.empty()) eng::Log::Warning("no sound clips found in the assets folder \"Music\"");

    // The switches belong to the player's saved settings.
    SoundState(eng::PlayerPrefs::GetInt(kSoundSetKey, 1) == 1);
    MusicStateOfBGM(eng::PlayerPrefs::GetInt(kMusicSetKey, 1) == 1, true);
}

MusicManager::~MusicManager() {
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
    if (!shot || !shot->enabled() || !Routines()) return;
    eng::AudioClipPtr clip = Find(shotName);
    if (!clip) return;
    Routines()->StartCoroutine(DelayedShot(shotNormal_, clip, delayTime, volumn));
}

void MusicManager::PlayShotMusicFade(const std::string& shotName, float delayTime, float duration,
                                     float volumn) {
    eng::AudioSource* fade = ShotClip_Fade();
    if (!fade || !fade->enabled() || !Routines()) return;
    eng::AudioClipPtr clip = Find(shotName);
    if (!clip) return;
    if (musicFadeTween_) {
        // Killed with completion: it ends at volume 0 and its channel stops.
        Routines()->StopCoroutine(musicFadeTween_);
        fade->SetVolume(0.0f);
        EndFade();
    }
    // The first part runs inside StartCoroutine; a fade with nothing to wait for ends there.
    fadeEnded_ = false;
    eng::RoutineHandle handle = Routines()->StartCoroutine(Fade(clip, delayTime, duration, volumn));
    musicFadeTween_ = fadeEnded_ ? eng::RoutineHandle{} : handle;
}

eng::Routine MusicManager::Fade(eng::AudioClipPtr clip, float delayTime, float duration, float volumn) {
    if (delayTime > 0) co_await eng::WaitForSeconds(delayTime);
    eng::AudioSource* fade = ShotClip_Fade();
    if (!fade) co_return;
    fade->PlayOneShot(clip, 1.0f);
    fade->SetVolume(volumn);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await eng::NextFrame();
        fade = ShotClip_Fade();
        if (!fade) co_return;
        elapsed += eng::Time::deltaTime();
        float k = std::min(elapsed / duration, 1.0f);
        fade->SetVolume(volumn + (0.0f - volumn) * EaseOutQuad(k));
    }
    EndFade();
}

void MusicManager::EndFade() {
    if (eng::AudioSource* fade = ShotClip_Fade()) fade->Stop();
    musicFadeTween_ = eng::RoutineHandle{};
    fadeEnded_ = true;
}

void MusicManager::PlayLoop(eng::AudioSource* channel, const std::string& name, float volumn) {
    if (!channel) return;
    if (channel->clip() && channel->clip()->name() == name && channel->isPlaying()) return;
    eng::AudioClipPtr clip = Find(name);
    if (!clip) return;
    channel->SetLoop(true);
    channel->SetVolume(volumn);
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
    StopSpeedUpMusic();
}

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

void MusicManager::StopRailMusic() {
    eng::AudioSource* s = MusicClip_Rail();
    if (s && s->enabled()) s->Stop();
}

void MusicManager::StopBGM() {
    eng::AudioSource* s = MusicClip_BGM();
    if (s && s->enabled()) s->Stop();
}
