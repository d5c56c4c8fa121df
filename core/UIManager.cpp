#include "core/UIManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace {

// The manager's tables: static for the process, reset with the other singletons between games.
struct UIManagerState {
    eng::Ref<eng::GameObject> canvas;
    eng::Ref<eng::Camera> uiCamera;
    std::vector<std::string> tags;  // creation order
    std::map<std::string, std::unique_ptr<UIBase>> uis;
    std::map<std::string, bool> state;
    std::vector<std::string> stack;  // topmost first
    std::string mainUI;
    // Grows whenever a panel is made, shown, hidden or destroyed (tags, uis or state change).
    uint64_t version = 1;
    // The panels in creation order as they stood at `version`, for the frame's ticks.
    struct Entry {
        std::string tag;
        UIBase* ui;
        bool shown;
    };
    struct Round {
        uint64_t builtAt = 0;
        std::vector<Entry> entries;
        bool running = false;
    };
    Round updateRound, fixedRound;
};
UIManagerState& S() { return eng::Lazy<UIManagerState>::Get(); }

std::map<std::string, UIManager::Factory>& Factories() {
    static std::map<std::string, UIManager::Factory> factories;
    return factories;
}
UIManager::TemplateLoader& Loader() {
    static UIManager::TemplateLoader loader;
    return loader;
}

int LayerOf(const std::string& tag) {
    UIBase* ui = UIManager::GetUI(tag);
    return ui ? static_cast<int>(ui->PanelLayer) : 0;
}

}  // namespace

eng::GameObject* UIManager::Canvas() { return S().canvas.get(); }
void UIManager::SetCanvas(eng::GameObject* canvas) { S().canvas = canvas; }
eng::RectTransform* UIManager::CanvasRect() {
    eng::GameObject* canvas = Canvas();
    return canvas ? dynamic_cast<eng::RectTransform*>(canvas->transform()) : nullptr;
}
eng::Camera* UIManager::UICamera() { return S().uiCamera.get(); }
void UIManager::SetUICamera(eng::Camera* camera) { S().uiCamera = camera; }

namespace {
std::map<std::string, bool>& PendingTags() {
    static std::map<std::string, bool> tags;
    return tags;
}
}  // namespace

void UIManager::RegisterPanelClass(const std::string& tag, Factory factory) {
    Factories()[tag] = std::move(factory);
    PendingTags().erase(tag);
}

void UIManager::RegisterPendingPanelClass(const std::string& tag, Factory factory) {
    // Registration order across files is not fixed: a real class registered first stays.
    if (Factories().count(tag) && !PendingTags().count(tag)) return;
    Factories()[tag] = std::move(factory);
    PendingTags()[tag] = true;
}
bool UIManager::HasPanelClass(const std::string& tag) { return Factories().count(tag) > 0; }
void UIManager::SetTemplateLoader(TemplateLoader loader) { Loader() = std::move(loader); }

eng::GameObject* UIManager::LoadTemplate(const std::string& path, eng::Transform* parent) {
    eng::GameObject* go = Loader() ? Loader()(path, parent) : nullptr;
    if (!go) throw BuildFault("panel template \"" + path + "\" could not be loaded");
    return go;
}

UIBase* UIManager::GetUI(const std::string& tag) {
    auto it = S().uis.find(tag);
    return it == S().uis.end() ? nullptr : it->second.get();
}

void UIManager::ShowUI(const std::string& UITag) {
    auto& s = S();
    if (!s.uis.count(UITag)) {
        auto factory = Factories().find(UITag);
        if (factory == Factories().end()) throw BuildFault("no panel class for tag \"" + UITag + "\"");
        std::unique_ptr<UIBase> ui = factory->second();
        UIBase* raw = ui.get();
        // In the tables before OnCreate, so a panel that asks for itself while creating finds itself.
        s.uis[UITag] = std::move(ui);
        s.tags.push_back(UITag);
        s.state[UITag] = true;
        ++s.version;
        try {
            raw->OnCreate(UITag);
        } catch (const BuildFault& fault) {
            // A panel whose template is missing or broken is not shown; the game goes on as if
            // the panel had been closed.
            eng::Log::Error(std::string(fault.what()) + "; panel \"" + UITag + "\" not shown");
            if (raw->ThisPanel) eng::Destroy(raw->ThisPanel);
            s.uis.erase(UITag);
            s.state.erase(UITag);
            s.tags.erase(std::remove(s.tags.begin(), s.tags.end(), UITag), s.tags.end());
            ++s.version;
            return;
        }
    }
    Restack(UITag);
    UIBase* ui = GetUI(UITag);
    if (!s.state[UITag]) {
        ++s.version;
        ui->OnShow();
    }
    s.state[UITag] = true;
    ui->OnFocused();
}

