/*
 * Checks which texts parse as an HTML colour and that a refused text leaves the caller's colour as
 * it was.
 */
#include "engine/core/ColorUtility.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using eng::Color;
using eng::ColorUtility;

namespace {

Color Bytes(int r, int g, int b, int a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

TEST(ColorUtility, ParsesHashWithThreeFourSixOrEightHexDigits) {
    struct Case {
        std::string text;
        Color expected;
    };
    // With three or four digits each one is doubled, so #F80c reads as ff, 88, 00, cc. Without
    // alpha digits the colour is opaque.
    const std::vector<Case> cases = {
        {"#ad7d4c", Bytes(0xad, 0x7d, 0x4c)},
        {"#AD7D4C", Bytes(0xad, 0x7d, 0x4c)},
        {"#ad7d4c80", Bytes(0xad, 0x7d, 0x4c, 0x80)},
        {"#000000", Bytes(0, 0, 0)},
        {"#ffffff00", Bytes(255, 255, 255, 0)},
        {"#f80", Bytes(0xff, 0x88, 0x00)},
        {"#F80c", Bytes(0xff, 0x88, 0x00, 0xcc)},
        {"#0000", Bytes(0, 0, 0, 0)},
        {"#aBc", Bytes(0xaa, 0xbb, 0xcc)},
    };
    for (const Case& c : cases) {
        // Red is none of the expected colours, so a parse that reports success without writing its
        // result still fails.
        Color color = Color::red();
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(color, c.expected) << c.text;
    }
}

TEST(ColorUtility, RejectsEverythingElseAndLeavesTheColourAlone) {
    // The last entry passes its length of 8 because it holds a zero character; cut off there, it
    // would be #ad7, a valid colour.
    const std::vector<std::string> bad = {
        "",
        "#",
        "ad7d4c",
        "#ad7d4",
        "#ad7d4c0",
        "#ad7d4c800",
        "#12",
        "#12345",
        "#ggg",
        "#ad7d4g",
        " #ad7d4c",
        "#ad7d4c ",
        "##ad7d4c",
        "#-12",
        "#+12",
        "#0x1234",
        "red",
        "#red",
        std::string("#ad7\0d4c", 8),
    };
    for (const std::string& text : bad) {
        Color color = Color::green();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << text;
        EXPECT_EQ(color, Color::green()) << text;
    }
}

}  // namespace
