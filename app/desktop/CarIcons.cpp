/*
 * Draws a picture of each car model and registers it under the paths where the UI's car icons are
 * looked up. RenderCarIcons lists the model folders, ShapesOf turns a model into a list of shapes,
 * and Draw renders these off screen into an image with a transparent background. That one image is
 * then stored under a path for each icon size of its set. It needs a current GL context, since
 * Draw creates and frees its own framebuffer for each picture.
 */
#include "app/desktop/CarIcons.h"

#include <algorithm>
#include <vector>

#include "app/desktop/GlApi.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SpriteCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

namespace desktop {
namespace {
// (model folder, icon subfolder, icon sizes): the normal cars and the Monster trucks.
struct IconSet {
    const char* models;
    const char* subfolder;
    std::vector<const char*> sizes;
};
const IconSet kIconSets[] = {{"DragCars", "", {"H100", "H120", "H200", "H300"}},
                             {"MonsterDragCars", "MonsterCarIcons", {"H150", "H400"}}};

// The model's shapes, built from its template under an inactive holder so none of its scripts
// wakes, then dropped again.
std::vector<ShapeDraw> ShapesOf(const std::string& path) {
    std::vector<ShapeDraw> shapes;
    eng::GameObject* holder = eng::GameObject::Create("CarIconHolder");
    // Must be switched off before the model is built below it, or the model's scripts could wake.
    holder->SetActive(false);
    if (eng::GameObject* model = eng::Templates::Instantiate(path, holder->transform())) {
        // Passing true includes inactive objects, which is needed because the holder makes the
        // whole model inactive. For the same reason the test below reads each object's own
        // activeSelf flag.
        for (eng::MeshRenderer* r : model->GetComponentsInChildren<eng::MeshRenderer>(true)) {
            ShapeDraw shape;
            if (r->enabled() && r->gameObject()->activeSelf() &&
                SceneRenderer::ShapeOf(*r, r->transform()->localToWorldMatrix(), shape))
                shapes.push_back(shape);
        }
    }
    eng::DestroyImmediate(holder);
    return shapes;
}

Image Draw(SceneRenderer& renderer, std::vector<ShapeDraw> shapes, int pixels) {
    // Seen from the front right, a little from above; the view fits the model's box.
    eng::Quaternion look = eng::Quaternion::Euler(25, -145, 0);
    eng::Matrix4x4 view = eng::Matrix4x4::TRS(eng::Vector3::zero(), look, eng::Vector3::one()).inverse();
    // Starts inside out so that the first corner sets both ends. An empty list would leave it that
    // way, which is why the caller skips models without shapes.
    eng::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const ShapeDraw& s : shapes)
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner of a unit cube: i = 5 gives (0.5, -0.5, 0.5). The
            // shape's matrix then places it in the model.
            eng::Vector3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
            eng::Vector3 p = view.MultiplyPoint3x4(s.model.MultiplyPoint3x4(corner));
            lo = eng::Vector3::Min(lo, p);
            hi = eng::Vector3::Max(hi, p);
        }
    // The UI's car pictures are twice as wide as they are tall: the view is too.
    const int width = pixels * 2;
    // Half the height needed, with a tenth to spare. The width counts by a quarter because halfX
    // is twice halfY: a box 6 wide and 2 high gives max(1.5, 1), so halfY is about 1.65 and halfX
    // 3.3, enough for the half width of 3. The small addition keeps the view from having no size.
    float halfY = std::max((hi.x - lo.x) * 0.25f, (hi.y - lo.y) * 0.5f) * 1.1f + 1e-3f, halfX = halfY * 2;
    float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    eng::Matrix4x4 projection =
        eng::Matrix4x4::Ortho(cx - halfX, cx + halfX, cy - halfY, cy + halfY, lo.z - 1.0f, hi.z + 1.0f);

    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, pixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, pixels);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    Image out;
    // If the driver refuses this framebuffer, out stays empty and the caller skips the model.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, width, pixels);
        // Zero alpha leaves the area around the car transparent.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Lighting light;
        light.lit = true;
        light.towardsLight = eng::Vector3{-0.4f, 0.8f, -0.45f}.normalized();
        renderer.DrawShapes(std::move(shapes), view, projection, light);
        out = {width, pixels, std::vector<uint8_t>(static_cast<size_t>(width) * pixels * 4)};
        std::vector<uint8_t> rows(out.rgba.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, pixels, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const size_t stride = static_cast<size_t>(width) * 4;
        // GL returns the bottom row first while the image starts at the top, so with 128 rows, row
        // 0 is copied from row 127.
        for (int y = 0; y < pixels; ++y)
            std::copy_n(&rows[static_cast<size_t>(pixels - 1 - y) * stride], stride,
                        &out.rgba[static_cast<size_t>(y) * stride]);
    }
    // Goes back to the default framebuffer, but the viewport and clear colour stay as set above,
    // so later drawing must set its own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &color);
    glDeleteFramebuffers(1, &fbo);
    return out;
}
}  // namespace

// For size "H150", model "Truck" and subfolder "MonsterCarIcons" this gives
// "UISprites/CarIcons/MonsterCarIcons/H150/H150_Truck"; an empty subfolder drops that part along
// with its slash.
std::string CarIconPath(const std::string& size, const std::string& modelName, const std::string& subfolder) {
    const std::string folder = subfolder.empty() ? "" : subfolder + "/";
    return "UISprites/CarIcons/" + folder + size + "/" + size + "_" + modelName;
}

// Returns the number of models drawn, not of paths stored: a DragCars model counts once though it
// fills four paths. The sizes share one image of pixels * 2 by pixels, whatever number their names
// carry.
int RenderCarIcons(SceneRenderer& renderer, SpriteCache& sprites, int pixels) {
    int drawn = 0;
    for (const IconSet& set : kIconSets) {
        for (const std::string& name : eng::Resources::List(set.models)) {
            std::vector<ShapeDraw> shapes = ShapesOf(std::string(set.models) + "/" + name);
            if (shapes.empty()) continue;
            Image icon = Draw(renderer, std::move(shapes), pixels);
            if (icon.empty()) continue;
            for (const char* size : set.sizes) {
                const std::string path = CarIconPath(size, name, set.subfolder);
                sprites.Put(path, icon);
                eng::Resources::AddMadePicture(path);  // so the game's icon lookups find it
            }
            ++drawn;
        }
    }
    if (drawn > 0) eng::Log::Info("carlot: drew " + std::to_string(drawn) + " car icons from the car models");
    return drawn;
}

}  // namespace desktop
