// The shop screens' rules: paging with hidden goods, the buy panel's
// quantity and its four buttons, the mysterious shop's refresh and renewal
// texts.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "framework/MLanguage.h"
#include "shops/ShopRules.h"

namespace {

// Items are numbered from 1000 by position, so a goods entry can be told from its index. The
// numbers in hidden are positions, not item ids, and must be below n because the indexing is
// unchecked.
std::vector<ShopCenterSellItemInfo> goods(int n, std::initializer_list<int> hidden = {}) {
    std::vector<ShopCenterSellItemInfo> g(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) g[static_cast<size_t>(i)].item = 1000 + i;
    for (int h : hidden) g[static_cast<size_t>(h)].hidden = true;
    return g;
}

using Cells = std::array<int, shoprules::kCellsPerPage>;

class ShopRulesTest : public ::testing::Test {
protected:
    // The expected labels are joined from these words, so their spaces count: "Costs " + "20" + "
    // euro" gives "Costs 20 euro".
    void SetUp() override {
        MLanguage* l = MLanguage::share();
        l->recordLocalLang("c_mysterious_last_times", "Free: ");
        l->recordLocalLang("c_playerSeek_SeekNeedCost", "Costs ");
        l->recordLocalLang("c_moneyType_euro", " euro");
        l->recordLocalLang("c_mysterious_refreshtomorrow", "tomorrow ");
        l->recordLocalLang("c_mysterious_refreshtoday", "today ");
        l->recordLocalLang("c_fstar_lable_copy_player_point", "h");
    }
    // The words live in a shared object; dropping it keeps them out of the tests that run later in
    // the process.
    void TearDown() override { MLanguage::destroy(); }
    // Local time of a day and hour (the labels read the device's local time).
    static std::time_t local(int day, int hour, int minute = 0) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        // Months count from 0, so 5 is June.
        t.tm_mon = 5;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        // A negative value makes mktime work out summer time itself; the 0 left by the empty
        // braces would claim standard time and could move the hour by one.
        t.tm_isdst = -1;
        return std::mktime(&t);
    }
};

}  // namespace

