#pragma once
// The video slot of the cross-promotion: GameVideo plays a cached clip a set number of times on
// the engine's video player and reports start, pauses, replays, stops and completion; VideoAds
// shows it with a progress bar and opens the app's store page when tapped.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

enum class VideoState { None = 0, StartPlay = 1, Playing = 2, Pause = 3, Stop = 4 };

class GameVideo : public eng::Behaviour {
public:
    using Act = std::function<void()>;

    eng::Ref<eng::VideoPlayer> VideoPlayer;
    float VideoProgress = 0;
    ::VideoState VideoState = ::VideoState::None;
    std::string Url;
    int LoopTimes = 0;
    int LoopedTimes = 0;
    // One-shot: each is cleared when it runs.
    Act OnVideoStart, OnVideoPaused, OnVideoRePlay, OnVideoStoped, OnVideoCompleted, OnVideoInTheEnd;
    // The file could not be played (a broken cache file); one-shot as the others.
    Act OnVideoError;

    // Plays a local video file; negative loopTimes loops until stopped.
    void PlayVideo(const std::string& url, int loopTimes);
    // Fetches the video through the cache first.
    void PlayVideo(const std::string& url, const std::string& vId, int loopTimes);
    void ReplayVideo(int loopTimes);
    void PauseVideo();
    void StopVideo();
    void ClearCallBack();
    bool IsVideoLoop() const;
    void SetIsVideoLoop(bool loop);
    std::string VideoClip() const;
    void SetVideoClip(const std::string& clip);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnEnd();
};

class VideoAds : public eng::Behaviour {
public:
    using ClickAct = std::function<void(const std::string&)>;

    eng::Ref<::GameVideo> GameVideo;
    eng::Ref<eng::Image> SliderImg;
    eng::Ref<eng::Button> ClickBtn;
    std::string GamePkg;

    // Told the package id of every tapped video.
    static void AddOnVideoAdsClicked(ClickAct act);

    void InitVideoInfo(const std::string& pathUrl, const std::string& gameUrl, std::function<void()> videoStartAct,
                       std::function<void()> videoCompletedAct, int loopTimes);
    void Hide();
    void StopVideo();

    void Start() override;
    void Update() override;
    void OnDisable() override;
};
