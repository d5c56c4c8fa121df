/*
 * Plays one video by flags that requests set and AdvanceMedia acts on once per frame. Prepare and
 * Play only note what is wanted; the next AdvanceMedia opens the file through FinishPreparing,
 * fires the events and from then on moves time_ forward while the state is Playing.
 * ShowCurrentFrame turns time_ into a frame index, has the decoder catch up and publishes the
 * picture if wanted. Handlers may stop or destroy the player, so every path that fires an event
 * either ends there or checks the result before touching members again. Stop drops the decoder and
 * the preparation, so playing after it opens the file anew.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/data/Resources.h"
#include "engine/media/Texture2D.h"
#include "engine/media/VideoDecoder.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Shared by all players: one reader and one publish switch for the process.
struct VideoState {
    VideoPlayer::InfoReader reader;
    bool publishPictures = false;
};

VideoState& S() {
    static VideoState state;
    return state;
}


}  // namespace

void VideoPlayer::SetInfoReader(InfoReader reader) {
    S().reader = std::move(reader);
}

void VideoPlayer::SetPublishPictures(bool on) {
    S().publishPictures = on;
}

void VideoPlayer::SetSource(VideoSource source) {
    if (source == source_) return;
    Stop();
    source_ = source;
}

void VideoPlayer::SetUrl(const std::string& url) {
    if (url == url_) return;
    Stop();
    url_ = url;
}

void VideoPlayer::SetClip(const std::string& resourcePath) {
    if (resourcePath == clip_) return;
    Stop();
    clip_ = resourcePath;
}

std::string VideoPlayer::ResolvedFile() const {
    if (source_ == VideoSource::Url) {
        constexpr std::string_view kFile = "file://";
        return url_.starts_with(kFile) ? url_.substr(kFile.size()) : url_;
    }
    if (clip_.empty()) return {};
    std::string rel = clip_;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    fs::path p(rel);
    if (p.is_absolute()) return {};
    for (const auto& part : p)
        if (part == "..") return {};
    fs::path file = fs::path(Resources::Root()) / p;
    std::error_code ec;
    // "Videos/Intro" becomes "Videos/Intro.mp4" unless a file with the bare name exists.
    if (!p.has_extension() && !fs::exists(file, ec)) file += ".mp4";
    return file.string();
}

void VideoPlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    // Before preparation the length is unknown, so any finite time becomes 0.
    time_ = std::clamp(seconds, 0.0, prepared_ ? length_ : 0.0);
}

long VideoPlayer::frame() const {
    return prepared_ ? static_cast<long>(std::floor(time_ * frameRate_)) : -1;
}

unsigned long VideoPlayer::frameCount() const {
    return prepared_ ? static_cast<unsigned long>(std::llround(length_ * frameRate_)) : 0;
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_ || !isActiveAndEnabled()) return;
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) return;
    if (!prepared_) {
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    if (state_ == State::Playing) return;
    if (time_ >= length_) time_ = 0;  // a video that ran out plays again from the start
    state_ = State::Playing;
    startedFired_ = false;
}

// Also withdraws a Play that still waits for preparation; the preparation itself goes on.
void VideoPlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    state_ = State::Stopped;
    preparing_ = false;
    prepared_ = false;
    playWhenPrepared_ = false;
    startedFired_ = false;
    time_ = 0;
    decoder_.reset();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

// Returns false when the handler destroyed the player; the caller must then return without using
// any member. The life handle is taken before the call because it can't be fetched from a dead
// player.
bool VideoPlayer::Fire(const EventHandler& handler) {
    if (!handler) return true;
    auto life = this->life();
    EventHandler copy = handler;  // the handler may replace itself
    copy(this);
    return life->alive;
}

bool VideoPlayer::FinishPreparing() {
    preparing_ = false;
    std::optional<VideoInfo> info;
    std::string file = ResolvedFile();
    std::error_code ec;
    if (S().reader) {
        info = S().reader(file);
    } else if (!file.empty() && fs::is_regular_file(file, ec)) {
        std::shared_ptr<VideoDecoder> decoder = VideoDecoder::Open(file);
        if (decoder) info = VideoInfo{decoder->length(), decoder->frameRate()};
        decoder_ = std::move(decoder);
    }
    // Written as !(length > 0) so that NaN is refused along with zero and negative lengths.
    if (!info || !(info->length > 0) || !std::isfinite(info->length)) {
        playWhenPrepared_ = false;
        if (errorReceived) {
            auto life = this->life();
            ErrorHandler copy = errorReceived;
            copy(this, "cannot open the video " + (source_ == VideoSource::Url ? url_ : clip_));
            return life->alive;
        }
        return true;
    }
    prepared_ = true;
    length_ = info->length;
    frameRate_ = info->frameRate > 0 && std::isfinite(info->frameRate) ? info->frameRate : 30.0f;
    time_ = 0;
    ShowCurrentFrame();
    if (!Fire(prepareCompleted)) return false;
    // The handler may have called Stop and then Play, which leaves playWhenPrepared_ set but
    // prepared_ false; that play must wait for the new preparation.
    if (playWhenPrepared_ && prepared_) {
        playWhenPrepared_ = false;
        state_ = State::Playing;
        startedFired_ = false;
    }
    return true;
}

void VideoPlayer::AdvanceMedia(float realDt, float /*scaledDt*/) {
    if (preparing_) {
        // Ready from the frame after the request; playing starts with that frame.
        if (!FinishPreparing()) return;
        if (state_ == State::Playing && !startedFired_) {
            startedFired_ = true;
            Fire(started);
        }
        return;
    }
    if (state_ != State::Playing) return;
    if (!startedFired_) {
        startedFired_ = true;
        if (!Fire(started)) return;
    }
    time_ += realDt;
    if (time_ < length_) {
        ShowCurrentFrame();
        return;
    }
    if (looping_) {
        // Keeps the overshoot: with a length of 10, a time of 10.3 goes on at 0.3. A step spanning
        // several lengths still fires one loop event.
        time_ = std::fmod(time_, length_);
        ShowCurrentFrame();
    } else {
        time_ = length_;
        // prepared_ stays set, so Play can restart from 0 without opening the file again.
        state_ = State::Stopped;
    }
    Fire(loopPointReached);
}

void VideoPlayer::ShowCurrentFrame() {
    if (!decoder_) return;
    // Rounding near the end can give an index past the last picture, hence the upper limit; a
    // frame count of 0 would give -1, which the max below lifts to 0.
    long wanted = std::min<long>(frame(), decoder_->frameCount() - 1);
    long before = decoder_->current();
    decoder_->DecodeTo(std::max(0L, wanted));
    // Several game frames can fall on one picture, for example two at 60 updates per second and 30
    // pictures; only a changed picture is converted and published.
    if (!S().publishPictures || targetTexture_.empty() || decoder_->current() == before) return;
    const auto& pixels = decoder_->Pixels();
    if (pixels.empty()) return;
    auto picture = std::make_shared<Texture2D>();
    picture->width = decoder_->width();
    picture->height = decoder_->height();
    picture->rgba = pixels;
    RuntimeTextures::Put(targetTexture_, std::move(picture));
}

}  // namespace eng
