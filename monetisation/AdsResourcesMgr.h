#pragma once
// The cache of the promoted apps' pictures and videos: each is downloaded once and kept under its
// id in the player's data folder (pictures re-encoded as PNG, videos byte for byte). A file is
// written under a temporary name and renamed, so a game killed mid-write never leaves half a file
// under an id; a cached picture that cannot be read is deleted and fetched again.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/media/Texture2D.h"

// A picture as a slot shows it: a rectangle of a texture, registered under `name` for UI images.
struct AdsSprite {
    std::string name;
    std::shared_ptr<const eng::Texture2D> texture;
};

class AdsResourcesMgr : public eng::Behaviour {
public:
    using SpriteAct = std::function<void(const AdsSprite&)>;
    using PathAct = std::function<void(const std::string&)>;

    static AdsResourcesMgr* Instance();

    // An id names a cache file only when it is a plain file name (not empty, ".", ".." or
    // holding a path separator).
    static bool IsPlainId(const std::string& id);
    // The cache file of an id with its ending (".png", ".mp4").
    static std::string CachePath(const std::string& fileName);

    // The sprite of the rectangle (0, 0, picSize) of the picture, kept within the picture, from
    // the cache or else downloaded and cached. Nothing is called when the picture cannot be had.
    void LoadPicture(const std::string& url, const std::string& picId, float picSize_x, float picSize_y,
                     SpriteAct completedAct);
    // The absolute path of the cached video, downloading it first when it is not cached.
    void LoadVideo(const std::string& url, const std::string& vId, PathAct completedAct);
    // Deletes a cached video that turned out unplayable, so the next load fetches it again.
    static void ForgetVideo(const std::string& vId);
    // Writes the texture as PNG under fileName in the data folder (through a temporary file).
    static bool StorePng(const eng::Texture2D& tex, const std::string& fileName);

    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine PictureRoutine(std::string url, std::string picId, int w, int h, SpriteAct completedAct);
    eng::Routine VideoRoutine(std::string url, std::string vId, PathAct completedAct);
};
