/*
 * Runs the loading countdown and resends the stored request when it ends, and switches the looks
 * of a tab. OnEnable, OnDisable and ResetLoading each clear ReDoAct, so the owner must activate
 * and reset the view first and store its request last.
 */
#include "ranking/RankLoading.h"

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ranking/MySqlConnectMgr.h"

namespace {
void Show(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void RankLoading::OnEnable() {
    PassedTime = 0;
    Show(LoadFailedTip.get(), false);
    ReDoAct = nullptr;
}

// Once a list is shown no retry may run.
void RankLoading::OnDisable() { ReDoAct = nullptr; }

void RankLoading::ResetLoading() {
    DotCount = 3;
    PassedTime = 0;
    Show(LoadFailedTip.get(), false);
    ShowCountdown(static_cast<int>(kRetrySeconds));
    ReDoAct = nullptr;
}

void RankLoading::ShowCountdown(int seconds) {
    if (!LoadingText) return;
    eng::Text* text = LoadingText->GetComponent<eng::Text>();
    if (!text) text = LoadingText->GetComponentInChildren<eng::Text>(true);
    // The modulo keeps the index within the four strings. DotCount 3 gives "Loading(10s)..." at
    // the start.
    if (text) text->SetText("Loading(" + std::to_string(seconds) + "s)" + DotsStr[static_cast<size_t>(DotCount) % 4]);
}

void RankLoading::Update() {
    PassedTime += eng::Time::deltaTime();
    if (PassedTime >= kRetrySeconds) {
        // A request still under way is left alone; the count starts again either way.
        if (MySqlConnectMgr::Instance().Closed && ReDoAct) {
            // Calls a copy, because a request that led to ReDoAct being cleared or replaced would
            // otherwise destroy the function while it is running.
            std::function<void()> again = ReDoAct;
            again();
        }
        PassedTime = 0;
        return;
    }
    // PassedTime is below 10 here and is truncated, so 0.4 shows 10 and 9.7 shows 1; zero is not
    // shown.
    ShowCountdown(static_cast<int>(kRetrySeconds) - static_cast<int>(PassedTime));
}

void RankTapState::SetTapState(bool selected, bool changeSibling) {
    // Without changeSibling only the look changes and the drawing order stays as it was.
    if (changeSibling) {
        if (selected)
            transform()->SetAsLastSibling();
        else
            transform()->SetAsFirstSibling();
    }
    Show(Selected.get(), selected);
    Show(SelectedText.get(), selected);
    Show(Release.get(), !selected);
    Show(ReleaseText.get(), !selected);
}

CARLOT_REGISTER_COMPONENT(RankLoading, .Field("LoadingText", &RankLoading::LoadingText)
                                           .Field("LoadFailedTip", &RankLoading::LoadFailedTip))
CARLOT_REGISTER_COMPONENT(RankTapState, .Field("Release", &RankTapState::Release)
                                            .Field("Selected", &RankTapState::Selected)
                                            .Field("SelectedText", &RankTapState::SelectedText)
                                            .Field("ReleaseText", &RankTapState::ReleaseText))
