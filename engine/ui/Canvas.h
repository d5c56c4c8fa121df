#pragma once
// The root of a UI: it lays its rectangle over the screen (scaled with the screen's width against
// a 1080 x 1920 portrait reference) and orders what it holds for drawing and for pointer rays.
// Canvases draw by sorting order, then in creation order; inside a canvas, by hierarchy (later
// siblings over earlier ones).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera a ScreenSpaceCamera canvas stands in front of (and that sees a WorldSpace one).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    // How far in front of its camera a ScreenSpaceCamera canvas stands.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A canvas inside another sorts on its own only with this set; otherwise it draws in place.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);

    // Screen pixels per canvas unit: the screen's width over the reference width.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera that pointer rays into this canvas come from; nullptr for an overlay.
    Camera* eventCamera() const;

    // Lays every root canvas over the screen as it is now. The event system does it each frame;
    // call it after changing the screen size or a canvas's camera to see the new layout at once.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in creation order.
    static std::vector<Canvas*> allCanvases();
    // Whether an enabled world-space canvas is on: its graphics move on the screen whenever the
    // camera that sees them moves, while overlay and camera-facing canvases stay put.
    static bool AnyWorldSpaceCanvas();

    // What the UI draws, back to front: each graphic with the canvas it sorts with.
    struct DrawItem {
        Graphic* graphic;
        Canvas* sortingCanvas;
    };
    static std::vector<DrawItem> DrawOrder();

    void OnEnable() override;

private:
    void DriveRoot();
    // The parent walk of isRootCanvas, done again only after the scene's structure changed.
    bool RootByWalk() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    mutable uint64_t rootCheckedAt_ = 0;  // the structure version rootCached_ was found at
    mutable bool rootCached_ = true;
};

// Lets pointer rays into a canvas. A canvas without one still takes rays; a disabled one turns
// them off for the canvas it sits on.
class GraphicRaycaster : public Behaviour {};

}  // namespace eng
