#pragma once
// The counted full-screen input blocker raised around transitions that taps must not interrupt.
class UIMaskManager {
public:
    // PENDING: show the blocker and count the request
    static void RequestMask();
    // PENDING: count the request off and hide the blocker when none is left
    static void CancelMask();
};