void UIManager::Restack(const std::string& tag) {
    auto& st = S().stack;
    st.erase(std::remove(st.begin(), st.end(), tag), st.end());
    int layer = LayerOf(tag);
    auto pos = std::find_if(st.begin(), st.end(), [&](const std::string& t) { return LayerOf(t) <= layer; });
    st.insert(pos, tag);
    eng::GameObject* canvas = Canvas();
    if (!canvas) return;
    int n = canvas->transform()->childCount();
    for (size_t i = 0; i < st.size(); ++i)
        if (UIBase* ui = GetUI(st[i])) ui->SetUILayer(n - 1 - static_cast<int>(i));
}

void UIManager::HideUI(const std::string& UITag) {
    auto& s = S();
    UIBase* ui = GetUI(UITag);
    if (!ui || !s.state[UITag]) return;
    s.stack.erase(std::remove(s.stack.begin(), s.stack.end(), UITag), s.stack.end());
    s.state[UITag] = false;
    ++s.version;
    ui->OnLostFocus();
    ui->OnHide();
    auto stacked = s.stack;
    for (const auto& t : stacked)
        if (UIBase* other = GetUI(t)) other->OnRefocused();
}

void UIManager::HideAll() {
    auto& s = S();
    s.stack.clear();
    auto tags = s.tags;
    for (const auto& t : tags) {
        if (!s.state[t]) continue;
        UIBase* ui = GetUI(t);
        ui->OnHide();
        ui->OnLostFocus();
        s.state[t] = false;
        ++s.version;
    }
}

void UIManager::DestroyUI(const std::string& UITag) {
    auto& s = S();
    UIBase* ui = GetUI(UITag);
    if (!ui) return;
    s.stack.erase(std::remove(s.stack.begin(), s.stack.end(), UITag), s.stack.end());
    if (s.state[UITag]) ui->OnLostFocus();
    ui->OnDestroy();
    auto owned = std::move(s.uis[UITag]);
    s.uis.erase(UITag);
    s.state.erase(UITag);
    s.tags.erase(std::remove(s.tags.begin(), s.tags.end(), UITag), s.tags.end());
    ++s.version;
    auto stacked = s.stack;
    for (const auto& t : stacked)
        if (UIBase* other = GetUI(t)) other->OnRefocused();
}

bool UIManager::IsUIActiveByTag(const std::string& uiTag) {
    auto it = S().state.find(uiTag);
    return GetUI(uiTag) && it != S().state.end() && it->second;
}

std::string UIManager::TopUI() { return S().stack.empty() ? "None" : S().stack.front(); }
const std::string& UIManager::MainUI() { return S().mainUI; }
void UIManager::SetMainUI(const std::string& tag) { S().mainUI = tag; }
const std::vector<std::string>& UIManager::UITags() { return S().tags; }
const std::vector<std::string>& UIManager::UIStack() { return S().stack; }

void UIManager::Awake() {
    eng::Application::SetTargetFrameRate(70);
    eng::Input::SetMultiTouchEnabled(MultiTouchEnabled);
    if (Target2DCanvas) SetCanvas(Target2DCanvas.get());
    if (ShowCamera) SetUICamera(ShowCamera.get());
    if (TopRoot) eng::DontDestroyOnLoad(TopRoot.get());
}

void UIManager::Start() {
    if (ShowPreUI) ShowUI(UITagType::UIStartLoading);
}

namespace {
// Ticks the shown panels, in creation order, among the panels there were when the round began. A
// tick may show, hide or destroy panels: from then on each later panel is looked up by its tag just
// before its turn. While nothing changed, the round runs from the list kept since the last change.
template <class Tick>
void TickShown(UIManagerState::Round& round, Tick tick) {
    auto& s = S();
    if (round.running) {  // a tick that ticks the panels again: by tag, as it always was
        auto tags = s.tags;
        for (const auto& t : tags)
            if (UIManager::IsUIActiveByTag(t)) tick(*UIManager::GetUI(t));
        return;
    }
    if (round.builtAt != s.version) {
        round.entries.clear();
        for (const auto& t : s.tags) {
            auto shown = s.state.find(t);
            round.entries.push_back({t, UIManager::GetUI(t), shown != s.state.end() && shown->second});
        }
        round.builtAt = s.version;
    }
    round.running = true;
    struct Done {
        UIManagerState::Round& round;
        ~Done() { round.running = false; }
    } done{round};
    for (const UIManagerState::Entry& e : round.entries) {
        if (round.builtAt == s.version) {
            if (e.shown && e.ui) tick(*e.ui);
        } else if (UIManager::IsUIActiveByTag(e.tag)) {
            tick(*UIManager::GetUI(e.tag));
        }
    }
}
}  // namespace

void UIManager::Update() {
    TickShown(S().updateRound, [](UIBase& ui) { ui.Update(); });
}

void UIManager::FixedUpdate() {
    TickShown(S().fixedRound, [](UIBase& ui) { ui.FixedUpdate(); });
}

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(UIManager, .Field("TopRoot", &UIManager::TopRoot)
                                         .Field("MultiTouchEnabled", &UIManager::MultiTouchEnabled)
                                         .Field("ShowPreUI", &UIManager::ShowPreUI)
                                         .Field("Target2DCanvas", &UIManager::Target2DCanvas)
                                         .Field("ShowCamera", &UIManager::ShowCamera))
