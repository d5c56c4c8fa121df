#pragma once
// The one frame hook that moves media on: audio sources, particle systems and video players
// register here and are advanced at the start of every frame by that frame's time, before any
// script of the frame runs. Engine-internal; game code never calls it.
#include <cstddef>
#include <vector>

namespace eng::detail {

class MediaTimed {
public:
    MediaTimed();
    virtual ~MediaTimed();
    MediaTimed(const MediaTimed&) = delete;
    MediaTimed& operator=(const MediaTimed&) = delete;
    // realDt: the frame's real duration; scaledDt: the same times the time scale.
    virtual void AdvanceMedia(float realDt, float scaledDt) = 0;
};

class MediaClock {
public:
    // The registered items in registration order (empty slots skipped).
    static std::vector<MediaTimed*> Items();

private:
    friend class MediaTimed;
    // Installs the frame hook for the current player if it is not there yet.
    static void EnsureHook();
    static void Add(MediaTimed* item);
    static void Remove(MediaTimed* item);
    static void Advance();
};

}  // namespace eng::detail
