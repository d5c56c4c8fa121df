/*
 * Serves promoted pictures and videos from the data folder when a cached file exists, and over
 * HTTP otherwise. A public load checks the id, then starts a coroutine that looks for the file,
 * waits for the download if there is none, and hands the result to the caller's callback. Pictures
 * are decoded, cropped and registered as runtime sprites, while videos are passed on as a path
 * without being opened here. Both kinds are written through the same helper. Instance() is null
 * until Awake has run and again after the current instance is destroyed.
 */
#include "monetisation/AdsResourcesMgr.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/net/Http.h"

namespace fs = std::filesystem;

namespace {

eng::Ref<AdsResourcesMgr> gInstance;

// Gives nullopt when the file cannot be opened or a read fails. An empty file gives an empty
// string instead, so it is left to the decoder to reject it.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return data.str();
}

// Writes beside the target and renames over it: the file under the id is whole or absent.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".part";
    {
        // The inner scope closes the stream before the rename, because some platforms refuse to
        // rename a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here makes a full disk show up in the stream state tested next; left to the
        // destructor, the error would go unnoticed and a short file would be renamed into place.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// The range is tested before the cast because converting a float outside the range of int is
// undefined. For example 400.7 gives 400, 9000 gives 4096, and NaN, infinity or a negative size
// gives 0.
int SpriteSide(float v) {
    if (!std::isfinite(v) || v <= 0) return 0;
    return v > 4096 ? 4096 : static_cast<int>(v);
}

AdsSprite MakeSprite(const eng::Texture2D& texture, const std::string& picId, int w, int h) {
    // The slots ask for 400 x 400; a smaller picture gives what it has rather than reading past it.
    AdsSprite sprite;
    // The requested size is part of the name, so one picture shown at two sizes keeps two
    // registered sprites: id "a" at 400 by 300 becomes "Runtime/CrossPromotion/a/400x300".
    sprite.name = "Runtime/CrossPromotion/" + picId + "/" + std::to_string(w) + "x" + std::to_string(h);
    sprite.texture = texture.Crop(0, 0, w, h);
    eng::RuntimeTextures::Put(sprite.name, sprite.texture);
    return sprite;
}

}  // namespace

AdsResourcesMgr* AdsResourcesMgr::Instance() {
    return gInstance.get();
}

void AdsResourcesMgr::Awake() {
    gInstance = eng::Ref<AdsResourcesMgr>(this);
}

void AdsResourcesMgr::OnDestroy() {
    // A newer instance may already have replaced this one in Awake, and its registration must
    // survive the old one's destruction.
    if (gInstance.get() == this) gInstance = {};
}

bool AdsResourcesMgr::IsPlainId(const std::string& id) {
    if (id.empty() || id == "." || id == "..") return false;
    // The length 3 is given explicitly so that the NUL character belongs to the rejected set;
    // without it the string would end before the NUL.
    return id.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string AdsResourcesMgr::CachePath(const std::string& fileName) {
    return (fs::path(eng::Application::persistentDataPath()) / fileName).string();
}

void AdsResourcesMgr::LoadPicture(const std::string& url, const std::string& picId, float picSize_x,
                                  float picSize_y, SpriteAct completedAct) {
    if (!IsPlainId(picId)) return;
    StartCoroutine(PictureRoutine(url, picId, SpriteSide(picSize_x), SpriteSide(picSize_y), std::move(completedAct)));
}

// The strings and the callback are taken by value because the coroutine goes on after LoadPicture
// has returned and its reference arguments may be gone.
eng::Routine AdsResourcesMgr::PictureRoutine(std::string url, std::string picId, int w, int h,
                                             SpriteAct completedAct) {
    const std::string path = CachePath(picId + ".png");
    std::error_code ec;
    // With an error code the test gives false on failure instead of throwing, so a folder that
    // cannot be queried leads to a download.
    if (fs::exists(path, ec)) {
        std::optional<std::string> bytes = ReadFile(path);
        co_await eng::NextFrame();
        std::shared_ptr<eng::Texture2D> texture = bytes ? eng::Texture2D::Decode(*bytes) : nullptr;
        if (texture) {
            if (completedAct) completedAct(MakeSprite(*texture, picId, w, h));
            co_return;
        }
        // A cache file that cannot be read stays broken for good unless it goes.
        eng::Log::Warning("cross-promotion: the cached picture " + picId + ".png cannot be read; fetching it again");
        fs::remove(path, ec);
    }
    std::shared_ptr<eng::HttpRequest> request = eng::Http::Get(url);
    auto done = [request] { return request->isDone(); };
    co_await eng::WaitUntil(done);
    if (!request->response().ok()) co_return;
    std::shared_ptr<eng::Texture2D> texture = eng::Texture2D::Decode(request->response().body);
    if (!texture) {
        eng::Log::Warning("cross-promotion: the picture " + picId + " is not a picture");
        co_return;
    }
    // The caller gets its sprite before the PNG is encoded and written, so a failed write costs
    // only another download later. The whole texture is stored, not the crop, which lets the same
    // cache file serve other sizes.
    if (completedAct) completedAct(MakeSprite(*texture, picId, w, h));
    StorePng(*texture, picId + ".png");
}

void AdsResourcesMgr::LoadVideo(const std::string& url, const std::string& vId, PathAct completedAct) {
    if (!IsPlainId(vId)) return;
    StartCoroutine(VideoRoutine(url, vId, std::move(completedAct)));
}

eng::Routine AdsResourcesMgr::VideoRoutine(std::string url, std::string vId, PathAct completedAct) {
    const std::string path = CachePath(vId + ".mp4");
    std::error_code ec;
    // Only the file's existence is tested. A clip that turns out unplayable stays cached until the
    // caller uses ForgetVideo.
    bool available = fs::exists(path, ec);
    if (!available) {
        std::shared_ptr<eng::HttpRequest> request = eng::Http::Get(url);
        auto done = [request] { return request->isDone(); };
        co_await eng::WaitUntil(done);
        // An empty body is not stored, since the empty file would count as a cached video on every
        // later load.
        if (request->response().ok() && !request->response().body.empty())
            available = WriteWhole(path, request->response().body);
        co_await eng::NextFrame();
    }
    // After a failed download or write the callback is not run, so a caller must not depend on
    // hearing back.
    if (available && completedAct) completedAct(fs::absolute(path, ec).string());
    co_await eng::NextFrame();
}

void AdsResourcesMgr::ForgetVideo(const std::string& vId) {
    if (!IsPlainId(vId)) return;
    std::error_code ec;
    fs::remove(CachePath(vId + ".mp4"), ec);
}

bool AdsResourcesMgr::StorePng(const eng::Texture2D& tex, const std::string& fileName) {
    std::string png = tex.EncodePng();
    if (png.empty()) return false;
    return WriteWhole(CachePath(fileName), png);
}

CARLOT_REGISTER_COMPONENT(AdsResourcesMgr, )
