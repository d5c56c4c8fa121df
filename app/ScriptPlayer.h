#pragma once
// Plays a script of JSON lines against the headless game, one step a line:
//   {"tap": "UIStart/Root/PlayBtn"}
//   {"press": "Park_3"} / {"release": true}
//   {"drag": ["Park_1", "Park_2"], "frames": 10}   (a point is [x, y] in screen pixels)
//   {"wait": 70} (frames) or {"wait_seconds": 1.5}
//   {"clock": 3600}                                (moves the wall clock by seconds)
//   {"focus": false} / {"pause": true} / {"back": true}
//   {"expect_shown": "UIStart"} / {"expect_text": ["UIStart/Coins", "1000"]}
//   {"load_scene": "MainScene"}                    (loads a scene and runs its first frame)
//   {"show_ui": "UIPMSelectView"} / {"hide_ui": "UIStart"}   (shows or hides a panel by its tag, as the
//                                                   screen that opens it would, where that way is not built yet)
//   {"tap_if_shown": "UINewCarUnlock/Root/Close"}  (taps only when it is shown: a pop-up that may come)
//   {"wait_until_shown": "UIGameFinish", "seconds": 60}   (runs frames until it is shown)
//   {"wait_until_hidden": "UIAdsShowTip", "seconds": 10}  (runs frames until it is gone)
//   {"expect_guide": ["UIGameGuide/Root/Guide_1", "UIStart/AddCarBtn"]}   (the tutorial hint's ring and
//                                                   hand's fingertip both lie over the object it waits for)
//   {"expect_saved": ["PlayerCoin", ">=", 1000]}   (a saved whole number: ==, >= or <=)
//   {"expect_saved_text": ["ParkInfomation", "\"Park_3\""]}   (a saved text holds that part)
//   {"dump": true}                                 (prints the scene's shown objects)
//   {"frame_times": "park"}                        (window: prints the frame times since the last one;
//                                                   headless with --stats, the seconds of play per second)
//   {"screenshot": "home.png"}                     (window: runs a frame and writes its picture; headless
//                                                   with --check-layout, runs a frame and checks its layout)
//   {"click_overlay": "Ad/Close"}                  (window: clicks a piece of a platform overlay)
//   {"store_interactive": true} / {"store_answer": "buy"}   (the local store waits for / gets an answer)
//   {"kill": true}                                 (ends the process with SIGKILL)
// A step that cannot be done (a path that names nothing shown, malformed JSON) stops the script
// with a line naming the step and the reason.
#include <functional>
#include <string>

namespace ScriptPlayer {
// What a script can ask of the window it plays in; headless there is none: "frame_times" prints
// nothing (or the speed of play, when the headless runner hands one in) and "screenshot" fails.
struct WindowHooks {
    std::function<std::string()> frameTimes;                  // since it was last asked
    std::function<bool(const std::string& file)> screenshot;  // of the next frame
    std::function<bool(const std::string& path)> clickOverlay;  // false when that piece is not up
};

// 0 when every step ran; 1 with a message on stderr otherwise.
int Run(const std::string& file, const WindowHooks& window = {});
}  // namespace ScriptPlayer
