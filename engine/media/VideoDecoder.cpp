/*
 * Reads a video file through FFmpeg and hands out its frames by index as RGBA pixels. Open finds
 * the video stream and settles size, rate and frame count. DecodeTo then steps forward by counting
 * decoded frames, going back to the start when asked for an earlier one, and Pixels converts the
 * frame it stopped at. The decoder holds a single current frame, so DecodeTo must come before
 * Pixels.
 */
#include "engine/media/VideoDecoder.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace eng {

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    bool drained = false;  // the file is read to its end and the decoder told so

    // Open can fail at any step and leave later members null; these FFmpeg calls accept null, so a
    // half-built decoder is released the same way.
    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<VideoDecoder> {
        if (error) *error = why;
        return nullptr;
    };
    // The player reports a file it cannot open itself; FFmpeg's own lines would only repeat it.
    av_log_set_level(AV_LOG_FATAL);
    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    Impl& m = *d->impl_;
    // Only plain files: the name never selects a protocol or a device of FFmpeg's.
    const AVInputFormat* any = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&m.format, ("file:" + file).c_str(), any, &options);
    // avformat_open_input leaves the options it didn't use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (rc < 0) return fail("cannot open " + file);
    if (avformat_find_stream_info(m.format, nullptr) < 0) return fail("cannot read " + file);
    const AVCodec* codec = nullptr;
    m.stream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (m.stream < 0 || !codec) return fail("no video in " + file);
    AVStream* s = m.format->streams[m.stream];
    m.codec = avcodec_alloc_context3(codec);
    if (!m.codec || avcodec_parameters_to_context(m.codec, s->codecpar) < 0) return fail("cannot decode " + file);
    m.codec->thread_count = 1;
    if (avcodec_open2(m.codec, codec, nullptr) < 0) return fail("cannot decode " + file);
    m.frame = av_frame_alloc();
    m.packet = av_packet_alloc();
    if (!m.frame || !m.packet) return fail("out of memory for " + file);

    d->width_ = m.codec->width;
    d->height_ = m.codec->height;
    if (d->width_ <= 0 || d->height_ <= 0 || d->width_ > 8192 || d->height_ > 8192)
        return fail("bad picture size in " + file);
    // The average rate is preferred, then the stream's base rate, then 30. A rate of 30000/1001
    // gives about 29.97 frames a second.
    AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    if (!std::isfinite(fps) || fps <= 0 || fps > 240) fps = 30.0;
    d->frameRate_ = static_cast<float>(fps);
    double length = 0;
    // The stream counts in its own time base: 900000 units of 1/90000 s are 10 s. The container's
    // duration is the fallback.
    if (s->duration > 0 && s->time_base.den > 0) length = s->duration * av_q2d(s->time_base);
    else if (m.format->duration > 0) length = m.format->duration / static_cast<double>(AV_TIME_BASE);
    // nb_frames is 0 when the container doesn't state it; the count is then estimated, so 10 s at
    // 25 frames a second gives 250.
    long frames = s->nb_frames > 0 ? static_cast<long>(s->nb_frames) : std::lround(length * fps);
    if (frames <= 0 || !std::isfinite(length)) return fail("no length in " + file);
    d->frameCount_ = frames;
    // The length the player counts is the frames' own, so the last frame shows for its full time.
    d->length_ = frames / fps;
    return d;
}

// Asks the decoder for a frame first and feeds it a packet when it wants more input, because one
// packet may yield no frame or several.
bool VideoDecoder::DecodeNext() {
    Impl& m = *impl_;
    while (true) {
        int rc = avcodec_receive_frame(m.codec, m.frame);
        if (rc == 0) return true;
        if (rc != AVERROR(EAGAIN) || m.drained) return false;
        rc = av_read_frame(m.format, m.packet);
        if (rc < 0) {
            m.drained = true;
            // A null packet tells the decoder that no more input comes, so it releases the frames
            // it was holding back. The loop then collects them until the decoder reports its end.
            avcodec_send_packet(m.codec, nullptr);
            continue;
        }
        if (m.packet->stream_index == m.stream) {
            int sent = avcodec_send_packet(m.codec, m.packet);
            av_packet_unref(m.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
        } else {
            av_packet_unref(m.packet);
        }
    }
}

// current_ is the index of the frame last decoded, or -1 before the first. Going from frame 10 to
// frame 3 rewinds and decodes four frames, 0 to 3, so stepping back costs more the later the
// target. After the end, requests past current_ fail at once until a rewind.
bool VideoDecoder::DecodeTo(long index) {
    if (index < current_) Rewind();
    while (current_ < index) {
        if (ended_ || !DecodeNext()) {
            ended_ = true;
            return false;
        }
        ++current_;
    }
    return true;
}

void VideoDecoder::Rewind() {
    Impl& m = *impl_;
    av_seek_frame(m.format, m.stream, 0, AVSEEK_FLAG_BACKWARD);
    // Flushing drops frames from the old position and takes the decoder out of its end-of-input
    // state; without it, packets sent after the end would be refused.
    avcodec_flush_buffers(m.codec);
    m.drained = false;
    ended_ = false;
    current_ = -1;
    converted_ = -1;
}

// The returned reference is to a buffer that is reused, so its contents change with the next
// conversion. Repeated calls for the same frame convert it once.
const std::vector<uint8_t>& VideoDecoder::Pixels() {
    Impl& m = *impl_;
    if (current_ < 0) {
        pixels_.clear();
        return pixels_;
    }
    if (converted_ == current_) return pixels_;
    // The cached scaler is rebuilt when the frame's size or format changes, while the output keeps
    // the size found by Open.
    m.scaler = sws_getCachedContext(m.scaler, m.frame->width, m.frame->height,
                                    static_cast<AVPixelFormat>(m.frame->format), width_, height_, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) return pixels_;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    uint8_t* dst[1] = {pixels_.data()};
    int stride[1] = {width_ * 4};
    sws_scale(m.scaler, m.frame->data, m.frame->linesize, 0, m.frame->height, dst, stride);
    converted_ = current_;
    return pixels_;
}

}  // namespace eng
