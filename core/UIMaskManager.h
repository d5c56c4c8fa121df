#pragma once
// The counted full-screen input blocker raised around transitions that taps must not interrupt.
// It stays up until the last request has been cancelled; the count never goes below zero.
class UIMaskManager {
public:
    // Open requests.
    static int MaskRequestTime();
    // PENDING: show the blocker object of the scene (the count is kept already)
    static void RequestMask();
    // PENDING: hide the blocker object once no request is left (the count is kept already)
    static void CancelMask();
};
