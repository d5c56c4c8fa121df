#include <gtest/gtest.h>

#include "core/UIBase.h"
#include "tests/support/LogCapture.h"

// Panels look their named children up every frame, so a template without one must not flood the
// log: each missing child is reported once per panel.
TEST(UIBaseTest, AMissingNamedChildIsReportedOncePerName) {
    LogCapture log;
    UIBase panel;
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(panel.Child("LevelBtn"), nullptr);
        EXPECT_EQ(panel.Child("ShopBtn"), nullptr);
    }
    const auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].text.find("\"LevelBtn\""), std::string::npos);
    EXPECT_NE(errors[1].text.find("\"ShopBtn\""), std::string::npos);
}
