#pragma once
// Small builders for UI tests: a canvas over the default 1080 x 1920 screen (one canvas unit is one
// pixel), boxes placed by their centre in canvas units from the screen's centre, buttons that
// count clicks, and a recorder of pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace eng;

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return go;
}

inline GameObject* MakeBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size,
                           bool image = true) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    if (image) go->AddComponent<Image>();
    return go;
}

inline Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size,
                          int* clicks) {
    Button* b = MakeBox(name, parent, centre, size)->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// Screen point of a canvas point (the canvas is centred on the 1080 x 1920 screen).
inline Vector2 ScreenAt(Vector2 canvasPoint) {
    return {540.0f + canvasPoint.x, 960.0f + canvasPoint.y};
}

// Writes "name:event" for every pointer event it gets; TapRecorder takes no drags.
class TapRecorder : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

protected:
    void Note(const char* what) {
        if (log) log->push_back(name() + ":" + what);
    }
};

// A TapRecorder that takes drags too.
class Recorder : public TapRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Player::Reset();
        canvas = MakeCanvas();
        EventSystem::Ensure();
    }
    void TearDown() override {
        Player::Reset();
        Log::SetEcho(true);
    }
    void Frame() { Player::Get().Frame(1.0f / 70.0f); }
    void Tap(Vector2 screenPoint) {
        Input::QueuePointerDown(screenPoint);
        Frame();
        Input::QueuePointerUp(screenPoint);
        Frame();
    }
    void Record(GameObject* go) { go->AddComponent<Recorder>()->log = &log; }
    void RecordTaps(GameObject* go) { go->AddComponent<TapRecorder>()->log = &log; }

    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace uitest
