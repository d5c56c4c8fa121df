#pragma once
// A video player: source (a file address or a clip under the assets folder), prepare, play, pause,
// stop, loop, time, and the prepared, started, loop-point and error events. The file is decoded
// with FFmpeg as it plays, headless too (frame count, frame index, end of the clip); when pictures
// are wanted (the window) each new frame is published under targetTexture for UI images to show.
// A video needs one frame to prepare; the events fire at the start of a frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/MediaClock.h"

namespace eng {

class VideoDecoder;

enum class VideoSource { VideoClip, Url };

class VideoPlayer : public Behaviour, public detail::MediaTimed {
public:
    using EventHandler = std::function<void(VideoPlayer*)>;
    using ErrorHandler = std::function<void(VideoPlayer*, const std::string&)>;

    VideoSource source() const { return source_; }
    void SetSource(VideoSource source);
    // A file address ("file:///..." or a plain path). Changing it stops the player.
    const std::string& url() const { return url_; }
    void SetUrl(const std::string& url);
    // A video clip by resource path under the assets folder ("Videos/Intro"). Changing it stops.
    const std::string& clip() const { return clip_; }
    void SetClip(const std::string& resourcePath);
    bool isLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds; 0 until prepared.
    double length() const { return prepared_ ? length_ : 0.0; }
    double time() const { return time_; }
    void SetTime(double seconds);
    float frameRate() const { return prepared_ ? frameRate_ : 0.0f; }
    long frame() const;
    unsigned long frameCount() const;

    // The name under which the current frame is published (RuntimeTextures); empty: none.
    const std::string& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(const std::string& name) { targetTexture_ = name; }
    // On in the window: decoded frames are turned into pictures. Off headless, where nothing draws.
    static void SetPublishPictures(bool on);

    void Prepare();
    // Plays from where it is (the start, or where it was paused); prepares first if needed.
    void Play();
    void Pause();
    // Stops, goes back to the start and forgets the preparation.
    void Stop();

    EventHandler prepareCompleted;
    EventHandler started;
    EventHandler loopPointReached;  // at every end of the video, looping or not
    ErrorHandler errorReceived;

    // What the player knows of a video before playing it. Without a reader the file is opened
    // with FFmpeg and decoded while it plays; tests may install a reader that only tells the length
    // (nothing is decoded then).
    struct VideoInfo {
        double length = 0;
        float frameRate = 30;
    };
    using InfoReader = std::function<std::optional<VideoInfo>(const std::string& file)>;
    static void SetInfoReader(InfoReader reader);
    // The file a source names, or empty.
    std::string ResolvedFile() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    void AdvanceMedia(float realDt, float scaledDt) override;
    bool FinishPreparing();  // false when the player went away in a callback
    bool Fire(const EventHandler& handler);
    void ShowCurrentFrame();

    VideoSource source_ = VideoSource::Url;
    std::string url_;
    std::string clip_;
    bool looping_ = false;
    bool playOnAwake_ = true;
    State state_ = State::Stopped;
    bool playWhenPrepared_ = false;
    bool preparing_ = false;
    bool prepared_ = false;
    bool startedFired_ = false;
    double length_ = 0;
    float frameRate_ = 30;
    double time_ = 0;
    std::string targetTexture_;
    std::shared_ptr<VideoDecoder> decoder_;
};

}  // namespace eng
