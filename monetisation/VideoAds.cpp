/*
 * Drives one engine video player through the states StartPlay, Playing, Pause and Stop, and
 * reports changes through one-shot callbacks. PlayVideo only asks for playback; Update sees when
 * the player is ready and moves to Playing, and OnEnd counts the loops and decides when to finish.
 * VideoAds sets the start and completion callbacks, starts its GameVideo, copies the progress to
 * the bar and tells the click listeners shared by all slots. Both classes stop the video when
 * disabled.
 */
#include "monetisation/VideoAds.h"

#include <vector>

#include "core/AndroidBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsResourcesMgr.h"
#include "monetisation/PromotionCallbacks.h"

namespace {
using PromotionCallbacks::RunOnce;

PromotionCallbacks::ClickListeners& ClickActs() {
    static PromotionCallbacks::ClickListeners listeners;
    return listeners;
}
}  // namespace

// ---- GameVideo

void GameVideo::Awake() {
    VideoPlayer = gameObject()->GetComponent<eng::VideoPlayer>();
    if (!VideoPlayer) return;
    VideoPlayer->SetPlayOnAwake(false);
    VideoPlayer->SetSource(eng::VideoSource::Url);
    // The member has the enum's name and hides it inside the class, hence the leading :: on the
    // type.
    VideoState = ::VideoState::None;
    eng::Ref<GameVideo> self(this);
    VideoPlayer->loopPointReached = [self](eng::VideoPlayer*) {
        if (GameVideo* v = self.get()) v->OnEnd();
    };
    VideoPlayer->errorReceived = [self](eng::VideoPlayer*, const std::string& error) {
        GameVideo* v = self.get();
        if (!v) return;
        eng::Log::Warning("cross-promotion: " + error);
        v->VideoState = ::VideoState::Stop;
        RunOnce(v->OnVideoError);
    };
}

void GameVideo::PlayVideo(const std::string& url, int loopTimes) {
    if (url.empty() || !VideoPlayer) return;
    // The player is left looping whatever the count; OnEnd counts the ends and switches looping
    // off.
    VideoPlayer->SetLooping(true);
    VideoPlayer->SetEnabled(true);
    LoopTimes = loopTimes;
    LoopedTimes = 0;
    if (!Url.empty() && url == Url) {
        // The same file is already being prepared: only the new loop count is taken over, and
        // nothing is restarted. A file that is playing, paused or stopped is rewound instead of
        // loaded again.
        if (VideoState == ::VideoState::StartPlay) return;
        VideoPlayer->SetTime(0);
    } else {
        Url = url;
        VideoPlayer->SetUrl(url);
    }
    VideoState = ::VideoState::StartPlay;
    VideoPlayer->Play();
}

void GameVideo::PlayVideo(const std::string& url, const std::string& vId, int loopTimes) {
    AdsResourcesMgr* cache = AdsResourcesMgr::Instance();
    if (!cache) return;
    eng::Ref<GameVideo> self(this);
    // The load may finish after this object is gone, so the reference is checked before playing.
    // Without a cache nothing happens and no error is reported.
    cache->LoadVideo(url, vId, [self, loopTimes](const std::string& path) {
        if (GameVideo* v = self.get()) v->PlayVideo(path, loopTimes);
    });
}

void GameVideo::Update() {
    if (!VideoPlayer) return;
    if (VideoState == ::VideoState::Playing) {
        unsigned long count = VideoPlayer->frameCount();
        // A frame count of 0 would divide by zero, so progress is 0 until the player knows its
        // length.
        VideoProgress = count ? static_cast<float>(VideoPlayer->frame()) / static_cast<float>(count) : 0.0f;
    }
    if (VideoState == ::VideoState::StartPlay && VideoPlayer->isPrepared()) {
        VideoState = ::VideoState::Playing;
        RunOnce(OnVideoStart);
    }
}

void GameVideo::OnEnd() {
    ++LoopedTimes;
    RunOnce(OnVideoInTheEnd);
    // loopTimes counts repeats after the first play: with 2, ends number 1 and 2 go on and number
    // 3 stops. A negative value never meets the test.
    if (LoopTimes >= 0 && LoopedTimes > LoopTimes) {
        VideoPlayer->SetLooping(false);
        VideoPlayer->Stop();
        VideoProgress = 0;
        VideoState = ::VideoState::Stop;
        RunOnce(OnVideoCompleted);
    }
}

