// The welfare screens' rules: periods, claim states, ranking texts, tab
// labels, the exchange's ids and icon colours, the seven-day countdown and
// states, the reward rows' places, the seven-day table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "welfare/CSevenDayGiftConfig.h"
#include "framework/Utils.h"
#include "welfare/WelfareRules.h"

namespace {

// A fixed time zone for the calendar texts.
class WelfareRulesTest : public ::testing::Test {
protected:
    // TZ is process-wide, so the old value is kept here and put back in TearDown. tzset makes the
    // C library read the new value before a test formats a time.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        mOldTz = tz ? tz : "";
        mHadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Runs even when an ASSERT ends a test early, so the changed zone can't leak into the next
    // test.
    void TearDown() override {
        if (mHadTz) setenv("TZ", mOldTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        // Drops the shared table after each test, including those that never loaded it, so rows
        // from SevenDayTable don't carry over.
        CSevenDayGiftConfig::destroy();
    }
    std::string mOldTz;
    // Tells an unset TZ from an empty one. Restoring an unset variable as "" would select UTC
    // instead of the system's zone.
    bool mHadTz = false;
};

}  // namespace

TEST_F(WelfareRulesTest, PeriodTextPadsHourAndMinuteOnly) {
    // 2026-03-05 09:05:30 and 10:30:05 UTC.
    EXPECT_EQ(welfare::gettime(1772701530), "2026 -3 -5  09 :05");
    // The seconds are dropped, not rounded: 10:30:05 reads 10 :30, just as 09:05:30 above reads 09
    // :05.
    EXPECT_EQ(welfare::gettime(1772706605), "2026 -3 -5  10 :30");
    EXPECT_EQ(welfare::periodText(1772701530, 1772706605), "2026 -3 -5  09 :05  --  2026 -3 -5  10 :30");
}

TEST_F(WelfareRulesTest, TierButtonByClaimStateAndKind) {
    using welfare::TierButton;
    // The two kinds of page differ only at 2 and 5: "uplv" and "single" enable the button there,
    // the others leave it as it was. The -7 row stands for a state outside the known ones, which
    // changes nothing on either.
    struct Case {
        int ok;
        TierButton own;    // "uplv", "single"
        TierButton other;  // the five other tier kinds
    };
    const Case cases[] = {
        {1, TierButton::Enabled, TierButton::Enabled},   {2, TierButton::Enabled, TierButton::Unchanged},
        {5, TierButton::Enabled, TierButton::Unchanged}, {0, TierButton::Hidden, TierButton::Hidden},
        {-1, TierButton::Disabled, TierButton::Disabled}, {-7, TierButton::Unchanged, TierButton::Unchanged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(welfare::tierButton(c.ok, true), c.own) << c.ok;
        EXPECT_EQ(welfare::tierButton(c.ok, false), c.other) << c.ok;
    }
}

// Equal ends print a single number, 1 and not "1 - 1"; differing ends print both, joined by " - ".
TEST_F(WelfareRulesTest, RankingConditionNamesOneRankWithoutARange) {
    ActivitiesSortlvInfo one;
    one.start = one.end = 1;
    ActivitiesSortlvInfo range;
    range.start = 2;
    range.end = 10;
    // With no language file the keys show themselves.
    EXPECT_EQ(welfare::sortlvCondition(one), "c_Annoucement_Sortlv_di1c_Annoucement_Sortlv_ming");
    EXPECT_EQ(welfare::sortlvCondition(range), "c_Annoucement_Sortlv_di2 - 10c_Annoucement_Sortlv_ming");
}

TEST_F(WelfareRulesTest, TabLabels) {
    EXPECT_EQ(welfare::tabLabel("uplv", "ignored"), "c_Annoucement_UpLv");
    EXPECT_EQ(welfare::tabLabel("single", ""), "c_Annoucement_single");
    EXPECT_EQ(welfare::tabLabel("text", "Cup"), "Cup");
    // Titles are cut to four characters; a shorter one such as "Cup" passes whole. For "uplv" and
    // "single" the title is ignored.
    EXPECT_EQ(welfare::tabLabel("text", "Notice"), "Noti");
    // Four characters of UTF-8, not four bytes.
    EXPECT_EQ(welfare::tabLabel("text", "\xE5\x91\xA8\xE6\x9C\xAB\xE7\xA6\x8F\xE5\x88\xA9\xE5\x95\x8A"),
              "\xE5\x91\xA8\xE6\x9C\xAB\xE7\xA6\x8F\xE5\x88\xA9");
    EXPECT_EQ(welfare::tabLabel("lottery", "Lucky"), "");
}

TEST_F(WelfareRulesTest, ExchangeIdsAreTheHandedInItemsOnceAscending) {
    // Shared by the three calls below, so their order matters: the last result holds ids gathered
    // by the second. Only the first string of each row is read, which is why 1 and 9 from the
    // award strings never appear.
    std::set<int> ids;
    // No "P" entry: nothing to ask for.
    EXPECT_EQ(welfare::collectWordIds({{1, "M:euro:10,I:jingli:5", "P:1:1"}}, ids), "");
    // One item in two rows is listed once; short entries are left out.
    EXPECT_EQ(welfare::collectWordIds({{1, "P:3001:2,P:1001:5", "P:9:1"}, {2, "P:1001:1,P:927", "M:euro:1"}}, ids),
              "1001,3001");
    // The set lives with the window: ids of an earlier answer stay.
    EXPECT_EQ(welfare::collectWordIds({{1, "P:927:1", ""}}, ids), "927,1001,3001");
}

TEST_F(WelfareRulesTest, ExchangeIconColourTellsOwnershipOnly) {
    using welfare::IconTint;
    // Item 1001 is owned once, fewer than the five a row may ask for, and still counts as owned.
    // An id missing from the list is grey like one with a count of 0, while an empty list leaves
    // the icon alone.
    const std::vector<OwnedCount> oneOfFive = {{1001, 1}, {3001, 0}};
    EXPECT_EQ(welfare::iconTint(1001, oneOfFive), IconTint::Coloured);
    EXPECT_EQ(welfare::iconTint(3001, oneOfFive), IconTint::Grey);
    EXPECT_EQ(welfare::iconTint(927, oneOfFive), IconTint::Grey);
    EXPECT_EQ(welfare::iconTint(1001, {}), IconTint::Unchanged);
}

// The values fit (584 - 60 * count) / 2: five entries give 284 / 2 = 142, ten give -16 / 2 = -8. A
// row wider than 584 starts at a negative place and is not clamped to 0.
TEST_F(WelfareRulesTest, OneRewardRowStartsCentredOn584) {
    EXPECT_EQ(welfare::rewardRowStart(5), 142);
    EXPECT_EQ(welfare::rewardRowStart(10), -8);
    EXPECT_EQ(welfare::rewardRowStart(11), -38);  // halved toward zero
}

// Entries are picked by kind, not by position: the "P" entry is passed over whether it comes last,
// as in PC, or first, as in day. A plan without entries gives empty texts, not "0".
TEST_F(WelfareRulesTest, PlanMoneyComesFromItsMoneyEntries) {
    ActivitiesManagerMoney p;
    p.PC = "M:euro:300,M:point:30,P:1001:1";
    p.day = "P:1:1,M:euro:120";
    const welfare::PlanMoney m = welfare::planMoney(p);
    EXPECT_EQ(m.euro, "300");
    EXPECT_EQ(m.points, "30");
    EXPECT_EQ(m.daily, "120");
    EXPECT_EQ(welfare::planMoney(ActivitiesManagerMoney()).daily, "");
}

TEST_F(WelfareRulesTest, SevenDayCountdown) {
    const long long h30 = 30 * 3600;
    // Days are counted from 0, so index 2 begins after 48 hours: 172800 - 108000 = 64800 seconds
    // left.
    EXPECT_EQ(welfare::dayCountdown(2, h30), 64800);
    EXPECT_EQ(welfare::dayCountdown(1, h30), 0);  // day 2 has begun
    EXPECT_EQ(welfare::dayCountdown(0, 0), 0);    // day 1 never counts
    EXPECT_EQ(welfare::dayCountdown(6, 144 * 3600), 0);
    // One second before the 144 hour mark the result is 1; at the mark, one line up, it is 0.
    EXPECT_EQ(welfare::dayCountdown(6, 144 * 3600 - 1), 6 * 86400 - (144 * 3600 - 1));
    EXPECT_EQ(Utils::clockText(welfare::dayCountdown(2, h30) - 1), "17:59:59");
}

TEST_F(WelfareRulesTest, DayStatesAndClaims) {
    struct Case {
        int state, get;
        const char* image;
        bool claimable;
    };
    const Case cases[] = {
        {1, 0, "notbegin.png", false},         {2, 0, "ongoing.png", false},
        {3, 0, "can_get_award.png", true},     {3, 1, "already_get_award.png", false},
        {0, 0, nullptr, false},                {4, 0, nullptr, false},
    };
    // The get flag matters only in state 3, where it separates a waiting reward from a claimed
    // one. States 0 and 4 lie outside the known range and have no image.
    for (const Case& c : cases) {
        infoMap d;
        d.state = c.state;
        d.get = c.get;
        const char* image = welfare::dayStateImage(d);
        // Compared as strings, since comparing the char pointers would test addresses. Null
        // becomes "" first because a std::string must not be built from a null pointer.
        EXPECT_EQ(image ? std::string(image) : "", c.image ? std::string(c.image) : "") << c.state << c.get;
        EXPECT_EQ(welfare::dayClaimable(d), c.claimable);
    }
    // The total reward needs both conditions, so each is broken in turn: already claimed, then
    // state 2 with the claim flag cleared again.
    DayInfoBlock b;
    b.sumState = 3;
    EXPECT_TRUE(welfare::allDaysClaimable(b));
    b.sumGet = 1;
    EXPECT_FALSE(welfare::allDaysClaimable(b));
    b.sumGet = 0;
    b.sumState = 2;
    EXPECT_FALSE(welfare::allDaysClaimable(b));
}

// Entries stand 100 apart and the row's middle falls on the centre, so a lone entry sits exactly
// at 400.
TEST_F(WelfareRulesTest, OnlineRewardEntriesStandAroundTheCentre) {
    EXPECT_FLOAT_EQ(welfare::onlineRewardX(400, 0, 3), 300);
    EXPECT_FLOAT_EQ(welfare::onlineRewardX(400, 1, 3), 400);
    EXPECT_FLOAT_EQ(welfare::onlineRewardX(400, 2, 3), 500);
    EXPECT_FLOAT_EQ(welfare::onlineRewardX(400, 0, 1), 400);
}

// Rows of fewer than six cells are skipped; empty cells read empty or 0;
// the all-days rewards are record 8.
TEST_F(WelfareRulesTest, SevenDayTable) {
    CSevenDayGiftConfig* t = CSevenDayGiftConfig::share();
    ASSERT_TRUE(t->loadFromFile(GAME_FIXTURES "/welfare/sevendaygift_config.xml"));
    // The lookup gives null for an absent id, so each record is asserted before its fields are
    // read.
    const SSevendaygiteInfo* d1 = t->getEquipMakeConfigInfoByItemID(1);
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->name, "c_dayInfo_name_1");
    EXPECT_EQ(d1->rewards, "P:1001:5,M:euro:20");
    EXPECT_EQ(d1->amount, 10);
    EXPECT_EQ(d1->hint, "Come back.");
    EXPECT_EQ(t->getEquipMakeConfigInfoByItemID(2), nullptr);
    const SSevendaygiteInfo* d3 = t->getEquipMakeConfigInfoByItemID(3);
    ASSERT_NE(d3, nullptr);
    EXPECT_EQ(d3->amount, 0);
    EXPECT_EQ(d3->target, "");
    const SSevendaygiteInfo* all = t->getEquipMakeConfigInfoByItemID(CSevenDayGiftConfig::kAllDays);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->rewards, "P:1101:1,P:927:3");
    EXPECT_EQ(all->name, "");
    EXPECT_EQ(t->getEquipMakeConfigInfoByItemID(9), nullptr);
}
