// Numbers at and past the ends of what the server may send, through the
// fillers of init/main, the manager panel's clock, the tutorial's step and
// the timers that subtract a parsed end from the server clock. Counts and
// levels are read into their ranges, so what the panel shows is the end of
// that range; signed overflow is undefined, and the sanitizer build stops
// at the first one.
#include "CityFixture.h"

#include <climits>
#include <string>

#include "competitions/SeizeState.h"
#include "eng/Numbers.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "widgets/MLabel.h"

using namespace citytest;

namespace {

// Where a hostile number lands once read into its kind's range: the top, the
// bottom, or nothing (a number that is no integer reads as 0).
enum class End { Top, Bottom, None };

// The hostile forms of a number, as they stand in an answer's text.
const struct {
    const char* text;
    End end;
} kHostile[] = {{"2147483647", End::Top},
                {"-2147483648", End::Bottom},
                {"9223372036854775808", End::Top},
                {"-9223372036854775809", End::Bottom},
                {"1e300", End::None},
                {"-1e300", End::None},
                {"\"99999999999999999999\"", End::None},
                {"\"-99999999999999999999\"", End::None}};

class HostileNumbers : public CityTest {
protected:
    MainUI* ui = nullptr;
};

TEST(CheckedNumbers, HoldAtTheEndsOfInt) {
    const struct {
        int got, want;
    } cases[] = {
        {eng::satAdd(INT_MAX, 1), INT_MAX},         {eng::satAdd(INT_MIN, -1), INT_MIN},
        {eng::satAdd(INT_MAX, INT_MIN), -1},        {eng::satSub(INT_MIN, 1), INT_MIN},
        {eng::satSub(0, INT_MIN), INT_MAX},         {eng::satSub(INT_MAX, -1), INT_MAX},
        {eng::satSub(5, 7), -2},                    {eng::satMul(2, INT_MAX), INT_MAX},
        {eng::satMul(-2, INT_MAX), INT_MIN},        {eng::satMul(INT_MIN, -1), INT_MAX},
        {eng::satMul(-3, 4), -12},                  {eng::clampToInt(1LL << 40), INT_MAX},
        {eng::clampToInt(-(1LL << 40)), INT_MIN},   {eng::clampToInt(-7), -7},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(eng::satAdd64(LLONG_MAX, 1), LLONG_MAX);
    EXPECT_EQ(eng::satAdd64(LLONG_MIN, -1), LLONG_MIN);
    EXPECT_EQ(eng::satMul64(LLONG_MAX, 2), LLONG_MAX);
    EXPECT_EQ(eng::satMul64(LLONG_MIN, 2), LLONG_MIN);
    EXPECT_EQ(eng::satMul64(-(1LL << 40), 1LL << 40), LLONG_MIN);
    EXPECT_EQ(eng::satMul64(1LL << 20, 1LL << 20), 1LL << 40);
}

// A hostile init/main fills the club, the city is built over it and runs a
// few seconds: the energy clock, the attribute sums, the server clock. The
// panel shows the energy and the level as held in their ranges, never a
// negative count.
TEST_F(HostileNumbers, InitMainAndTheCityPanel) {
    MLanguage::share()->recordLocalLang("c_cl_lv", "Lv.");
    for (const auto& h : kHostile) {
        SCOPED_TRACE(h.text);
        if (ui) scene->removeChild(ui, true);
        const std::string n(h.text);
        const std::string answer =
            R"({"code":0,"data":{"time":)" + n + R"(,"step":)" + n + R"(,"jingli_hot":)" + n + R"(,)"
            R"("info":{"uid":1,"lv":)" + n + R"(,"exp":)" + n + R"(,"jlTime":)" + n + R"(,"curJingli":)" + n +
            R"(,"maxJingli":)" + n + R"(},"money":{"euro":)" + n + R"(,"qiubi":)" + n + R"(,"hsjy":)" + n + R"(},)"
            R"("hero":[{"key":7,"P11":[)" + n + "," + n + "," + n + R"(],"P80":[)" + n + "," + n + "," + n +
            R"(],"P0":)" + n + R"(}]}})";
        MyDatabase::share()->ParseInitMain(answer);
        MNetData* d = MNetData::share();
        d->city.receiptTime = Utils::getCurrentTime();
        ui = buildCity();
        ASSERT_NE(ui, nullptr);
        for (int i = 0; i < 4; ++i) {
            eng::Clock::advance(1.0);
            frames(1);
        }
        UserPanel* panel = ui->getUserPanel();
        ASSERT_NE(panel, nullptr);
        MLabel* energy = panel->label(UserPanel::kTagEnergyText);
        MLabel* level = panel->label(UserPanel::kTagLevel);
        ASSERT_NE(energy, nullptr);
        ASSERT_NE(level, nullptr);
        if (h.end == End::Top) {
            EXPECT_EQ(energy->getString(), "100000000/100000000");
            EXPECT_EQ(level->getString(), "Lv.100000");
        } else {
            EXPECT_EQ(energy->getString().find('-'), std::string::npos) << energy->getString();
            EXPECT_EQ(level->getString(), "Lv.0");
        }
    }
}

// End moments from the server against a server clock at the ends of int:
// the protection left is held at int's ends, never wrapped to the other sign.
TEST_F(HostileNumbers, EndMomentsAgainstTheServerClock) {
    MNetData* d = MNetData::share();
    const struct {
        int now, end, left;
    } cases[] = {
        {INT_MAX, INT_MIN, INT_MIN}, {INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, 0},
        {0, INT_MAX, INT_MAX},       {0, INT_MIN, INT_MIN},       {1000, 1600, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " " << c.end);
        d->city.serverTime = c.now;
        d->city.receiptTime = Utils::getCurrentTime();
        d->block<SeizeBlock>().info.safe = c.end;
        EXPECT_EQ(seize::remainingProtection(), c.left);
    }
}

// The tutorial's step at the last an int holds stays there: the next step
// is never past it. (The rankings' places, levels and pages at the ends are
// checked on the ranking screen, in the host's hostile-number rows.)
TEST_F(HostileNumbers, TheGuideStepHoldsAtTheEnd) {
    MNetData::share()->mUserInfo.guideStep = INT_MAX;
    GuideKey::share()->nextStep();
    EXPECT_EQ(MNetData::share()->mUserInfo.guideStep, INT_MAX);
    GuideKey::destroy();
}

}  // namespace
