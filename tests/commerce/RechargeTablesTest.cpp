// The recharge offers and the double-feedback packs read from their tables:
// rows by position, short and broken rows, lookups.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "commerce/RechargeTables.h"
#include "eng/Log.h"

namespace {

class RechargeTables : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& text) {
            logs.push_back(tag + ": " + text);
        });
        RechargeConfig::destroy();
        DoubleFeedbackConfig::destroy();
    }
    void TearDown() override {
        RechargeConfig::destroy();
        DoubleFeedbackConfig::destroy();
        eng::setLogSink(nullptr);
    }
    size_t logsWith(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : logs) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> logs;
};

const char* const kOffers = R"(<root>
  <o><id>1</id><amount>6</amount><x>10</x><name>Small</name><icon>ball</icon></o>
  <o><id>2</id><amount>06</amount><x/><name>Leading zero</name><icon>ball</icon></o>
  <o><id>two</id><amount>30</amount><x/><name>Broken id</name><icon>ball</icon></o>
  <o><id>3</id><amount>68</amount></o>
  <o><id>1</id><amount>99</amount><x/><name>Same id again</name><icon>ball</icon></o>
</root>)";

}  // namespace

TEST_F(RechargeTables, OffersAreEveryRootChildInFileOrder) {
    RechargeConfig* t = RechargeConfig::share();
    ASSERT_TRUE(t->loadFromBytes(kOffers));
    const std::vector<RechargeItem>& v = t->getRechargeItemVec();
    ASSERT_EQ(v.size(), 4u);  // the row whose id is no number is left out
    EXPECT_EQ(v[0].texts, (std::array<std::string, 5>{"1", "6", "10", "Small", "ball"}));
    EXPECT_EQ(v[1].text(1), "06");  // kept as written; the hand-off reads it
    // The short row stays, its missing texts empty.
    EXPECT_EQ(v[2].texts, (std::array<std::string, 5>{"3", "68", "", "", ""}));
    EXPECT_EQ(logsWith("id \"two\" is no whole number"), 1u);
    EXPECT_EQ(logsWith("has 2 of its 5 texts"), 1u);

    // Two offers of one id: the first answers.
    ASSERT_NE(t->getRechargeItem(1), nullptr);
    EXPECT_EQ(t->getRechargeItem(1)->text(3), "Small");
    EXPECT_EQ(t->getRechargeItem(3)->text(1), "68");
    EXPECT_EQ(t->getRechargeItem(0), nullptr);
    EXPECT_EQ(t->getRechargeItem(4), nullptr);

    // Loaded once: a second table is not read over the first.
    EXPECT_TRUE(t->loadFromBytes("<root><o><id>9</id></o></root>"));
    EXPECT_EQ(t->getRechargeItemVec().size(), 4u);
}

TEST_F(RechargeTables, OffersOfAnUnreadableFileStayEmptyAndUnloaded) {
    RechargeConfig* t = RechargeConfig::share();
    EXPECT_FALSE(t->loadFromBytes("<root><o><id>1</id>"));
    EXPECT_FALSE(t->isLoaded());
    EXPECT_TRUE(t->getRechargeItemVec().empty());
    EXPECT_EQ(t->getRechargeItem(1), nullptr);
}

TEST_F(RechargeTables, PacksSkipAShortRowAndReadEmptyCellsAsZero) {
    DoubleFeedbackConfig* t = DoubleFeedbackConfig::share();
    ASSERT_TRUE(t->loadFromBytes(R"(<root>
      <p><id>1</id><item>1001</item><pay>60</pay><price>60</price></p>
      <p><id>2</id><item/><pay></pay><price/></p>
      <p><id>3</id><item>1001</item><pay>680</pay></p>
      <p><id>4</id><item>3001</item><pay>1280</pay><price>1280</price></p>
      <p><id>4</id><item>2101</item><pay>1500</pay><price>1500</price></p>
    </root>)"));
    EXPECT_EQ(t->size(), 3u);
    const DoufeedConfigInfo* one = t->getConfig(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->itemId, 1001);
    EXPECT_EQ(one->payValue, 60);
    EXPECT_EQ(one->price, "60");
    const DoufeedConfigInfo* two = t->getConfig(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->itemId, 0);
    EXPECT_EQ(two->payValue, 0);
    EXPECT_EQ(two->price, "");
    EXPECT_EQ(t->getConfig(3), nullptr);
    EXPECT_EQ(logsWith("pack row 3 has 3 of its 4 cells, skipped"), 1u);
    ASSERT_NE(t->getConfig(4), nullptr);
    EXPECT_EQ(t->getConfig(4)->itemId, 2101);  // a later row of an id replaces the earlier
}