void GameVideo::ReplayVideo(int loopTimes) {
    if (VideoState != ::VideoState::Pause && VideoState != ::VideoState::Stop) return;
    if (!VideoPlayer) return;
    LoopTimes = loopTimes;
    VideoPlayer->SetLooping(true);
    // LoopedTimes is kept from before, so loopTimes covers past ends too: after 3 ends, a value of
    // 2 starts nothing and 3 allows one more play.
    if (LoopTimes >= 0 && LoopTimes < LoopedTimes) return;
    VideoPlayer->SetEnabled(true);
    VideoPlayer->Play();
    VideoState = ::VideoState::Playing;
    RunOnce(OnVideoRePlay);
}

void GameVideo::PauseVideo() {
    if (VideoState != ::VideoState::Playing || !VideoPlayer) return;
    VideoPlayer->Pause();
    VideoState = ::VideoState::Pause;
    RunOnce(OnVideoPaused);
}

void GameVideo::StopVideo() {
    // Only a starting, playing or paused video can be stopped, so both OnDisable methods may call
    // this and OnVideoStoped still runs once.
    if (VideoState != ::VideoState::StartPlay && VideoState != ::VideoState::Playing && VideoState != ::VideoState::Pause)
        return;
    if (VideoPlayer) VideoPlayer->Stop();
    VideoState = ::VideoState::Stop;
    RunOnce(OnVideoStoped);
}

void GameVideo::ClearCallBack() {
    OnVideoStart = OnVideoPaused = OnVideoRePlay = OnVideoStoped = OnVideoCompleted = OnVideoInTheEnd = nullptr;
    OnVideoError = nullptr;
}

bool GameVideo::IsVideoLoop() const {
    return VideoPlayer && VideoPlayer->isLooping();
}

void GameVideo::SetIsVideoLoop(bool loop) {
    if (VideoPlayer) VideoPlayer->SetLooping(loop);
}

std::string GameVideo::VideoClip() const {
    return VideoPlayer ? VideoPlayer->clip() : std::string();
}

void GameVideo::SetVideoClip(const std::string& clip) {
    if (VideoPlayer) VideoPlayer->SetClip(clip);
}

void GameVideo::OnDisable() {
    StopVideo();
}

// ---- VideoAds

void VideoAds::AddOnVideoAdsClicked(ClickAct act) {
    ClickActs().Add(std::move(act));
}

void VideoAds::InitVideoInfo(const std::string& pathUrl, const std::string& gameUrl,
                             std::function<void()> videoStartAct, std::function<void()> videoCompletedAct,
                             int loopTimes) {
    gameObject()->SetActive(true);
    GamePkg = gameUrl;
    if (!GameVideo) return;
    GameVideo->OnVideoStart = std::move(videoStartAct);
    GameVideo->OnVideoCompleted = std::move(videoCompletedAct);
    GameVideo->PlayVideo(pathUrl, loopTimes);
}

void VideoAds::Hide() {
    gameObject()->SetActive(false);
}

void VideoAds::StopVideo() {
    if (GameVideo) GameVideo->StopVideo();
}

void VideoAds::Start() {
    if (!ClickBtn) return;
    eng::Ref<VideoAds> self(this);
    ClickBtn->onClick.AddListener([self] {
        VideoAds* slot = self.get();
        if (!slot || slot->GamePkg.empty()) return;
        // The id is copied first, so a listener that gives the slot a new video does not change
        // the string being told.
        const std::string pkg = slot->GamePkg;
        AndroidBase::JumpToMarketByPackageName(pkg, true);
        ClickActs().Tell(pkg);
    });
}

void VideoAds::Update() {
    if (GameVideo && SliderImg && GameVideo->VideoState == ::VideoState::Playing)
        SliderImg->SetFillAmount(GameVideo->VideoProgress);
}

void VideoAds::OnDisable() {
    StopVideo();
}

CARLOT_REGISTER_COMPONENT(GameVideo, )
CARLOT_REGISTER_COMPONENT(VideoAds, .Field("GameVideo", &VideoAds::GameVideo)
                                        .Field("SliderImg", &VideoAds::SliderImg)
                                        .Field("ClickBtn", &VideoAds::ClickBtn))
