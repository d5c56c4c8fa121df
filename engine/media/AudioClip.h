#pragma once
// A sound as the game plays it: a name, mono float samples and their rate. AudioClips loads clips
// by resource path ("Music/click") from the WAV files under the assets folder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const;
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(samples_.size()); }
    int channels() const { return 1; }
    // Mono samples in [-1, 1].
    const std::vector<float>& data() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    // The clip at a resource path under the assets folder (eng::Resources::Root()), with or
    // without ".wav"; its name is the file name without the ending. Null when the file is missing
    // (silently) or unreadable (one log line). A path that would leave the assets folder gives null
    // and a log line. Each file is read once.
    static AudioClipPtr Load(std::string_view path);
    // Every clip in a folder and its subfolders, sorted by path.
    static std::vector<AudioClipPtr> LoadAll(std::string_view folder);
    // Forgets the clips read so far (the next Load reads the file again).
    static void Unload();

    // A clip from the bytes of a WAV file (PCM 8, 16, 24 or 32 bit, or 32-bit float; any number of
    // channels, mixed down to mono). Null, with the reason in error, when the data is not one.
    static AudioClipPtr FromWav(const std::string& name, std::string_view bytes,
                                std::string* error = nullptr);
};

}  // namespace eng
