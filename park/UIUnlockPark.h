#pragma once
// The pop-up that opens a locked park slot at once for a rewarded video, offered by the add-car
// buttons when the park is full. Its opener shows it and then sends the slot on channel
// "UnlockPark" ("ParkId"). It cannot be closed until its entry animation has ended. The Monster
// panel is the same with its own channel, park, timer and board (UnlockParkConfig).
#include <functional>
#include <string>

#include "core/UIBase.h"

namespace eng {
class Transform;
}
class ParkStore;
class ParkUnlockTimer;

struct UnlockParkConfig {
    std::string channel;  // "UnlockPark", "MonsterUnlockPark"
    std::function<ParkStore&()> store;
    // Told of the opened slot, so a slot in line that is open already is not counted down.
    std::function<ParkUnlockTimer&()> timer;
    // The board in the scene re-reads the store.
    std::function<void()> refreshBoard;
};

class UIUnlockPark : public UIBase {
public:
    UIUnlockPark();
    explicit UIUnlockPark(UnlockParkConfig config);

    static constexpr float kButtonDrop = 76.0f;
    static constexpr float kButtonRise = 0.4f;
    static constexpr float kSoundDelay = 0.02f;

    std::string ParkId;
    bool EnableClose = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    // Moves the object distance units below its resting place, slides it back in time seconds,
    // then calls completedAct (when given).
    void ShowDownUpAnimation(eng::Transform* trf, float distance, float time,
                             std::function<void()> completedAct);

protected:
    void ReceiveMessage() override;

private:
    void OnClose();
    void OnUnlockByVideo();

    UnlockParkConfig config_;
};
