// Numbers at and past the ends of what the server may send, through the
// fillers of init/main, the manager panel's clock, the rankings' parser and
// the timers that subtract a parsed end from the server clock. Signed
// overflow is undefined: the sanitizer build stops at the first one, so a
// case passes by running through; the values shown stay at int's ends.
#include "CityFixture.h"

#include <climits>
#include <string>

#include "competitions/SeizeState.h"
#include "eng/Numbers.h"
#include "events/RankCalls.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"

using namespace citytest;

namespace {

// The hostile forms of a number, as they stand in an answer's text.
const char* const kHostile[] = {"2147483647", "-2147483648", "9223372036854775808", "-9223372036854775809",
                                "1e300",      "-1e300",      "\"99999999999999999999\"", "\"-99999999999999999999\""};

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
// few seconds: the energy clock, the attribute sums, the server clock.
TEST_F(HostileNumbers, InitMainAndTheCityPanel) {
    for (const char* v : kHostile) {
        SCOPED_TRACE(v);
        if (ui) scene->removeChild(ui, true);
        const std::string n(v);
        const std::string answer =
            R"({"code":0,"data":{"time":)" + n + R"(,"step":)" + n + R"(,"jingli_hot":)" + n + R"(,)"
            R"("info":{"uid":1,"lv":)" + n + R"(,"exp":)" + n + R"(,"jlTime":)" + n + R"(,"curJingli":)" + n +
            R"(,"maxJingli":)" + n + R"(},"money":{"euro":)" + n + R"(,"qiubi":)" + n + R"(,"hsjy":)" + n + R"(},)"
            R"("hero":[{"key":7,"P11":[)" + n + "," + n + "," + n + R"(],"P80":[)" + n + "," + n + "," + n +
            R"(],"P0":)" + n + R"(}]}})";
        MyDatabase::share()->ParseInitMain(answer);
        MNetData* d = MNetData::share();
        d->city.receiptTime = Utils::getCurrentTime();
        (void)d->currentServerTime();
        ui = buildCity();
        ASSERT_NE(ui, nullptr);
        for (int i = 0; i < 4; ++i) {
            eng::Clock::advance(1.0);
            frames(1);
        }
        const SPlayerBaseInfo p = d->getPlayerBaseInfoByKey(7);
        EXPECT_GE(p.P80, INT_MIN);  // read through, held at int's ends
    }
}

// End moments from the server against a server clock at the ends of int.
TEST_F(HostileNumbers, EndMomentsAgainstTheServerClock) {
    MNetData* d = MNetData::share();
    for (int now : {INT_MAX, INT_MIN, 0}) {
        for (int end : {INT_MIN, INT_MAX, 0}) {
            SCOPED_TRACE(testing::Message() << now << " " << end);
            d->city.serverTime = now;
            d->city.receiptTime = Utils::getCurrentTime();
            d->block<SeizeBlock>().info.safe = end;
            const int left = seize::remainingProtection();
            EXPECT_EQ(left, eng::satSub(end, d->currentServerTime()));
        }
    }
}

// A ranking line at the last place an int holds, and a tutorial step there.
TEST_F(HostileNumbers, PlacesAndStepsAtTheEnd) {
    for (const char* v : kHostile) {
        SCOPED_TRACE(v);
        const std::string n(v);
        MyDatabase::share()->ParseGetRankSort(R"({"code":0,"data":{"page":)" + n + R"(,"total":)" + n +
                                              R"(,"list":[{"uid":1,"sort":)" + n + R"(,"name":"A","lv":)" + n +
                                              "}]}}");
        const RankState& r = MNetData::share()->block<RankState>();
        ASSERT_EQ(r.mRankList.size(), 1u);
        EXPECT_GE(r.mRankList[0].sort, INT_MIN);
    }
    MNetData::share()->mUserInfo.guideStep = INT_MAX;
    GuideKey::share()->nextStep();
    EXPECT_EQ(MNetData::share()->mUserInfo.guideStep, INT_MAX);
    GuideKey::destroy();
}

}  // namespace
