#pragma once
// Inside the UI module: the one frame hook (input phase) that lays the canvases over the screen
// and lets the event system handle the pointers. Registered at first use, forgotten on Reset.
namespace eng::uiframe {

void EnsureHooked();

}  // namespace eng::uiframe
