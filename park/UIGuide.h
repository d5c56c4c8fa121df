#pragma once
// The old merge tutorial panel.
class UIGuide {
public:
    // PENDING: true while the old merge tutorial panel is shown; never shown until it exists
    static bool InGuide;
};