TEST_F(ShopRulesTest, PagesCountTheShownGoodsAndKeepTheGaps) {
    // The cells hold positions in the goods list, and -1 marks an empty cell.
    struct Case {
        int n;
        std::initializer_list<int> hidden;
        int pages;
        Cells first, second;
    } cases[] = {
        // The fourth of twelve hidden: its cell stays empty, page 2 shows 6-11.
        {12, {3}, 2, {0, 1, 2, -1, 4, 5}, {6, 7, 8, 9, 10, 11}},
        {7, {}, 2, {0, 1, 2, 3, 4, 5}, {6, -1, -1, -1, -1, -1}},
        {0, {}, 1, {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
        {6, {}, 1, {0, 1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1, -1}},
        // The last goods hidden: no page of gaps only.
        {7, {6}, 1, {0, 1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1, -1}},
        // The first hidden: the seventh still has its page.
        {7, {0}, 2, {-1, 1, 2, 3, 4, 5}, {6, -1, -1, -1, -1, -1}},
        {3, {0, 1, 2}, 1, {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
    };
    // Pages are numbered from 1. The count follows the last shown position, not how many goods are
    // shown: seven goods with the first hidden leave six, yet position 6 still needs page 2. Page
    // 2 is asked for even where there is one page, and must then be all gaps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<ShopCenterSellItemInfo> g = goods(c.n, c.hidden);
        EXPECT_EQ(shoprules::pageCount(g), c.pages);
        EXPECT_EQ(shoprules::pagePositions(g, 1), c.first);
        EXPECT_EQ(shoprules::pagePositions(g, 2), c.second);
    }
    EXPECT_EQ(shoprules::pagePositions(goods(6), 0), (Cells{-1, -1, -1, -1, -1, -1}));
}

TEST_F(ShopRulesTest, QuantityStepsAndButtons) {
    // A limit of zero or less means no limit of its own, and 99 stands in for it.
    EXPECT_EQ(shoprules::largestQuantity(5), 5);
    EXPECT_EQ(shoprules::largestQuantity(0), 99);
    EXPECT_EQ(shoprules::largestQuantity(-3), 99);
    EXPECT_EQ(shoprules::startQuantity(3), 3);
    EXPECT_EQ(shoprules::startQuantity(0), 1);
    EXPECT_EQ(shoprules::startQuantity(-2), 1);

    // A step is cut to the range 1 to largest: 90 + 10 would be 100 and stops at 99, 3 - 10 stops
    // at 1.
    struct Step {
        int from, delta, largest, to;
    } steps[] = {
        {1, 10, 5, 5}, {5, 1, 5, 5}, {1, -1, 5, 1}, {15, -10, 15, 5}, {3, -10, 99, 1}, {90, 10, 99, 99}, {1, 1, 99, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + " " + std::to_string(s.delta));
        EXPECT_EQ(shoprules::stepQuantity(s.from, s.delta, s.largest), s.to);
    }

    // Minus-one needs a quantity over 1 and minus-ten one over 10, so 10 has it off and 12 on. At
    // 1 both plus buttons are on whatever the limit, except in type 3, where they stay off at any
    // quantity.
    struct Buttons {
        int quantity, largest, type;
        bool minusOne, plusOne, minusTen, plusTen;
    } cases[] = {
        {1, 5, 0, false, true, false, true},     // maxBuy 5, quantity 1
        {5, 5, 0, true, false, false, true},     // at 5 of 5: plus-ten stays on (at most 10)
        {15, 15, 0, true, false, true, false},   // at 15 of 15
        {12, 99, 0, true, true, true, true},
        {10, 99, 2, true, true, false, true},
        {1, 1, 0, false, true, false, true},     // 1 of 1: the first rule wins
        {3, 99, 3, true, false, false, false},   // the limited shop never rises
        {1, 5, 3, false, false, false, false},
        {20, 5, 0, true, true, true, true},      // a missing count above the largest
    };
    for (const Buttons& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + "/" + std::to_string(c.largest) + " type " +
                     std::to_string(c.type));
        const shoprules::QuantityButtons b = shoprules::quantityButtons(c.quantity, c.largest, c.type);
        EXPECT_EQ(b.minusOne, c.minusOne);
        EXPECT_EQ(b.plusOne, c.plusOne);
        EXPECT_EQ(b.minusTen, c.minusTen);
        EXPECT_EQ(b.plusTen, c.plusTen);
    }
}

// Free refreshes are shown before any price; at zero or below the price is split into its three
// parts, and one that is short, empty or in another money changes nothing.
TEST_F(ShopRulesTest, RefreshLabel) {
    struct Case {
        int free;
        const char* price;
        const char* shown;
    } cases[] = {
        {2, "M:euro:20", "Free: 2"},
        {1, "", "Free: 1"},
        {0, "M:euro:20", "Costs 20 euro"},
        {0, "M:qiubi:20", "before"},  // another money: the label keeps its text
        {0, "M:euro", "before"},
        {0, "", "before"},
        {-1, "M:euro:5", "Costs 5 euro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // The third argument is the text the label already holds, handed back when there is
        // nothing new to show.
        EXPECT_EQ(shoprules::refreshLabel(c.free, c.price, "before"), c.shown);
    }
}

// The calendar day decides, not the hours between: from 20:00 to midnight is four hours, yet
// midnight belongs to the next day and reads "tomorrow 0h". The hour shown is that of the renewal,
// without a leading zero.
TEST_F(ShopRulesTest, RenewalIsTomorrowOnlyOnALaterDay) {
    struct Case {
        std::time_t next, now;
        const char* shown;
    } cases[] = {
        {local(11, 0), local(10, 20), "tomorrow 0h"},
        {local(10, 12), local(10, 8), "today 12h"},
        {local(10, 10), local(10, 8), "today 10h"},  // later the same morning
        {local(10, 23), local(10, 22, 30), "today 23h"},
        {local(11, 9), local(10, 22), "tomorrow 9h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shoprules::renewalLabel(c.next, c.now), c.shown);
    }
}
