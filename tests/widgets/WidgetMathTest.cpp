/*
 * Checks the widgets' arithmetic as plain functions, with no scene or renderer running. Each test
 * feeds fixed numbers and compares the results, mostly at the edges where a rule flips or a value
 * is rounded.
 */
#include "widgets/WidgetMath.h"

#include <gtest/gtest.h>

using namespace widgetmath;

// The second argument is a minimum length: 7 is padded to three digits, while 12345 keeps its
// five. A minus sign turns into a leading 0, and ten-digit values beyond 32 bits keep all their
// digits.
TEST(WidgetMath, NumberDigits) {
    EXPECT_EQ(numberDigits(7, 3), (std::vector<int>{0, 0, 7}));
    EXPECT_EQ(numberDigits(12345, 3), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(numberDigits(-5, 0), (std::vector<int>{0, 5}));
    EXPECT_EQ(numberDigits(0, 0), (std::vector<int>{0}));
    EXPECT_EQ(numberDigits(9000000000LL, 0).size(), 10u);
}

// The column is the digit modulo the digits per row and the row is the quotient: 7 with five a row
// gives column 2 (x 54) and row 1 (y 30). Zero per row counts as one, so digit 3 lands in row 3 at
// y 90.
TEST(WidgetMath, DigitRectangles) {
    // 270 wide, 27 a digit: all ten in the first row.
    EXPECT_EQ(digitRect(9, 270 / 27, 27, 30, 5, 2), eng::Rect(243 + 5, 2, 27, 30));
    // 135 wide: five a row, 7 in the second row.
    EXPECT_EQ(digitRect(7, 135 / 27, 27, 30, 5, 2), eng::Rect(54 + 5, 2 + 30, 27, 30));
    // A texture narrower than a digit does not divide by zero.
    EXPECT_EQ(digitRect(3, 0, 27, 30, 0, 0), eng::Rect(0, 90, 27, 30));
    // Centred: 3 digits of 27 -> -40, -13, 14.
    EXPECT_FLOAT_EQ(digitX(0, 3, 27), -40.f);
    // Half of 3 * 27 = 81 is cut to 40, so the digits start at -40 and the third is at -40 + 54 =
    // 14.
    EXPECT_FLOAT_EQ(digitX(2, 3, 27), 14.f);
}

// The three weights add up to 1, so white stays white, and alpha passes through unchanged. The
// shader text has to carry the same weights as the function.
TEST(WidgetMath, GreyIsBt601Luma) {
    eng::Color4F red = greyTexel(eng::Color4F(1, 0, 0, 0.5f));
    EXPECT_NEAR(red.r, 0.299f, 1e-6);
    EXPECT_EQ(red.r, red.g);
    EXPECT_EQ(red.g, red.b);
    EXPECT_FLOAT_EQ(red.a, 0.5f);
    EXPECT_NEAR(grey(1, 1, 1), 1.0f, 1e-6);
    EXPECT_NEAR(grey(0, 1, 0), 0.587f, 1e-6);
    std::string fs = greyFragmentShader();
    for (const char* part : {"u_texture", "v_texCoord", "v_fragmentColor", "0.299, 0.587, 0.114", "mediump"})
        EXPECT_NE(fs.find(part), std::string::npos) << part;
}

// A value of 100 reaches 48 points from the centre and 0 stays on it. The second corner lies on
// the diagonal: 48 * 0.7071 = 33.94, and at 50 half of that, 16.97.
TEST(WidgetMath, HexagonPoints) {
    auto p = hexagonPoints(eng::Vec2(0, 0), {100, 100, 100, 100, 100, 100});
    EXPECT_FLOAT_EQ(p[0].y, 48.f);
    EXPECT_NEAR(p[1].x, 33.94f, 0.01);
    EXPECT_NEAR(p[1].y, 33.94f, 0.01);
    EXPECT_NEAR(p[1].length(), 48.f, 0.01);
    EXPECT_FLOAT_EQ(p[3].y, -48.f);
    auto q = hexagonPoints(eng::Vec2(10, 20), {0, 50, 0, 0, 0, 0});
    EXPECT_EQ(q[0], eng::Vec2(10, 20));
    EXPECT_NEAR(q[1].x, 10 + 16.97f, 0.01);
}

// Each axis is judged alone: 4.9 on both is almost 7 points away yet does not scroll, while
// exactly 5 on one axis does.
TEST(WidgetMath, TableDragThreshold) {
    const eng::Vec2 down(100, 100);
    EXPECT_FALSE(tableMoveStartsScroll(down, eng::Vec2(104.9f, 104.9f)));
    EXPECT_FALSE(tableMoveStartsScroll(down, eng::Vec2(95.1f, 95.1f)));
    EXPECT_TRUE(tableMoveStartsScroll(down, eng::Vec2(105, 100)));
    EXPECT_TRUE(tableMoveStartsScroll(down, eng::Vec2(100, 95)));
}

// Exactly 10 on an axis still counts as a tap, even on both axes at once.
TEST(WidgetMath, EditMoveRule) {
    EXPECT_TRUE(editReleaseIsTap(eng::Vec2(0, 0), eng::Vec2(10, -10)));
    EXPECT_FALSE(editReleaseIsTap(eng::Vec2(0, 0), eng::Vec2(10.5f, 0)));
    EXPECT_FALSE(editReleaseIsTap(eng::Vec2(0, 0), eng::Vec2(0, -11)));
}

// Lines are 22 points apart, and a single line takes the middle place of three. Days round up:
// 86400 seconds is still day 1, and one second more is day 2.
TEST(WidgetMath, DialogLinesAndDays) {
    EXPECT_FLOAT_EQ(dialogLineTop(400, 0, 3), 400 - 52);
    EXPECT_FLOAT_EQ(dialogLineTop(400, 1, 3), 400 - 74);
    EXPECT_FLOAT_EQ(dialogLineTop(400, 2, 3), 400 - 96);
    EXPECT_FLOAT_EQ(dialogLineTop(400, 0, 1), 400 - 74);
    EXPECT_EQ(serverDay(86400), 1);
    EXPECT_EQ(serverDay(86401), 2);
    EXPECT_EQ(serverDay(1704067200), 19723);
    EXPECT_EQ(serverDay(1704067201), 19724);
}

// Both ends of 0 to 100 are valid. The text drops the fraction, so 99.9 does not read as 100%.
TEST(WidgetMath, LoadingBarText) {
    EXPECT_TRUE(loadingProgressValid(0));
    EXPECT_TRUE(loadingProgressValid(100));
    EXPECT_FALSE(loadingProgressValid(100.5f));
    EXPECT_FALSE(loadingProgressValid(-1));
    EXPECT_EQ(percentText(99.9f), "99%");
    EXPECT_EQ(percentText(50), "50%");
}

// Levels 0, 1 and 7 all come out white, unlike 2 and 6, which have colours of their own.
TEST(WidgetMath, StarLevelColours) {
    EXPECT_EQ(starLevelColor(0), eng::Color3B(255, 255, 255));
    EXPECT_EQ(starLevelColor(1), eng::Color3B(255, 255, 255));
    EXPECT_EQ(starLevelColor(7), eng::Color3B(255, 255, 255));
    EXPECT_EQ(starLevelColor(2), eng::Color3B(102, 255, 153));
    EXPECT_EQ(starLevelColor(6), eng::Color3B(204, 204, 0));
}
