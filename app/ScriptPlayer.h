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
//   {"tap_if_shown": "UINewCarUnlock/Root/Close"}  (taps only when it is shown: a pop-up that may come)
//   {"wait_until_shown": "UIGameFinish", "seconds": 60}   (runs frames until it is shown)
//   {"expect_saved": ["PlayerCoin", ">=", 1000]}   (a saved whole number: ==, >= or <=)
//   {"expect_saved_text": ["ParkInfomation", "\"Park_3\""]}   (a saved text holds that part)
//   {"dump": true}                                 (prints the scene's shown objects)
// A step that cannot be done (a path that names nothing shown, malformed JSON) stops the script
// with a line naming the step and the reason.
#include <string>

namespace ScriptPlayer {
// 0 when every step ran; 1 with a message on stderr otherwise.
int Run(const std::string& file);
}  // namespace ScriptPlayer
