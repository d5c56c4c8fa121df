#pragma once
// One video file opened with FFmpeg: its length, frame rate and frame count, and its pictures
// decoded in order. Decoding keeps the picture in the decoder's own form; it becomes RGBA only when
// someone asks for its pixels (the window does, headless nobody does).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class VideoDecoder {
public:
    // Nothing, with the reason in `error`, for a file that is missing or holds no video it can decode.
    static std::unique_ptr<VideoDecoder> Open(const std::string& file, std::string* error = nullptr);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    double length() const { return length_; }
    float frameRate() const { return frameRate_; }
    long frameCount() const { return frameCount_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Decodes on until the picture of frame `index` (0-based) is the current one; frames between
    // are decoded and dropped. An index behind the current picture starts again from the top.
    // False when the file ends (or breaks) before that frame; the last good picture stays.
    bool DecodeTo(long index);
    // The index of the current picture, -1 before the first.
    long current() const { return current_; }
    // Back to before the first picture.
    void Rewind();
    // The current picture as RGBA rows, width x height x 4 bytes; empty before the first.
    const std::vector<uint8_t>& Pixels();

private:
    struct Impl;
    VideoDecoder();
    bool DecodeNext();

    std::unique_ptr<Impl> impl_;
    double length_ = 0;
    float frameRate_ = 30;
    long frameCount_ = 0;
    int width_ = 0;
    int height_ = 0;
    long current_ = -1;
    long converted_ = -1;
    bool ended_ = false;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
