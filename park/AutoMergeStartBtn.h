#pragma once
// The button that starts the timed automatic merge.
class AutoMergeStartBtn {
public:
    // PENDING: clears the pending automatic-merge request
    static void Init() {}
};
