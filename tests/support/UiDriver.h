/*
 * Forwards to eng::PlayDriver and keeps no state of its own, so a frame runner set here is the one
 * the driver itself uses. Operations that can fail return an AssertionResult; the plain queries
 * pass the driver's answer through.
 */
#pragma once
// The UI driver (engine/ui/PlayDriver.h) for tests: the same operations, answering with gtest's
// assertion results so a failure names the path in the test's output.
#include <gtest/gtest.h>

#include "engine/ui/PlayDriver.h"

namespace UiDriver {

using Where = eng::PlayDriver::Where;

// The shift binds tighter than the conditional, so the message is attached to the failure alone.
inline testing::AssertionResult AsAssertion(const eng::PlayDriver::Result& r) {
    return r ? testing::AssertionSuccess() : testing::AssertionFailure() << r.message();
}

inline void SetFrameRunner(std::function<void()> runner) { eng::PlayDriver::SetFrameRunner(std::move(runner)); }
inline void RunFrame() { eng::PlayDriver::RunFrame(); }
inline eng::GameObject* Find(const std::string& path) { return eng::PlayDriver::Find(path); }
// The position comes back through point; the return value just tells whether the lookup worked.
inline testing::AssertionResult ScreenPointOf(const std::string& path, eng::Vector2& point) {
    return AsAssertion(eng::PlayDriver::ScreenPointOf(path, point));
}
// Marked nodiscard so that a tap that failed cannot be dropped unnoticed; wrap it in ASSERT_TRUE
// or EXPECT_TRUE.
[[nodiscard]] inline testing::AssertionResult Tap(const std::string& path) {
    return AsAssertion(eng::PlayDriver::Tap(path));
}
[[nodiscard]] inline testing::AssertionResult Press(const Where& where) {
    return AsAssertion(eng::PlayDriver::Press(where));
}
[[nodiscard]] inline testing::AssertionResult Release() { return AsAssertion(eng::PlayDriver::Release()); }
[[nodiscard]] inline testing::AssertionResult Drag(const Where& from, const Where& to, int frames = 10) {
    return AsAssertion(eng::PlayDriver::Drag(from, to, frames));
}
inline void Back() { eng::PlayDriver::Back(); }
inline bool IsShown(const std::string& path) { return eng::PlayDriver::IsShown(path); }
inline std::optional<std::string> TextOf(const std::string& path) { return eng::PlayDriver::TextOf(path); }

}  // namespace UiDriver
