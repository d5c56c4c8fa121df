#pragma once
// The game's one sound manager: five channels on the kept-alive "MusicControll" object, every
// clip of the "Music" folder by name, and the player's sound and music switches. Every sound of
// the game is played through it, by clip name.
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/Tween.h"

class MusicManager {
public:
    static constexpr const char* kFolder = "Music";

    MusicManager();
    ~MusicManager();
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // Created on the first call, with its channels and clips.
    static MusicManager& Instance();
    // The manager once it exists; null before the first Instance().
    static MusicManager* Music();

    // One-shots (dropped while the sound switch is off).
    void PlayShotMusic(const std::string& shotName, float volumn = 1.0f);
    // After delayTime seconds of real time: the clip once at scale 1, then the one-shot channel's
    // own volume becomes volumn (for every later one-shot too).
    void PlayShotMusicDelay(const std::string& shotName, float delayTime, float volumn);
    void PlayShotMusicFade(const std::string& shotName, float delayTime, float duration, float volumn);

    // Looping tracks: a track already playing on its channel is left alone.
    void PlayBGM(const std::string& musicName, float volumn);
    void PlayRailMusic(const std::string& musicName, float volumn);
    void PlaySpeedUpMusic(const std::string& musicName, float volumn);
    void StopSpeedUpMusic();

    // The switches (saved "SoundSet" and "MusicSet", on only when 1): Sound governs the one-shot, rail and
    // speed-up channels, Music the background.
    void SoundState(bool open);
    void MusicStateOfBGM(bool open, bool andPlay);
    void MusicStateOfRail(bool open, bool andPlay);
    void MusicStateOfSpeedUp(bool open, bool andPlay);

    void SetMusicVolumnOfRail(float volumn);
    void SetMusicVolumnOfBGM(float volumn);
    void PauseBGM();
    // Stops (not pauses) the rail channel.
    void PauseRailMusic();
    // Plays the channel's current clip when the channel is enabled.
    void PlayBGM();
    void PlayRailMusic();
    void StopRailMusic();
    void StopBGM();

    eng::GameObject* MusicControll() const { return musicControll_.get(); }
    eng::AudioSource* MusicClip_Rail() const { return rail_.get(); }
    eng::AudioSource* MusicClip_BGM() const { return bgm_.get(); }
    eng::AudioSource* MusicClip_SpeedUp() const { return speedUp_.get(); }
    eng::AudioSource* ShotClip_Normal() const { return shotNormal_.get(); }
    eng::AudioSource* ShotClip_Fade() const { return shotFade_.get(); }
    const std::map<std::string, eng::AudioClipPtr>& AllMusic() const { return allMusic_; }
    // The running fade of ShotClip_Fade; an empty handle when none runs.
    const eng::Tween& MusicFadeTween() const { return musicFadeTween_; }

private:
    // The clip of that name; a missing name gives null and one log line per name.
    eng::AudioClipPtr Find(const std::string& name);
    void PlayLoop(eng::AudioSource* channel, const std::string& name, float volumn);

    eng::Ref<eng::GameObject> musicControll_;
    eng::Ref<eng::AudioSource> rail_, bgm_, speedUp_, shotNormal_, shotFade_;
    std::map<std::string, eng::AudioClipPtr> allMusic_;
    std::set<std::string> reportedMissing_;
    eng::Tween musicFadeTween_;
};
